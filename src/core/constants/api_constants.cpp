/*
 * Builds media addresses by joining a settings base, a fixed folder and a record's name, and turns
 * such addresses into URLs that can be fetched.
 */
#include "api_constants.h"

#include "app_settings.h"

QString ApiConstants::getMovieStreamUrl(const QString& name) {
    if (name.isEmpty()) return {};
    const QString suffix = QStringLiteral(".m3u8");
    // Only an exact lower-case .m3u8 suffix is dropped to form the folder. "film.m3u8" gives
    // .../movies/film/film.m3u8, while "film" gives .../movies/film/film.
    const QString stem =
        name.endsWith(suffix, Qt::CaseSensitive) ? name.chopped(suffix.size()) : name;
    return AppSettings::mediaOutputBase() + QStringLiteral("/movies/") + stem + u'/' + name;
}

QString ApiConstants::moviePictureUrl(const QString& image) {
    return AppSettings::mediaSourceBase() + QStringLiteral("/images/") + image;
}

QString ApiConstants::movieTrailerUrl(const QString& annonce) {
    return AppSettings::mediaSourceBase() + QStringLiteral("/annonces/") + annonce;
}

QString ApiConstants::eventPictureUrl(const QString& image) {
    return AppSettings::mediaSourceBase() + QStringLiteral("/events/images/") + image;
}

QString ApiConstants::eventTrailerUrl(const QString& annonce) {
    return AppSettings::mediaSourceBase() + QStringLiteral("/events/annonces/") + annonce;
}

QString ApiConstants::logoUrl() {
    return AppSettings::mediaSourceBase() + QStringLiteral("/images/logo_orvanta.jpg");
}

QUrl ApiConstants::fetchUrl(const QString& address) {
    const qsizetype schemeEnd = address.indexOf(u"://");
    if (schemeEnd < 0) return QUrl::fromLocalFile(address);
    const qsizetype pathStart = address.indexOf(u'/', schemeEnd + 3);
    QUrl url(pathStart < 0 ? address : address.left(pathStart), QUrl::StrictMode);
    if (pathStart >= 0) url.setPath(address.mid(pathStart), QUrl::DecodedMode);
    return url;
}
