#pragma once

#include "result.h"

#include <QCoroTask>
#include <QJsonValue>
#include <QList>
#include <QPair>
#include <QPointer>
#include <QString>

class QNetworkAccessManager;
class QNetworkRequest;
class QNetworkReply;

// The one client of the backend API. Every request carries the stored token (read anew each
// time, so signing in or out applies to the next request), every HTTP status is a reply to
// read, and the body is cut down to the JSON it holds. Only transport failures are errors.
class ApiClient {
public:
    using Params = QList<QPair<QString, QString>>;

    static ApiClient& shared();

    QCoro::Task<Result<QJsonValue>> get(QString word, Params query = {});
    QCoro::Task<Result<QJsonValue>> post(QString word, Params form);
    QCoro::Task<Result<QJsonValue>> deleteWithId(QString word, QString id);

    // The JSON value cut out of a reply text: an object, an array, or undefined for nothing.
    static QJsonValue extractJson(QStringView text);
    // The same on UTF-8 bytes: the delimiters are ASCII, so cutting the bytes cuts the text at
    // the same places, without decoding a large reply only to encode it again for the parser.
    static QJsonValue extractJson(QByteArrayView utf8);

    // Form and query encoding: every byte but the unreserved ones is percent-encoded, so '&',
    // '=', '+', spaces and accents arrive as typed.
    static QByteArray encodeForm(const Params& params);

    static constexpr int kTimeoutMs = 30'000;

    // Qt's network stack for media and playlists: the same TLS rules, none of the API's.
    static QNetworkAccessManager& mediaNetwork();

private:
    ApiClient() = default;
    QNetworkAccessManager& network();
    QNetworkRequest requestFor(const QString& path) const;
    QCoro::Task<Result<QJsonValue>> finish(QNetworkReply* reply);

    QNetworkAccessManager* m_network = nullptr;
};
