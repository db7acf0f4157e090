#pragma once

#include <httplib.h>

#include <QJsonDocument>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <map>
#include <memory>
#include <string>

// Runs the real orvanta-server on a free loopback port, with its own certificates, an
// empty database (seeded by the server on start) and a media folder, all in a temporary
// folder. Requests go through real TLS, verified against the test's own CA.
class ServerFixture {
public:
    explicit ServerFixture(QStringList extraArgs = {"--faults"});
    ~ServerFixture();

    bool isRunning() const { return m_port > 0; }
    QString errorText() const { return m_error; }
    int port() const { return m_port; }
    QString caFile() const { return m_dir.filePath("certs/ca.pem"); }
    QString dbFile() const { return m_dir.filePath("orvanta.db"); }
    QString mediaDir() const { return m_dir.filePath("media"); }
    QString baseUrl() const { return QStringLiteral("https://127.0.0.1:%1").arg(m_port); }

    // A client that sends paths exactly as given (no re-encoding), verifying the server.
    std::unique_ptr<httplib::SSLClient> client() const;

    using Form = std::multimap<std::string, std::string>;
    httplib::Result get(const std::string& path, const std::string& bearer = {}) const;
    httplib::Result post(const std::string& path, const Form& form,
                         const std::string& bearer = {}) const;
    httplib::Result del(const std::string& path, const std::string& bearer = {}) const;

    static std::string api(const std::string& word) { return "/api/php/Api.php/" + word; }
    static std::string query(const Form& params);

    // One value read from the server's database (the test's own SQL, fixed text).
    qint64 count(const char* sql, const std::string& parameter = {}) const;
    QString text(const char* sql, const std::string& parameter = {}) const;

private:
    QTemporaryDir m_dir;
    QProcess m_process;
    int m_port = 0;
    QString m_error;
};

// The JSON of a reply body, as the client would parse it (no stray text expected).
QJsonDocument jsonOf(const httplib::Result& result);
