/*
 * Tests ApiClient against the local fixture server. It covers extracting loose JSON from response
 * text, the bearer header taken from PrefsService's session, and the handling of error statuses,
 * charsets and transport failures. It also checks how form, query and delete requests are encoded,
 * and certificate verification. Calls go through the shared client and block with wait. init
 * clears the server's replies and the stored session before every slot, so no slot relies on
 * another. Slots that point the client elsewhere or change the default TLS setup restore both
 * before their first check, because a failing check leaves the slot at once.
 */
#include "core/network/api_client.h"
#include "fixture_server.h"
#include "test_env.h"

#include <QCoroTask>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpServer>
#include <QTest>

namespace {
template <typename T>
T wait(QCoro::Task<T> task) {
    return QCoro::waitFor(std::move(task));
}

// Turns an extracted value into compact JSON for comparison. Undefined, meaning nothing could be
// extracted, reads as nothing, and any other scalar reads as other.
QByteArray compact(const QJsonValue& value) {
    if (value.isObject()) return QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact);
    if (value.isArray()) return QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact);
    return value.isUndefined() ? "nothing" : "other";
}
}  // namespace

class TestApiClient : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    FixtureServer m_server;

private Q_SLOTS:
    void initTestCase() { QVERIFY(TestEnv::serveFrom(m_server, m_dir)); }
    void init() {
        m_server.clear();
        PrefsService::clearSession();
    }

    void extractJson_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("expected");
        // The rows show the cut: from the first '{' or '[' to the last matching closing character,
        // parsed as a whole, with no second attempt.
        QTest::newRow("warning then object, text kept as text")
            << "Warning: undefined index in Api.php on line 3\n{\"message\":\"12\"}"
            << QByteArray(R"({"message":"12"})");
        QTest::newRow("array of two numbers") << "[1,2]" << QByteArray("[1,2]");
        QTest::newRow("html page only")
            << "<html><body>Erreur 500</body></html>" << QByteArray("nothing");
        QTest::newRow("empty") << "" << QByteArray("nothing");
        QTest::newRow("bracket in leading text, not valid when cut")
            << "Notice [x] here {\"message\":1}" << QByteArray("nothing");
        QTest::newRow("bracket in leading text, valid when cut")
            << "log [1] {\"a\":2}" << QByteArray("[1]");
        QTest::newRow("object then stray brace")
            << "{\"a\":1} trailing } text" << QByteArray("nothing");
        QTest::newRow("object then stray text without brace")
            << "{\"a\":1}\n<!-- done -->" << QByteArray(R"({"a":1})");
        QTest::newRow("opening without closing") << "{\"a\":1" << QByteArray("nothing");
        QTest::newRow("nested object")
            << R"(x{"message":[{"id":"3"}]}y)" << QByteArray(R"({"message":[{"id":"3"}]})");
        QTest::newRow("accents survive") << QString::fromUtf8(R"({"error":"Accès refusé"})")
                                         << QByteArray(R"({"error":"Accès refusé"})");
    }
    void extractJson() {
        QFETCH(QString, text);
        QFETCH(QByteArray, expected);
        QCOMPARE(compact(ApiClient::extractJson(text)), expected);
    }

    void tokenHeaderFollowsTheStore() {
        m_server.setJson(QStringLiteral("/api/php/Api.php/getAllMovies"), "[]");
        QVERIFY(wait(ApiClient::shared().get(QStringLiteral("getAllMovies"))).ok());
        // With no session saved, no Authorization header is sent at all.
        QVERIFY(!m_server.lastRequest().headers.contains("authorization"));

        // Once a session is saved the header carries it as a Bearer token. After clearing, the
        // header goes away again, so it is read from the store for each request.
        PrefsService::saveSession(QStringLiteral("42"), 42);
        QVERIFY(wait(ApiClient::shared().get(QStringLiteral("getAllMovies"))).ok());
        QCOMPARE(m_server.lastRequest().headers.value("authorization"), QByteArray("Bearer 42"));

        PrefsService::clearSession();
        QVERIFY(wait(ApiClient::shared().get(QStringLiteral("getAllMovies"))).ok());
        QVERIFY(!m_server.lastRequest().headers.contains("authorization"));
    }

    void errorStatusIsReadAsData() {
        // A 500 is not a failure: the body is parsed as usual, and the server's error message
        // reaches the caller inside a successful result.
        FixtureServer::Reply reply;
        reply.status = 500;
        reply.body = "PHP Fatal error somewhere\n{\"error\":\"Base indisponible\"}";
        m_server.setReply(QStringLiteral("/api/php/Api.php/getAllMovies"), reply);
        const auto result = wait(ApiClient::shared().get(QStringLiteral("getAllMovies")));
        QVERIFY(result.ok());
        QCOMPARE(result.value().toObject().value(u"error").toString(),
                 QStringLiteral("Base indisponible"));

        // A body with no JSON in it gives a successful but undefined value, even with a 404.
        m_server.setJson(QStringLiteral("/api/php/Api.php/getFreeMovies"), "not json", 404);
        const auto none = wait(ApiClient::shared().get(QStringLiteral("getFreeMovies")));
        QVERIFY(none.ok());
        QVERIFY(none.value().isUndefined());
    }

    void bodiesAreUtf8UnlessTheServerSaysOtherwise() {
        FixtureServer::Reply latin;
        latin.contentType = "application/json; charset=ISO-8859-1";
        // This body is encoded in the declared ISO-8859-1, so the expected accented text only
        // comes out if that charset is honoured.
        latin.body = "Notice\n{\"error\":\"Mot de passe erron\xe9\"}";
        m_server.setReply(QStringLiteral("/api/php/Api.php/connectUser"), latin);
        auto result = wait(ApiClient::shared().post(QStringLiteral("connectUser"), {}));
        QVERIFY(result.ok());
        QCOMPARE(result.value().toObject().value(u"error").toString(),
                 QString::fromUtf8("Mot de passe erroné"));

        FixtureServer::Reply plain;
        plain.contentType = "text/html";  // no charset: UTF-8
        // The same text encoded as UTF-8, under a content type without a charset.
        plain.body = "<b>x</b>{\"error\":\"Mot de passe erron\xc3\xa9\"}";
        m_server.setReply(QStringLiteral("/api/php/Api.php/connectUser"), plain);
        result = wait(ApiClient::shared().post(QStringLiteral("connectUser"), {}));
        QCOMPARE(result.value().toObject().value(u"error").toString(),
                 QString::fromUtf8("Mot de passe erroné"));
    }

    void refusedConnectionCarriesQtDescription() {
        QTcpServer probe;
        // Listening on port 0 takes a free port; closing the server straight away leaves a port
        // where connections are refused.
        QVERIFY(probe.listen(QHostAddress::LocalHost, 0));
        const quint16 closedPort = probe.serverPort();
        probe.close();
        TestEnv::pointAt(QStringLiteral("127.0.0.1:%1").arg(closedPort));
        const auto result = wait(ApiClient::shared().get(QStringLiteral("getAllMovies")));
        // The address is restored before any check, since a failed QVERIFY would leave later slots
        // pointed at the closed port.
        TestEnv::pointAt(m_server.host());
        QVERIFY(!result.ok());
        QVERIFY(result.error().isTransport());
        // The error text is Qt's own network error description, shown to the user unchanged.
        QCOMPARE(result.error().text, QStringLiteral("Connection refused"));
        QCOMPARE(result.error().displayText(), QStringLiteral("Connection refused"));
    }

    void droppedConnectionIsATransportFailure() {
        FixtureServer::Reply reply;
        // The fixture closes the connection without replying, which must give a transport error
        // with some description, not an empty success.
        reply.drop = true;
        m_server.setReply(QStringLiteral("/api/php/Api.php/getAllMovies"), reply);
        const auto result = wait(ApiClient::shared().get(QStringLiteral("getAllMovies")));
        QVERIFY(!result.ok());
        QVERIFY(result.error().isTransport());
        QVERIFY(!result.error().text.isEmpty());
    }

    void formFieldsArriveIntactAndInOrder() {
        m_server.setJson(QStringLiteral("/api/php/Api.php/connectUser"), R"({"message":"7"})");
        // The password holds '&', '=', '+', '%', a space and non-ASCII letters, each of which
        // would break a form body if left unescaped.
        const QString password = QString::fromUtf8("p&ss=wörd +100% é");
        const auto result = wait(ApiClient::shared().post(
            QStringLiteral("connectUser"), {{QStringLiteral("username"), QStringLiteral("awa")},
                                            {QStringLiteral("password"), password}}));
        QVERIFY(result.ok());
        const auto request = m_server.lastRequest();
        QCOMPARE(request.method, QByteArray("POST"));
        QCOMPARE(request.headers.value("content-type"),
                 QByteArray("application/x-www-form-urlencoded"));
        // Fields are sent in the order given.
        QVERIFY(request.body.startsWith("username=awa&password="));
        QCOMPARE(request.form().queryItemValue(QStringLiteral("password"), QUrl::FullyDecoded),
                 password);
    }

    void queryAndDeleteAddresses() {
        m_server.setJson(QStringLiteral("/api/php/Api.php/getAccountData"), "[]");
        // The '&', '=' and space in the id must be escaped so that it decodes back as a single
        // query item.
        QVERIFY(wait(ApiClient::shared().get(QStringLiteral("getAccountData"),
                                             {{QStringLiteral("id"), QStringLiteral("a&b=c d")}}))
                    .ok());
        QCOMPARE(m_server.lastRequest().method, QByteArray("GET"));
        QCOMPARE(
            m_server.lastRequest().query.queryItemValue(QStringLiteral("id"), QUrl::FullyDecoded),
            QStringLiteral("a&b=c d"));

        // deleteWithId appends the id as the last path segment and sends DELETE with no body, and
        // an empty reply gives an undefined value.
        m_server.setJson(QStringLiteral("/api/php/Api.php/deleteAccount/42"), "");
        const auto deleted = wait(ApiClient::shared().deleteWithId(QStringLiteral("deleteAccount"),
                                                                   QStringLiteral("42")));
        QVERIFY(deleted.ok());
        QVERIFY(deleted.value().isUndefined());
        QCOMPARE(m_server.lastRequest().method, QByteArray("DELETE"));
        QCOMPARE(m_server.lastRequest().path, QStringLiteral("/api/php/Api.php/deleteAccount/42"));
        QVERIFY(m_server.lastRequest().body.isEmpty());
    }

    void untrustedCertificateIsRefused() {
        // Verification stays on: a server the CA file does not vouch for is a failure.
        QSslConfiguration saved = QSslConfiguration::defaultConfiguration();
        QSslConfiguration bare = saved;
        // The default CA list is replaced with the system authorities alone, dropping any others
        // added earlier, so the fixture server's certificate is expected to fail verification.
        bare.setCaCertificates(QSslConfiguration::systemCaCertificates());
        QSslConfiguration::setDefaultConfiguration(bare);
        // Another host name for the same server: no TLS session to resume.
        TestEnv::pointAt(QStringLiteral("localhost:%1").arg(m_server.port()));
        const auto result = wait(ApiClient::shared().get(QStringLiteral("getAllMovies")));
        // Both the address and the default TLS setup are restored before checking, so a failure
        // here cannot leak into later slots.
        TestEnv::pointAt(m_server.host());
        QSslConfiguration::setDefaultConfiguration(saved);
        QVERIFY(!result.ok());
        QVERIFY(result.error().isTransport());
    }
};

QTEST_GUILESS_MAIN(TestApiClient)
#include "tst_api_client.moc"
