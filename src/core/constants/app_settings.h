#pragma once

#include <QString>

// Where the backend lives. Every host is a setting: a compiled default, overridden by the
// environment, overridden by the command line. The program reads no configuration file.
class AppSettings {
public:
    struct Values {
        QString apiHost;          // host[:port], no scheme
        QString paymentHost;      // host[:port]
        QString mediaSourceHost;  // host[:port]
        QString mediaOutputHost;  // host[:port]
        QString termsUrl;         // full https address
        QString caFile;           // optional extra CA certificate (PEM)
    };

    static Values compiledDefaults();
    // Applies the ORVANTA_* environment variables on top of the given values.
    static Values withEnvironment(Values base);

    static const Values& current();
    static void setCurrent(const Values& values);

    static QString apiBase();          // https://host/api/php/Api.php/
    static QString paymentBase();      // https://host
    static QString mediaSourceBase();  // https://host
    static QString mediaOutputBase();  // https://host
    static QString termsUrl();

    // Accepts "host", "host:port" or "https://host[:port]" and returns "host[:port]";
    // anything else (another scheme, a path, blanks) yields an empty text. HTTPS is the only
    // transport we speak, so an http:// address is refused rather than silently upgraded.
    static QString normaliseHost(const QString& text);
    // Accepts only an absolute https address.
    static bool isHttpsUrl(const QString& text);

    // Adds the PEM certificates of the file to the CAs that Qt's default SSL configuration
    // trusts. Verification stays on: this is how a local backend is trusted.
    static bool installExtraCa(const QString& path, QString* error);
};
