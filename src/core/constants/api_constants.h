#pragma once

#include <QString>
#include <QUrl>

// Media addresses are plain concatenations of a base, a folder and a name from a record: no
// name is validated, trimmed or escaped here. Escaping happens once, when an address is
// fetched (fetchUrl), so the address texts stay exactly what the records say.
class ApiConstants {
public:
    static QString getMovieStreamUrl(const QString& name);

    static QString moviePictureUrl(const QString& image);
    static QString movieTrailerUrl(const QString& annonce);
    static QString eventPictureUrl(const QString& image);
    static QString eventTrailerUrl(const QString& annonce);
    static QString logoUrl();

    // Turns an address built above into a URL whose path is the text after the host taken
    // as plain path text: spaces, accents, '%', '?' and '#' in a name are percent-encoded
    // instead of changing what is asked for.
    static QUrl fetchUrl(const QString& address);
};
