/*
 * Holds the process-wide backend settings, with environment values layered over compiled defaults,
 * and builds the HTTPS bases that addresses start from. The values live in one static record that
 * the base getters read and that setCurrent replaces as a whole. Bases built after setCurrent
 * therefore use the new hosts. The file also checks host and URL texts and can add extra
 * certificates to the default TLS configuration.
 */
#include "app_settings.h"

#include <QFile>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QUrl>

#ifndef ORVANTA_DEFAULT_API_HOST
#define ORVANTA_DEFAULT_API_HOST "api.orvanta.tv"
#define ORVANTA_DEFAULT_PAYMENT_HOST "paiement.orvanta.tv"
#define ORVANTA_DEFAULT_MEDIA_SOURCE_HOST "media.orvanta.tv"
#define ORVANTA_DEFAULT_MEDIA_OUTPUT_HOST "stream.orvanta.tv"
#define ORVANTA_DEFAULT_TERMS_URL "https://orvanta.tv/cgu.html"
#endif

namespace {
AppSettings::Values& storage() {
    // Initialised with the compiled defaults on first access, so current() is usable before
    // setCurrent is ever called.
    static AppSettings::Values values = AppSettings::compiledDefaults();
    return values;
}

QString https(const QString& host) {
    return QStringLiteral("https://") + host;
}
}  // namespace

AppSettings::Values AppSettings::compiledDefaults() {
    return {QStringLiteral(ORVANTA_DEFAULT_API_HOST),
            QStringLiteral(ORVANTA_DEFAULT_PAYMENT_HOST),
            QStringLiteral(ORVANTA_DEFAULT_MEDIA_SOURCE_HOST),
            QStringLiteral(ORVANTA_DEFAULT_MEDIA_OUTPUT_HOST),
            QStringLiteral(ORVANTA_DEFAULT_TERMS_URL),
            QString()};
}

AppSettings::Values AppSettings::withEnvironment(Values base) {
    auto pick = [](const char* name, QString& target) {
        const QString value = qEnvironmentVariable(name);
        // An unset or empty variable keeps the value already in base.
        if (!value.isEmpty()) target = value;
    };
    pick("ORVANTA_API_HOST", base.apiHost);
    pick("ORVANTA_PAYMENT_HOST", base.paymentHost);
    pick("ORVANTA_MEDIA_SOURCE_HOST", base.mediaSourceHost);
    pick("ORVANTA_MEDIA_OUTPUT_HOST", base.mediaOutputHost);
    pick("ORVANTA_TERMS_URL", base.termsUrl);
    pick("ORVANTA_CA_FILE", base.caFile);
    return base;
}

const AppSettings::Values& AppSettings::current() {
    return storage();
}

void AppSettings::setCurrent(const Values& values) {
    storage() = values;
}

// Each base is rebuilt from current() on every call, so it follows the latest setCurrent.
QString AppSettings::apiBase() {
    return https(current().apiHost) + QStringLiteral("/api/php/Api.php/");
}
QString AppSettings::paymentBase() {
    return https(current().paymentHost);
}
QString AppSettings::mediaSourceBase() {
    return https(current().mediaSourceHost);
}
QString AppSettings::mediaOutputBase() {
    return https(current().mediaOutputHost);
}
QString AppSettings::termsUrl() {
    return current().termsUrl;
}

QString AppSettings::normaliseHost(const QString& text) {
    QString host = text.trimmed();
    if (host.startsWith(u"https://", Qt::CaseInsensitive)) host = host.mid(8);
    while (host.endsWith(u'/')) host.chop(1);
    if (host.isEmpty() || host.contains(u"://") || host.contains(u'/') || host.contains(u' '))
        return {};
    const QUrl probe(https(host));
    if (!probe.isValid() || probe.host().isEmpty()) return {};
    return host;
}

bool AppSettings::isHttpsUrl(const QString& text) {
    // Strict parsing refuses malformed text instead of tolerating it, and the scheme comparison is
    // exact.
    const QUrl url(text, QUrl::StrictMode);
    return url.isValid() && url.scheme() == u"https" && !url.host().isEmpty();
}

bool AppSettings::installExtraCa(const QString& path, QString* error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error) *error = QStringLiteral("Fichier de certificats illisible : %1").arg(path);
        return false;
    }
    const auto certificates = QSslCertificate::fromData(file.readAll(), QSsl::Pem);
    if (certificates.isEmpty()) {
        if (error) *error = QStringLiteral("Aucun certificat PEM dans %1").arg(path);
        return false;
    }
    // The default configuration is read, extended and written back, so the CAs it already held
    // remain alongside the new ones.
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.addCaCertificates(certificates);
    QSslConfiguration::setDefaultConfiguration(configuration);
    return true;
}
