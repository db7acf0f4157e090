/*
 * Sends form-encoded requests to the backend and turns each reply into a JSON value. Each verb
 * builds its request through requestFor, which reads the token anew, sends it on a lazily made
 * manager and passes the reply to finish. finish waits for the reply and treats only an error with
 * no HTTP status as a failure. It then hands the body to extractFromBody, which picks the charset
 * before extractJson cuts out and parses the JSON span.
 */
#include "api_client.h"

#include "../constants/app_settings.h"
#include "../storage/prefs_service.h"

#include <qcoronetworkreply.h>
#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QStringDecoder>
#include <QUrl>

namespace {
// Process-wide managers, never destroyed: QCoro cannot survive a manager dying under a
// pending await, and a manager torn down with the application object closes its TLS sockets
// after Qt's TLS backend is gone (which Qt reports on the console).
QNetworkAccessManager* makeManager() {
    auto* manager = new QNetworkAccessManager;
    manager->setTransferTimeout(ApiClient::kTimeoutMs);
    manager->setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
    return manager;
}

// The reply's JSON value. Bodies are UTF-8 unless the server names another charset.
QJsonValue extractFromBody(const QByteArray& body, const QVariant& contentType) {
    const QString type = contentType.toString();
    // For "text/html; charset=ISO-8859-1" the name is read from after the eight letters of
    // "charset=" up to the next ';', with quotes removed, giving "ISO-8859-1".
    const qsizetype at = type.indexOf(u"charset=", 0, Qt::CaseInsensitive);
    if (at >= 0) {
        QString charset = type.mid(at + 8).section(u';', 0, 0).trimmed();
        charset.remove(u'"');
        if (charset.compare(u"utf-8", Qt::CaseInsensitive) != 0 &&
            charset.compare(u"utf8", Qt::CaseInsensitive) != 0) {
            // An unknown charset name leaves the decoder invalid, and the body is then read as
            // UTF-8 bytes below.
            QStringDecoder decoder(charset.toLatin1().constData());
            if (decoder.isValid()) {
                const QString text = decoder.decode(body);
                return ApiClient::extractJson(QStringView(text));
            }
        }
    }
    return ApiClient::extractJson(QByteArrayView(body));
}
}  // namespace

ApiClient& ApiClient::shared() {
    static ApiClient client;
    return client;
}

QNetworkAccessManager& ApiClient::network() {
    if (!m_network) m_network = makeManager();
    return *m_network;
}

QNetworkAccessManager& ApiClient::mediaNetwork() {
    static QNetworkAccessManager* manager = makeManager();
    return *manager;
}

// Pairs keep their order and are joined with '&'. For [("q","a&b"),("n","é")] the result is
// q=a%26b&n=%C3%A9, the text being encoded as UTF-8, and no pairs give an empty array.
QByteArray ApiClient::encodeForm(const Params& params) {
    QByteArray out;
    for (const auto& [key, value] : params) {
        if (!out.isEmpty()) out += '&';
        out += QUrl::toPercentEncoding(key) + '=' + QUrl::toPercentEncoding(value);
    }
    return out;
}

QNetworkRequest ApiClient::requestFor(const QString& path) const {
    // The path is appended to the base as given, so callers pass it already percent-encoded; every
    // request, get and delete included, declares a form body.
    QNetworkRequest request(QUrl(AppSettings::apiBase() + path));
    request.setHeader(QNetworkRequest::ContentTypeHeader,
                      QByteArrayLiteral("application/x-www-form-urlencoded"));
    request.setTransferTimeout(kTimeoutMs);
    // Without a stored token the request goes out with no Authorization header.
    if (const auto token = PrefsService::getToken())
        request.setRawHeader("Authorization", "Bearer " + token->toUtf8());
    return request;
}

QCoro::Task<Result<QJsonValue>> ApiClient::get(QString word, Params query) {
    // The word is encoded whole, so a '/' inside it becomes %2F and stays one path segment.
    QNetworkRequest request = requestFor(QUrl::toPercentEncoding(word));
    if (!query.isEmpty()) {
        QUrl url = request.url();
        url.setQuery(QString::fromLatin1(encodeForm(query)), QUrl::StrictMode);
        request.setUrl(url);
    }
    co_return co_await finish(network().get(request));
}

QCoro::Task<Result<QJsonValue>> ApiClient::post(QString word, Params form) {
    const QNetworkRequest request = requestFor(QUrl::toPercentEncoding(word));
    co_return co_await finish(network().post(request, encodeForm(form)));
}

QCoro::Task<Result<QJsonValue>> ApiClient::deleteWithId(QString word, QString id) {
    const QNetworkRequest request =
        requestFor(QUrl::toPercentEncoding(word) + u'/' + QUrl::toPercentEncoding(id));
    co_return co_await finish(network().deleteResource(request));
}

QCoro::Task<Result<QJsonValue>> ApiClient::finish(QNetworkReply* reply) {
    co_await reply;
    // The deletion only happens once control is back in the event loop, so the reads below still
    // use a live reply.
    reply->deleteLater();
    const QByteArray body = reply->readAll();
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // An HTTP status of any kind is a reply whose body the service reads; only the lack of
    // one (refused, unreachable, timed out, TLS refused) is a failure.
    if (!status.isValid() && reply->error() != QNetworkReply::NoError)
        co_return ApiError::transport(reply->errorString());
    co_return extractFromBody(body, reply->header(QNetworkRequest::ContentTypeHeader));
}

QJsonValue ApiClient::extractJson(QStringView text) {
    return extractJson(QByteArrayView(text.toUtf8()));
}

QJsonValue ApiClient::extractJson(QByteArrayView text) {
    // Empty input, no opening bracket, no closing bracket after it, or a parse error all give
    // Undefined rather than an error.
    if (text.isEmpty()) return QJsonValue(QJsonValue::Undefined);
    qsizetype start = -1;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == '{' || text[i] == '[') {
            start = i;
            break;
        }
    }
    if (start < 0) return QJsonValue(QJsonValue::Undefined);
    const char closing = text[start] == '{' ? '}' : ']';
    // The span ends at the last closer of the same kind, so for cb({"a":1}); the start is 3, the
    // last '}' is 9, and {"a":1} is parsed.
    const qsizetype end = text.lastIndexOf(closing);
    if (end < start) return QJsonValue(QJsonValue::Undefined);

    QJsonParseError error{};
    const QJsonDocument doc =
        QJsonDocument::fromJson(text.sliced(start, end - start + 1).toByteArray(), &error);
    if (error.error != QJsonParseError::NoError) return QJsonValue(QJsonValue::Undefined);
    if (doc.isArray()) return doc.array();
    return doc.object();
}
