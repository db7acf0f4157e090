/*
 * Starts the server binary as a child process inside a temporary folder and talks to it over TLS.
 * The constructor makes certificates, launches the server on port 0 and reads the chosen port back
 * from its first stdout line. A non-zero port is what marks the fixture as running, and any
 * failure leaves only an error text. Each request builds a fresh verifying client, and count and
 * text read the server's SQLite file directly in read-only mode.
 */
#include "server_fixture.h"

#include <signal.h>
#include <sqlite3.h>

#include <QDir>
#include <QRegularExpression>

ServerFixture::ServerFixture(QStringList extraArgs) {
    // A connection that the server drops on purpose must fail the request, not kill the test.
    signal(SIGPIPE, SIG_IGN);
    QDir(m_dir.path()).mkpath("media");
    QProcess certs;
    certs.start(QStringLiteral(ORVANTA_MAKE_CERTS), {m_dir.filePath("certs")});
    // On failure the constructor returns with m_port still 0, so isRunning reports false and
    // errorText says why.
    if (!certs.waitForFinished(60000) || certs.exitCode() != 0) {
        m_error = "make-certs failed: " + QString::fromLocal8Bit(certs.readAllStandardError());
        return;
    }
    QStringList args{"--port",
                     "0",
                     "--cert",
                     m_dir.filePath("certs/server.pem"),
                     "--key",
                     m_dir.filePath("certs/server.key"),
                     "--db",
                     dbFile(),
                     "--media",
                     mediaDir(),
                     "--pbkdf2-iterations",
                     "1000"};
    // Extra arguments come after the fixed ones.
    args += extraArgs;
    m_process.start(QStringLiteral(ORVANTA_SERVER_BIN), args);
    QByteArray line;
    // Reads until a newline arrives; each wait allows up to 15 seconds of silence, and the loop
    // also ends when no more output comes.
    while (!line.contains('\n') && m_process.waitForReadyRead(15000))
        line += m_process.readAllStandardOutput();
    // Everything read must be exactly one start line; any other output in the same reads makes the
    // match fail.
    const auto match = QRegularExpression(R"(^https://127\.0\.0\.1:(\d+)\n$)").match(line);
    if (!match.hasMatch()) {
        m_error = "no start line: " + QString::fromLocal8Bit(line) +
                  QString::fromLocal8Bit(m_process.readAllStandardError());
        return;
    }
    m_port = match.captured(1).toInt();
}

ServerFixture::~ServerFixture() {
    if (m_process.state() != QProcess::NotRunning) {
        m_process.terminate();
        // Asks the server to stop first, and kills it only if it has not exited within five
        // seconds.
        if (!m_process.waitForFinished(5000)) m_process.kill();
        m_process.waitForFinished(2000);
    }
}

// A new client per call, so every request opens its own TLS connection; URL encoding is off
// because query() and the tests encode paths themselves.
std::unique_ptr<httplib::SSLClient> ServerFixture::client() const {
    auto c = std::make_unique<httplib::SSLClient>("127.0.0.1", m_port);
    c->set_ca_cert_path(caFile().toStdString());
    c->enable_server_certificate_verification(true);
    c->set_url_encode(false);
    c->set_connection_timeout(5);
    c->set_read_timeout(10);
    return c;
}

namespace {

httplib::Headers headersFor(const std::string& bearer) {
    // No bearer gives no Authorization header at all, rather than an empty one.
    if (bearer.empty()) return {};
    return {{"Authorization", "Bearer " + bearer}};
}

}  // namespace

httplib::Result ServerFixture::get(const std::string& path, const std::string& bearer) const {
    return client()->Get(path, headersFor(bearer));
}

httplib::Result ServerFixture::post(const std::string& path, const Form& form,
                                    const std::string& bearer) const {
    // The temporary client is destroyed after the call, while the returned Result keeps the
    // response.
    return client()->Post(path, headersFor(bearer), query(form),
                          "application/x-www-form-urlencoded");
}

httplib::Result ServerFixture::del(const std::string& path, const std::string& bearer) const {
    return client()->Delete(path, headersFor(bearer));
}

// Keys and values are percent-encoded as UTF-8, so & and = inside a value cannot split the field:
// {password, a&b=c} gives password=a%26b%3Dc. Duplicate keys are kept, in the multimap's key
// order.
std::string ServerFixture::query(const Form& params) {
    std::string out;
    for (const auto& [key, value] : params) {
        if (!out.empty()) out += '&';
        out += QUrl::toPercentEncoding(QString::fromStdString(key)).toStdString() + "=" +
               QUrl::toPercentEncoding(QString::fromStdString(value)).toStdString();
    }
    return out;
}

namespace {

template <typename Read>
auto readOne(const QString& file, const char* sql, const std::string& parameter, Read read) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_busy_timeout(db, 5000);
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    // Only the first placeholder is bound, and only when the SQL has one, so fixed SQL runs with
    // the parameter ignored.
    if (statement && sqlite3_bind_parameter_count(statement) > 0)
        sqlite3_bind_text(statement, 1, parameter.c_str(), -1, SQLITE_TRANSIENT);
    // read gets a statement on the first row, or nullptr when preparing failed or there was no
    // row; later rows are ignored.
    auto value = read(statement && sqlite3_step(statement) == SQLITE_ROW ? statement : nullptr);
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return value;
}

}  // namespace

qint64 ServerFixture::count(const char* sql, const std::string& parameter) const {
    return readOne(dbFile(), sql, parameter, [](sqlite3_stmt* row) -> qint64 {
        // -1 means no row, which keeps it apart from a real count of 0.
        return row ? sqlite3_column_int64(row, 0) : -1;
    });
}

QString ServerFixture::text(const char* sql, const std::string& parameter) const {
    return readOne(dbFile(), sql, parameter, [](sqlite3_stmt* row) {
        if (!row) return QString();
        const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
        return bytes ? QString::fromUtf8(bytes) : QString();
    });
}

QJsonDocument jsonOf(const httplib::Result& result) {
    if (!result) return {};
    // Any text around the JSON makes fromJson return a null document, which the tests treat as a
    // failure.
    return QJsonDocument::fromJson(QByteArray::fromStdString(result->body));
}
