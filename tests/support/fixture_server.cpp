/*
 * Implements a loopback HTTPS server for tests. start loads the test certificate and key and
 * listens on a free localhost port. Each accepted socket gets its own byte buffer, which parse
 * drains one complete HTTP request at a time. Every parsed request is logged and signalled before
 * its reply is looked up by exact decoded path; unknown paths get an empty 404. Replies are
 * written with Connection: close and the socket is then disconnected; sockets delete themselves on
 * disconnect.
 */
#include "fixture_server.h"

#include <QFile>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslSocket>
#include <QTimer>
#include <QUrl>

// Lives in the same compile-time directory that start loads server.pem and server.key from;
// TestEnv installs it as an extra CA.
QString FixtureServer::caFile() {
    return QStringLiteral(ORVANTA_TEST_CERTS "/ca.pem");
}

QUrlQuery FixtureServer::Request::form() const {
    // Forms encode spaces as '+'; QUrlQuery would keep them as '+'.
    QByteArray copy = body;
    // For example, a+b%2Bc becomes a%20b%2Bc, so a real plus sign stays encoded and still decodes
    // to a plus.
    copy.replace('+', "%20");
    return QUrlQuery(QString::fromLatin1(copy));
}

FixtureServer::FixtureServer(QObject* parent) : QObject(parent) {
    connect(&m_server, &QTcpServer::pendingConnectionAvailable, this, [this] {
        // One signal may cover several connections, so all of them are drained; a socket that is
        // not a QSslSocket is skipped.
        while (m_server.hasPendingConnections()) {
            auto* socket = qobject_cast<QSslSocket*>(m_server.nextPendingConnection());
            if (socket) serve(socket);
        }
    });
}

bool FixtureServer::start() {
    QFile certFile(QStringLiteral(ORVANTA_TEST_CERTS "/server.pem"));
    QFile keyFile(QStringLiteral(ORVANTA_TEST_CERTS "/server.key"));
    // A missing certificate or key returns false before listening.
    if (!certFile.open(QIODevice::ReadOnly) || !keyFile.open(QIODevice::ReadOnly)) return false;
    QSslConfiguration config = QSslConfiguration::defaultConfiguration();
    config.setLocalCertificate(QSslCertificate(&certFile, QSsl::Pem));
    config.setPrivateKey(QSslKey(&keyFile, QSsl::Rsa, QSsl::Pem));
    // Clients are not asked for a certificate.
    config.setPeerVerifyMode(QSslSocket::VerifyNone);
    m_server.setSslConfiguration(config);
    // Port 0 lets the system pick a free port, which port() reports afterwards.
    return m_server.listen(QHostAddress::LocalHost, 0);
}

quint16 FixtureServer::port() const {
    return m_server.serverPort();
}

QString FixtureServer::host() const {
    return QStringLiteral("127.0.0.1:%1").arg(port());
}

void FixtureServer::setReply(const QString& path, const Reply& reply) {
    // Replaces any earlier reply for the same path, so the last setting wins.
    m_replies.insert(path, reply);
}

// The other Reply fields keep their defaults: JSON content type, no drop and no delay.
void FixtureServer::setJson(const QString& path, const QByteArray& body, int status) {
    Reply reply;
    reply.status = status;
    reply.body = body;
    setReply(path, reply);
}

void FixtureServer::clear() {
    m_replies.clear();
    // Connections that are already open are left alone.
    m_requests.clear();
}

void FixtureServer::serve(QSslSocket* socket) {
    // The lambda owns the buffer, so bytes from several readyRead signals accumulate until a
    // request is complete.
    auto buffer = std::make_shared<QByteArray>();
    connect(socket, &QSslSocket::disconnected, socket, &QObject::deleteLater);
    connect(socket, &QIODevice::readyRead, this, [this, socket, buffer] {
        buffer->append(socket->readAll());
        // Each pass consumes one complete request and stops when parse reports that the data is
        // incomplete.
        while (parse(socket, *buffer)) {
        }
    });
}

bool FixtureServer::parse(QSslSocket* socket, QByteArray& buffer) {
    const qsizetype headerEnd = buffer.indexOf("\r\n\r\n");
    // Returning false without touching the buffer keeps partial data for the next readyRead.
    if (headerEnd < 0) return false;
    // Splitting on newline leaves the carriage returns behind, and trimmed removes them.
    const QList<QByteArray> lines = buffer.left(headerEnd).split('\n');
    Request request;
    const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
    request.method = first.value(0);
    request.rawTarget = first.value(1);
    // Index 0 is the request line. Lines with no colon, or with one at position 0, are ignored,
    // and a repeated header name keeps its last value.
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const qsizetype colon = lines[i].indexOf(':');
        if (colon > 0)
            request.headers.insert(lines[i].left(colon).trimmed().toLower(),
                                   lines[i].mid(colon + 1).trimmed());
    }
    // A missing or unparsable Content-Length counts as 0, meaning no body.
    const qsizetype length = request.headers.value("content-length", "0").toLongLong();
    // With headerEnd at 100 and length 20, parsing waits for 124 buffered bytes.
    if (buffer.size() < headerEnd + 4 + length) return false;
    request.body = buffer.mid(headerEnd + 4, length);
    // Only this request is removed, so any bytes after it stay for the next loop pass.
    buffer.remove(0, headerEnd + 4 + length);

    const QUrl url(QString::fromLatin1(request.rawTarget));
    // The decoded path is what reply keys and Request::path are compared against; the query stays
    // encoded for QUrlQuery.
    request.path = url.path(QUrl::FullyDecoded);
    request.query = QUrlQuery(url.query(QUrl::FullyEncoded));
    // Logged before replying, so even dropped or delayed requests appear in requests().
    m_requests.append(request);
    Q_EMIT requestReceived();

    // Paths with no reply get a 404 with an empty text/html body, no drop and no delay.
    const Reply reply = m_replies.value(request.path, Reply{404, "", "text/html", false, 0});
    auto send = [socket, reply] {
        // A dropped reply closes the connection without writing anything.
        if (reply.drop) {
            socket->abort();
            return;
        }
        QByteArray out = "HTTP/1.1 " + QByteArray::number(reply.status) + " Fixture\r\n";
        out += "Content-Type: " + reply.contentType + "\r\n";
        out += "Content-Length: " + QByteArray::number(reply.body.size()) + "\r\n";
        out += "Connection: close\r\n\r\n";
        out += reply.body;
        socket->write(out);
        socket->disconnectFromHost();
    };
    if (reply.delayMs > 0) {
        // The socket is the timer's context, so if the socket is destroyed first the delayed send
        // never runs.
        QTimer::singleShot(reply.delayMs, socket, send);
    } else {
        send();
    }
    return true;
}
