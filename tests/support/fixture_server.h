#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMap>
#include <QObject>
#include <QSslServer>
#include <QUrlQuery>

// A loopback HTTPS server for tests: serves canned replies by path and records every
// request, so encodings, headers and extraction rules are checked on the wire.
class FixtureServer : public QObject {
    Q_OBJECT
public:
    struct Request {
        QByteArray method;
        QString path;  // decoded path, without the query
        QUrlQuery query;
        QByteArray rawTarget;
        QMap<QByteArray, QByteArray> headers;  // lower-case names
        QByteArray body;
        QUrlQuery form() const;  // the body read as a form
    };

    struct Reply {
        int status = 200;
        QByteArray body;
        QByteArray contentType = "application/json; charset=utf-8";
        bool drop = false;  // close the connection without answering
        int delayMs = 0;
    };

    explicit FixtureServer(QObject* parent = nullptr);

    // Listens on 127.0.0.1 with the test certificate; false when it cannot.
    bool start();
    quint16 port() const;
    QString host() const;  // "127.0.0.1:<port>"

    void setReply(const QString& path, const Reply& reply);
    void setJson(const QString& path, const QByteArray& body, int status = 200);
    void clear();

    const QList<Request>& requests() const { return m_requests; }
    Request lastRequest() const { return m_requests.isEmpty() ? Request{} : m_requests.last(); }

    static QString caFile();

Q_SIGNALS:
    void requestReceived();

private:
    void serve(QSslSocket* socket);
    bool parse(QSslSocket* socket, QByteArray& buffer);

    QSslServer m_server;
    QHash<QString, Reply> m_replies;
    QList<Request> m_requests;
};
