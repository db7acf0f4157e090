/*
 * Checks that the server refuses malformed, mismatched or SQL-laden requests, and that refusing
 * them changes no stored data. Each data-driven test snapshots five table row counts, sends one
 * request through send(), checks the status and the JSON error field, then snapshots again and
 * requires the counts to be equal. Two further tests post text full of quotes and SQL keywords and
 * read it back unchanged, and check that password-reset requests get the same reply whether or not
 * the account exists. One fixture is started in initTestCase and released in cleanupTestCase, so
 * every test runs against the same server.
 */
#include <QJsonArray>
#include <QJsonObject>
#include <QtTest>

#include "server_fixture.h"

// Requests that must be refused, and what must then not have happened.
class ServerInputTest : public QObject {
    Q_OBJECT

private:
    // Started once and shared by every test function, which is why checks compare counts before
    // and after a request instead of against fixed numbers.
    std::unique_ptr<ServerFixture> m_server;

    // Row counts of the five tables a refused request could touch; the defaulted operator==
    // compares all five fields, so a change in any one table fails the check.
    struct Counts {
        qint64 comptes, vues, likes, movies, paiements;
        bool operator==(const Counts&) const = default;
    };
    // Runs one COUNT(*) per table, in field order; the result is a snapshot taken just before and
    // just after the request under test.
    Counts counts() const {
        return {m_server->count("SELECT COUNT(*) FROM comptes"),
                m_server->count("SELECT COUNT(*) FROM vues"),
                m_server->count("SELECT COUNT(*) FROM likes"),
                m_server->count("SELECT COUNT(*) FROM movies"),
                m_server->count("SELECT COUNT(*) FROM paiements")};
    }

    // Builds one request against the API prefix; for example, target "newLike" becomes
    // "/api/php/Api.php/newLike". GET and DELETE drop the body, and every other method is sent as
    // a POST with a form-encoded body.
    httplib::Result send(const QString& method, const QString& target, const QString& body,
                         const QString& bearer) const {
        auto client = m_server->client();
        httplib::Headers headers;
        // An empty bearer sends no Authorization header at all, which is how the rows test a
        // missing token as opposed to a wrong one.
        if (!bearer.isEmpty()) headers.emplace("Authorization", "Bearer " + bearer.toStdString());
        const auto path = "/api/php/Api.php/" + target.toStdString();
        if (method == "GET") return client->Get(path, headers);
        if (method == "DELETE") return client->Delete(path, headers);
        return client->Post(path, headers, body.toStdString(), "application/x-www-form-urlencoded");
    }

private Q_SLOTS:
    void initTestCase() {
        m_server = std::make_unique<ServerFixture>();
        // Stops the whole class early if the server did not start, printing the fixture's error
        // text, since every later test needs it.
        QVERIFY2(m_server->isRunning(), qPrintable(m_server->errorText()));
    }
    void cleanupTestCase() { m_server.reset(); }

    void badInputIsRefused_data() {
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("bearer");

        // id_compte stays 1 and these rows use bearer "1", so the token matches the account and a
        // refusal can only come from the field being varied.
        const QString view = "duree=%1&date=%2&id_movie=%3&id_compte=1";
        // Unlike the view template, the account id is the third argument here, so one row can put
        // SQL text into id_compte while the bearer stays "1".
        const QString like = "rate=%1&id_movie=%2&id_compte=%3";
        QTest::newRow("account without email") << "POST"
                                               << "newAccount"
                                               << "username=z1&password=secret1&contact=07"
                                               << "";
        // "abc" is three characters; the row expects a password that short to be refused even
        // though every other field is well formed.
        QTest::newRow("account short password") << "POST"
                                                << "newAccount"
                                                << "username=z2&password=abc&contact=07&email=a%40b"
                                                << "";
        QTest::newRow("account email without at")
            << "POST"
            << "newAccount"
            << "username=z3&password=secret1&contact=07&email=ab"
            << "";
        // %FF%FE decodes to two bytes that are not valid UTF-8, so the name must be refused on
        // encoding alone.
        QTest::newRow("account invalid UTF-8 name")
            << "POST"
            << "newAccount"
            << "username=%FF%FE&password=secret1&contact=07&email=a%40b"
            << "";
        QTest::newRow("account control character in name")
            << "POST"
            << "newAccount"
            << "username=a%0Ab&password=secret1&contact=07&email=a%40b"
            << "";
        QTest::newRow("account blank name")
            << "POST"
            << "newAccount"
            << "username=%20%20&password=secret1&contact=07&email=a%40b"
            << "";
        QTest::newRow("sign-in without password") << "POST"
                                                  << "connectUser"
                                                  << "username=awa"
                                                  << "";
        // Both fields carry quote-and-comment text; a refusal with no row change shows they were
        // not spliced into a statement.
        QTest::newRow("sign-in injection") << "POST"
                                           << "connectUser"
                                           << "username=awa'--&password=' OR '1'='1"
                                           << "";
        QTest::newRow("view duration as text")
            << "POST"
            << "newView" << view.arg("abc", "2025-01-01 10:00:00", "1") << "1";
        QTest::newRow("view negative duration")
            << "POST"
            << "newView" << view.arg("-5", "2025-01-01 10:00:00", "1") << "1";
        // Month 13 keeps the date's shape while making it impossible, so a pattern check alone
        // would not refuse it.
        QTest::newRow("view impossible date")
            << "POST"
            << "newView" << view.arg("60", "2025-13-01 10:00:00", "1") << "1";
        QTest::newRow("view date with injection")
            << "POST"
            << "newView" << view.arg("60", "2025-01-01'; DROP TABLE vues;--", "1") << "1";
        QTest::newRow("view movie id with SQL")
            << "POST"
            << "newView" << view.arg("60", "2025-01-01 10:00:00", "1 OR 1=1") << "1";
        QTest::newRow("view unknown movie")
            << "POST"
            << "newView" << view.arg("60", "2025-01-01 10:00:00", "99999") << "1";
        QTest::newRow("like rate out of range") << "POST"
                                                << "newLike" << like.arg("6", "1", "1") << "1";
        // "5.0" is numerically in range; the row requires the rate to be a plain integer string.
        QTest::newRow("like rate decimal") << "POST"
                                           << "newLike" << like.arg("5.0", "1", "1") << "1";
        QTest::newRow("like account with SQL")
            << "POST"
            << "newLike" << like.arg("5", "1", "1; DROP TABLE likes") << "1";
        QTest::newRow("account data id as text") << "GET"
                                                 << "getAccountData?id=abc"
                                                 << ""
                                                 << "1";
        QTest::newRow("rented without id") << "GET"
                                           << "getRentedMoviesByUser"
                                           << ""
                                           << "1";
        // "1e0" equals 1 when parsed as a number, so accepting it would mean the id was converted
        // loosely instead of being checked as digits.
        QTest::newRow("tickets id with exponent") << "GET"
                                                  << "getTicketByCompte?id_compte=1e0"
                                                  << ""
                                                  << "1";
        QTest::newRow("plan id negative") << "GET"
                                          << "getSubscriptionPlansByUser?id=-1"
                                          << ""
                                          << "1";
        // No bearer here, and dropEverything names no endpoint, so the refusal must come from
        // routing and not from the token check.
        QTest::newRow("unknown endpoint") << "GET"
                                          << "dropEverything"
                                          << ""
                                          << "";
        // connectUser is reached with GET and the right credentials of "awa"; the request must
        // still fail, because only the method is wrong.
        QTest::newRow("wrong method") << "GET"
                                      << "connectUser?username=awa&password=demo1234"
                                      << ""
                                      << "";
        QTest::newRow("delete with text id") << "DELETE"
                                             << "deleteAccount/abc"
                                             << ""
                                             << "1";
        QTest::newRow("delete without id") << "DELETE"
                                           << "deleteAccount"
                                           << ""
                                           << "1";
        // getAllMovies takes no id, so an extra path segment must be treated as an error rather
        // than ignored.
        QTest::newRow("stray path segment") << "GET"
                                            << "getAllMovies/1"
                                            << ""
                                            << "";
    }

    // Every row must get a 4xx status, a non-empty string in the JSON "error" field and unchanged
    // counts in all five tables; the response body is printed when either of the first two checks
    // fails.
    void badInputIsRefused() {
        QFETCH(QString, method);
        QFETCH(QString, target);
        QFETCH(QString, body);
        QFETCH(QString, bearer);
        const auto before = counts();
        const auto result = send(method, target, body, bearer);
        // A null Result means the connection itself failed, which counts as a failed test rather
        // than as a refusal.
        QVERIFY(result);
        QVERIFY2(result->status >= 400 && result->status < 500, result->body.c_str());
        const auto error = jsonOf(result).object().value("error");
        QVERIFY2(error.isString() && !error.toString().isEmpty(), result->body.c_str());
        QVERIFY(before == counts());
    }

    // Every endpoint that takes a user id wants the bearer token of that same user.
    void bearerMustNameTheUser_data() {
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("bearer");
        QTest::addColumn<int>("status");

        // Each entry holds label, method, target and body, all aimed at account 1; the loop below
        // turns the nine entries into 27 rows.
        const QList<std::tuple<const char*, QString, QString, QString>> endpoints{
            {"account data", "GET", "getAccountData?id=1", ""},
            {"sign-out", "POST", "disconnectUser", "id=1"},
            {"deletion", "DELETE", "deleteAccount/1", ""},
            {"rented titles", "GET", "getRentedMoviesByUser?id=1", ""},
            {"plan", "GET", "getSubscriptionPlansByUser?id=1", ""},
            {"history", "GET", "getSubscriptionsWithPaymentsByUser?id_compte=1", ""},
            {"tickets", "GET", "getTicketByCompte?id_compte=1", ""},
            {"view", "POST", "newView", "duree=1&date=2025-01-01 10:00:00&id_movie=1&id_compte=1"},
            {"like", "POST", "newLike", "rate=5&id_movie=1&id_compte=1"},
        };
        // For each endpoint: no header gives 401; bearer "2" names another user and gives 403; and
        // "1abc" is not a whole id, so it gives 401 even though it starts with 1.
        for (const auto& [name, method, target, body] : endpoints) {
            QTest::addRow("%s, no token", name) << method << target << body << "" << 401;
            QTest::addRow("%s, other user", name) << method << target << body << "2" << 403;
            QTest::addRow("%s, token not an id", name) << method << target << body << "1abc" << 401;
        }
    }

    // Besides the exact status, the reply must carry an error and no "message" key, so a refused
    // call cannot also report success; equal counts show that view and like stored nothing.
    void bearerMustNameTheUser() {
        QFETCH(QString, method);
        QFETCH(QString, target);
        QFETCH(QString, body);
        QFETCH(QString, bearer);
        QFETCH(int, status);
        const auto before = counts();
        const auto result = send(method, target, body, bearer);
        QVERIFY(result);
        QCOMPARE(result->status, status);
        QVERIFY(!jsonOf(result).object().value("error").toString().isEmpty());
        QVERIFY(!jsonOf(result).object().contains("message"));
        QVERIFY(before == counts());
    }

    // Quotes and SQL keywords in text fields are data: stored and given back verbatim,
    // never interpreted.
    void sqlMetacharactersInTextFieldsStayText() {
        // Each value mixes quotes, comment markers or a statement terminator; the email still
        // contains '@', so the account is accepted.
        const std::string name = "N'Diaye\"); DROP TABLE comptes;--";
        const std::string password = "' OR '1'='1";
        const std::string contact = "0' OR '1'='1";
        const std::string email = "x'--@exemple.sn";
        const auto moviesBefore = m_server->count("SELECT COUNT(*) FROM movies");
        const auto created = jsonOf(m_server->post(
            ServerFixture::api("newAccount"),
            {{"username", name}, {"password", password}, {"contact", contact}, {"email", email}}));
        // message holds the new id; going through toVariant accepts it whether the server sends a
        // number or a numeric string.
        const auto id = created.object().value("message").toVariant().toLongLong();
        QVERIFY(id > 0);
        // The movies table is a bystander: its unchanged count shows the text ran as no statement.
        QCOMPARE(m_server->count("SELECT COUNT(*) FROM movies"), moviesBefore);

        // Reads the account back with its own id as bearer, as bearerMustNameTheUser requires,
        // then compares each stored field with what was sent.
        const auto data =
            jsonOf(m_server->get(ServerFixture::api("getAccountData") + "?id=" + std::to_string(id),
                                 std::to_string(id)));
        QCOMPARE(data.array().first()["username"].toString(), QString::fromStdString(name));
        QCOMPARE(data.array().first()["contact"].toString(), QString::fromStdString(contact));
        QCOMPARE(data.array().first()["email"].toString(), QString::fromStdString(email));

        // The classic always-true password opens no other account.
        const auto other = jsonOf(m_server->post(ServerFixture::api("connectUser"),
                                                 {{"username", "awa"}, {"password", password}}));
        QVERIFY(other.object().contains("error"));
        // The same password does sign in the account that really has it, and the reply's message
        // is that account's id as a string.
        const auto own = jsonOf(m_server->post(ServerFixture::api("connectUser"),
                                               {{"username", name}, {"password", password}}));
        QCOMPARE(own.object().value("message").toString(), QString::number(id));
    }

    // The three requests differ in whether the name exists and whether the email matches, yet must
    // get an identical status and body, so the reply cannot tell a caller which accounts exist.
    void forgotPasswordDoesNotRevealAccounts() {
        const auto ask = [this](const char* user, const char* email) {
            return m_server->post(ServerFixture::api("getForgotPassword"),
                                  {{"username", user}, {"email", email}});
        };
        // The email is in capitals; the count below still expects it to match the stored address
        // of "moussa".
        const auto known = ask("moussa", "MOUSSA@exemple.ci");
        const auto wrongEmail = ask("moussa", "autre@exemple.ci");
        const auto unknown = ask("personne", "personne@exemple.ci");
        QVERIFY(known && wrongEmail && unknown);
        QCOMPARE(known->status, 200);
        QCOMPARE(wrongEmail->status, known->status);
        QCOMPARE(unknown->status, known->status);
        QCOMPARE(wrongEmail->body, known->body);
        QCOMPARE(unknown->body, known->body);
        QVERIFY(!jsonOf(known).object().contains("error"));
        // Exactly one reset row for moussa and one in total, so the wrong-email and unknown-user
        // requests stored nothing.
        QCOMPARE(m_server->count("SELECT COUNT(*) FROM reinitialisations r JOIN comptes c ON "
                                 "c.id = r.id_compte WHERE c.username = 'moussa'"),
                 1);
        QCOMPARE(m_server->count("SELECT COUNT(*) FROM reinitialisations"), 1);

        // Without an email the request is refused outright, unlike the mismatch cases above.
        const auto missing =
            m_server->post(ServerFixture::api("getForgotPassword"), {{"username", "moussa"}});
        QVERIFY(jsonOf(missing).object().contains("error"));
    }
};

// Runs the test class with a non-GUI Qt application object.
QTEST_GUILESS_MAIN(ServerInputTest)
#include "tst_server_input.moc"
