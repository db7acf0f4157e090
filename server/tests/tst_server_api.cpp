/*
 * Runs the real server once for the whole suite and checks its HTTP API as a client sees it. Every
 * test talks to the same fixture, so rows written by one test (the account from the newAccount
 * row, the view and like rows) remain in the database for the tests after it. replyShapes checks,
 * endpoint by endpoint, the status, content type and JSON layout that each row names. The other
 * tests check value types in the catalogue, a full account lifecycle, interoperation with curl and
 * refusal of plain HTTP.
 */
#include <QJsonArray>
#include <QJsonObject>
#include <QProcess>
#include <QSet>
#include <QStandardPaths>
#include <QtTest>

#include "server_fixture.h"

// The demo database that the server seeds: "awa" (id 1) has a CLASSIQUE plan, a rental and
// two tickets; "moussa" (id 2) has nothing. Both use the password demo1234.
class ServerApiTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<ServerFixture> m_server;

    // The server sends some numbers as JSON numbers and some as numeric text, so both count; an
    // empty or non-numeric string does not.
    static bool isNumberOrNumericText(const QJsonValue& v) {
        if (v.isDouble()) return true;
        bool ok = false;
        if (v.isString()) v.toString().toDouble(&ok);
        return ok;
    }
    // Text goes through toLongLong, so non-integer text such as "12.5" gives 0; a JSON number is
    // truncated toward zero.
    static qint64 asInt(const QJsonValue& v) {
        return v.isString() ? v.toString().toLongLong() : static_cast<qint64>(v.toDouble());
    }
    // Some movie lists come as a bare array and others under "message"; any other reply gives an
    // empty array, over which later loops check nothing.
    QJsonArray movies(const std::string& word) const {
        const auto doc = jsonOf(m_server->get(ServerFixture::api(word)));
        return doc.isArray() ? doc.array() : doc.object().value("message").toArray();
    }

private Q_SLOTS:
    void initTestCase() {
        m_server = std::make_unique<ServerFixture>();
        // A failure here stops the whole suite with the fixture's error text, since no test can
        // run without the server.
        QVERIFY2(m_server->isRunning(), qPrintable(m_server->errorText()));
    }
    void cleanupTestCase() { m_server.reset(); }

    // Each row gives an API word, the method, parameters already URL-encoded as they go on the
    // wire, the bearer (the account id as text, or empty), the expected reply shape and the keys
    // the first record must hold.
    void replyShapes_data() {
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("params");
        QTest::addColumn<QString>("bearer");
        QTest::addColumn<QString>("shape");
        QTest::addColumn<QStringList>("keys");

        // Keys required in the first record of every movie-list row.
        const QStringList movie{"id",       "title",    "type",      "saison", "episode",
                                "auteur",   "synopsis", "categorie", "prix",   "forfait",
                                "filename", "annonce",  "image"};
        QTest::newRow("getAllMovies") << "getAllMovies"
                                      << "GET"
                                      << ""
                                      << ""
                                      << "array" << movie;
        QTest::newRow("getFreeMovies") << "getFreeMovies"
                                       << "GET"
                                       << ""
                                       << ""
                                       << "message-array" << movie;
        QTest::newRow("getMoviesForRental") << "getMoviesForRental"
                                            << "GET"
                                            << ""
                                            << ""
                                            << "array" << movie;
        QTest::newRow("getMoviesForSubscription") << "getMoviesForSubscription"
                                                  << "GET"
                                                  << ""
                                                  << ""
                                                  << "array" << movie;
        // Rows that read one account's data send that same account id as bearer.
        QTest::newRow("getRentedMoviesByUser") << "getRentedMoviesByUser"
                                               << "GET"
                                               << "id=1"
                                               << "1"
                                               << "array" << movie;
        QTest::newRow("getViewsData") << "getViewsData"
                                      << "GET"
                                      << ""
                                      << ""
                                      << "array" << QStringList{"id_movie", "date", "duree"};
        QTest::newRow("getLikesData") << "getLikesData"
                                      << "GET"
                                      << ""
                                      << ""
                                      << "array" << QStringList{"id_movie", "rate"};
        // message-text expects the CLASSIQUE plan that the seeded account 1 holds.
        QTest::newRow("getSubscriptionPlansByUser") << "getSubscriptionPlansByUser"
                                                    << "GET"
                                                    << "id=1"
                                                    << "1"
                                                    << "message-text" << QStringList{};
        QTest::newRow("getSubscriptionsWithPaymentsByUser")
            << "getSubscriptionsWithPaymentsByUser"
            << "GET"
            << "id_compte=1"
            << "1"
            << "array" << QStringList{"formule", "total",         "consomme",      "restant",
                                      "montant", "date_paiement", "mode_paiement", "reference"};
        QTest::newRow("getAmounts") << "getAmounts"
                                    << "GET"
                                    << ""
                                    << ""
                                    << "data" << QStringList{"classique", "premium"};
        QTest::newRow("getAllEvenement")
            << "getAllEvenement"
            << "GET"
            << ""
            << ""
            << "message-array"
            << QStringList{"id", "date", "lieu", "title", "content", "price", "total", "image"};
        QTest::newRow("getTicketByCompte")
            << "getTicketByCompte"
            << "GET"
            << "id_compte=1"
            << "1"
            << "message-array" << QStringList{"id", "id_event", "numero"};
        QTest::newRow("getAllNotification")
            << "getAllNotification"
            << "GET"
            << ""
            << ""
            << "message-array" << QStringList{"title", "date", "content"};
        QTest::newRow("getAccountData") << "getAccountData"
                                        << "GET"
                                        << "id=1"
                                        << "1"
                                        << "array" << QStringList{"username", "contact", "email"};
        QTest::newRow("connectUser") << "connectUser"
                                     << "POST"
                                     << "username=awa&password=demo1234"
                                     << ""
                                     << "message-id" << QStringList{};
        // Creates an account named shape that stays in the shared database; %40 is the encoded @.
        QTest::newRow("newAccount") << "newAccount"
                                    << "POST"
                                    << "username=shape&password=secret1&contact=0700&email=s%40x.sn"
                                    << ""
                                    << "message-id" << QStringList{};
        QTest::newRow("getForgotPassword") << "getForgotPassword"
                                           << "POST"
                                           << "username=awa&email=awa%40exemple.sn"
                                           << ""
                                           << "no-error" << QStringList{};
        // The date is a yyyy-MM-dd HH:mm:ss value with its space and colons percent-encoded.
        QTest::newRow("newView")
            << "newView"
            << "POST"
            << "duree=901&date=2025-03-03%2009%3A05%3A07&id_movie=3&id_compte=2"
            << "2"
            << "no-error" << QStringList{};
        QTest::newRow("newLike") << "newLike"
                                 << "POST"
                                 << "rate=5&id_movie=3&id_compte=2"
                                 << "2"
                                 << "no-error" << QStringList{};
        QTest::newRow("disconnectUser") << "disconnectUser"
                                        << "POST"
                                        << "id=2"
                                        << "2"
                                        << "no-error" << QStringList{};
    }

    void replyShapes() {
        QFETCH(QString, word);
        QFETCH(QString, method);
        QFETCH(QString, params);
        QFETCH(QString, bearer);
        QFETCH(QString, shape);
        QFETCH(QStringList, keys);

        // Built directly rather than through get and post, because params is already encoded text
        // that post would encode again.
        auto client = m_server->client();
        httplib::Headers headers;
        if (!bearer.isEmpty()) headers.emplace("Authorization", "Bearer " + bearer.toStdString());
        const auto path = ServerFixture::api(word.toStdString());
        // GET carries params as a query string, POST as a form body.
        const auto result =
            method == "GET"
                ? client->Get(params.isEmpty() ? path : path + "?" + params.toStdString(), headers)
                : client->Post(path, headers, params.toStdString(),
                               "application/x-www-form-urlencoded");
        QVERIFY(result);
        // Every row must answer 200 with a JSON content type; startsWith lets a charset suffix
        // through.
        QCOMPARE(result->status, 200);
        QVERIFY(QString::fromStdString(result->get_header_value("Content-Type"))
                    .startsWith("application/json"));
        const auto doc = jsonOf(result);
        QVERIFY2(!doc.isNull(), result->body.c_str());

        // first stays empty for the message-text, message-id and no-error shapes, whose rows list
        // no keys, so the key loop below checks nothing for them.
        QJsonObject first;
        if (shape == "array") {
            QVERIFY(doc.isArray());
            // Only the first record is checked for keys, so an empty list must fail here rather
            // than pass the key loop with nothing checked.
            QVERIFY(!doc.array().isEmpty());
            first = doc.array().first().toObject();
        } else if (shape == "message-array") {
            QVERIFY(doc.object().value("message").isArray());
            QVERIFY(!doc.object().value("message").toArray().isEmpty());
            first = doc.object().value("message").toArray().first().toObject();
        } else if (shape == "message-text") {
            QCOMPARE(doc.object().value("message").toString(), QString("CLASSIQUE"));
        } else if (shape == "message-id") {
            QVERIFY(isNumberOrNumericText(doc.object().value("message")));
            QVERIFY(asInt(doc.object().value("message")) > 0);
        } else if (shape == "data") {
            // For data the object itself is checked; a missing "data" gives an empty object and
            // the key checks fail.
            first = doc.object().value("data").toObject();
        } else {
            // Any other shape, here no-error, needs an object that has no "error" key.
            QVERIFY(doc.isObject());
            QVERIFY(!doc.object().contains("error"));
        }
        for (const auto& key : keys) QVERIFY2(first.contains(key), qPrintable(key));
    }

    // Record values as the client reads them: text keys hold JSON text, number keys a JSON
    // number or numeric text (both kinds are sent), and the catalogue covers every access kind.
    void catalogueRecordsReadAsTheClientReadsThem() {
        // At least 30 records; each key listed below must hold JSON text, while id and prix may
        // come in either numeric form.
        const auto all = movies("getAllMovies");
        QVERIFY(all.size() >= 30);
        QSet<qint64> ids;
        QSet<QString> forfaits;
        QMap<QString, QSet<qint64>> seasonsBySeries;
        bool idAsText = false, idAsNumber = false, nonAsciiFile = false;
        for (const auto& value : all) {
            const auto m = value.toObject();
            for (const char* key : {"title", "type", "auteur", "synopsis", "categorie", "forfait",
                                    "filename", "annonce", "image"})
                QVERIFY2(m.value(key).isString(), key);
            QVERIFY(isNumberOrNumericText(m.value("id")));
            QVERIFY(isNumberOrNumericText(m.value("prix")));
            (m.value("id").isString() ? idAsText : idAsNumber) = true;
            ids.insert(asInt(m.value("id")));
            forfaits.insert(m.value("forfait").toString());
            QVERIFY(m.value("filename").toString().endsWith(".m3u8"));
            const auto file = m.value("filename").toString();
            // A file name with a space or any non-ASCII character must occur; for non-ASCII text
            // the UTF-8 byte count exceeds the QString length, e.g. é takes two bytes for one
            // character.
            if (file.contains(' ') || file.toUtf8().size() != file.size()) nonAsciiFile = true;
            const auto type = m.value("type").toString().toLower();
            // Type is compared in lower case, with or without the accent; anything that is not a
            // series must be a film.
            if (type == "série" || type == "serie") {
                QVERIFY(isNumberOrNumericText(m.value("saison")));
                QVERIFY(isNumberOrNumericText(m.value("episode")));
                seasonsBySeries[m.value("title").toString()].insert(asInt(m.value("saison")));
            } else {
                QCOMPARE(type, QString("film"));
            }
        }
        // Equal sizes mean no two records share an id.
        QCOMPARE(ids.size(), all.size());
        // Some record must send id as text and another as a number.
        QVERIFY(idAsText && idAsNumber);
        QVERIFY(nonAsciiFile);
        // The combined text "CLASSIQUE, PREMIUM" is a forfait value of its own and must appear in
        // exactly that form.
        for (const char* kind :
             {"Gratuit", "Location", "CLASSIQUE", "PREMIUM", "CLASSIQUE, PREMIUM"})
            QVERIFY2(forfaits.contains(kind), kind);
        // At least two series, each with two or more seasons.
        QVERIFY(seasonsBySeries.size() >= 2);
        for (const auto& seasons : seasonsBySeries) QVERIFY(seasons.size() >= 2);

        for (const auto& v : movies("getFreeMovies"))
            QVERIFY(v.toObject().value("forfait").toString().toLower().contains("gratuit"));
        for (const auto& v : movies("getMoviesForRental")) {
            QVERIFY(v.toObject().value("forfait").toString().toLower().contains("location"));
            // asInt truncates, so a rental price below 1 counts as zero and fails.
            QVERIFY(asInt(v.toObject().value("prix")) > 0);
        }
        for (const auto& v : movies("getMoviesForSubscription")) {
            const auto f = v.toObject().value("forfait").toString();
            // Case-sensitive here, unlike the lower-cased checks on free and rental titles.
            QVERIFY(f.contains("CLASSIQUE") || f.contains("PREMIUM"));
        }

        const auto events = jsonOf(m_server->get(ServerFixture::api("getAllEvenement")))
                                .object()["message"]
                                .toArray();
        QVERIFY(events.size() >= 4);
        const auto now = QDateTime::currentDateTimeUtc().toString("yyyy-MM-dd HH:mm:ss");
        bool past = false, future = false;
        // Dates compare as text because the zero-padded layout sorts in time order; seeded events
        // are placed by day offsets from the seeding day, so some fall before and some after
        // whenever the test runs.
        for (const auto& e : events) (e.toObject()["date"].toString() < now ? past : future) = true;
        QVERIFY(past && future);
        QVERIFY(jsonOf(m_server->get(ServerFixture::api("getAllNotification")))
                    .object()["message"]
                    .toArray()
                    .size() >= 5);
    }

    void accountLifecycle() {
        // Values holding a space, a plus, & and = test the form encoding from end to end.
        const ServerFixture::Form form{{"username", "Fatou Diop"},
                                       {"password", "m0t&de=passe"},
                                       {"contact", "+221 70 000 00 00"},
                                       {"email", "fatou@exemple.sn"}};
        const auto created = jsonOf(m_server->post(ServerFixture::api("newAccount"), form));
        const auto id = asInt(created.object().value("message"));
        QVERIFY(id > 0);
        const auto idText = std::to_string(id);

        // A password holding & and = arrives intact through the form encoding.
        const auto login =
            jsonOf(m_server->post(ServerFixture::api("connectUser"),
                                  {{"username", "Fatou Diop"}, {"password", "m0t&de=passe"}}));
        // The id must come back as text equal to the number from newAccount; a JSON number here
        // would make toString empty and fail.
        QCOMPARE(login.object().value("message").toString(), QString::number(id));

        const auto data =
            jsonOf(m_server->get(ServerFixture::api("getAccountData") + "?id=" + idText, idText));
        QCOMPARE(data.array().first()["contact"].toString(), QString("+221 70 000 00 00"));
        QCOMPARE(data.array().first()["email"].toString(), QString("fatou@exemple.sn"));

        // The name is taken whatever its case; a wrong password is refused.
        auto again = form;
        // The same name in upper case must still be refused as already used.
        again.find("username")->second = "FATOU DIOP";
        const auto taken = m_server->post(ServerFixture::api("newAccount"), again);
        QVERIFY(taken->status >= 400);
        QVERIFY(jsonOf(taken).object().value("error").toString().contains("déjà utilisé"));
        const auto wrong = jsonOf(m_server->post(ServerFixture::api("connectUser"),
                                                 {{"username", "Fatou Diop"}, {"password", "x"}}));
        // A refused login must carry an error and no message, so a client cannot take it for an
        // id.
        QVERIFY(!wrong.object().value("error").toString().isEmpty());
        QVERIFY(!wrong.object().contains("message"));

        // Stored as a salted PBKDF2 hash: never the password, never the same hash twice.
        const auto hash =
            m_server->text("SELECT password_hash FROM comptes WHERE username = ?", "Fatou Diop");
        QVERIFY(hash.startsWith("pbkdf2_sha256$"));
        QVERIFY(!hash.contains("m0t&de=passe"));
        // No stored hash may contain the demo password text.
        QCOMPARE(m_server->count("SELECT COUNT(*) FROM comptes WHERE password_hash LIKE "
                                 "'%demo1234%'"),
                 0);
        // Both demo accounts share one password, so differing hashes show that each hash is
        // salted.
        QVERIFY(m_server->text("SELECT password_hash FROM comptes WHERE username = 'awa'") !=
                m_server->text("SELECT password_hash FROM comptes WHERE username = 'moussa'"));

        QVERIFY(
            jsonOf(m_server->post(ServerFixture::api("disconnectUser"), {{"id", idText}}, idText))
                .object()
                .contains("message"));
        // The account id goes in the path, and the bearer is the same id.
        const auto deleted = m_server->del(ServerFixture::api("deleteAccount/") + idText, idText);
        QCOMPARE(deleted->status, 200);
        QCOMPARE(m_server->count("SELECT COUNT(*) FROM comptes WHERE username = ?", "Fatou Diop"),
                 0);
        // After deletion the same credentials must fail.
        QVERIFY(jsonOf(m_server->post(ServerFixture::api("connectUser"),
                                      {{"username", "Fatou Diop"}, {"password", "m0t&de=passe"}}))
                    .object()
                    .contains("error"));
    }

    void curlFetchesTheCatalogue() {
        const auto curl = QStandardPaths::findExecutable("curl");
        // Skipped rather than failed when curl is missing.
        if (curl.isEmpty()) QSKIP("curl is not installed");
        QProcess process;
        // --cacert makes curl verify the server against the test CA, so exit code 0 shows that a
        // separate TLS client accepts the certificate chain and reads the catalogue.
        process.start(curl, {"--silent", "--show-error", "--cacert", m_server->caFile(),
                             m_server->baseUrl() + "/api/php/Api.php/getAllMovies"});
        QVERIFY(process.waitForFinished(20000));
        QCOMPARE(process.exitCode(), 0);
        const auto doc = QJsonDocument::fromJson(process.readAllStandardOutput());
        QVERIFY(doc.isArray());
        QVERIFY(doc.array().size() >= 30);
    }

    void plainHttpIsNotServed() {
        // A plain HTTP client on the TLS port; the short timeouts keep the test quick if the
        // server never answers.
        httplib::Client plain("127.0.0.1", m_server->port());
        plain.set_connection_timeout(3);
        plain.set_read_timeout(3);
        const auto result = plain.Get(ServerFixture::api("getAllMovies"));
        // Either no reply at all or any status other than 200 passes.
        QVERIFY(!result || result->status != 200);
    }
};

// No GUI application object is created; the moc include is needed because the Q_OBJECT class is
// defined in this .cpp file.
QTEST_GUILESS_MAIN(ServerApiTest)
#include "tst_server_api.moc"
