/*
 * Drives the payment web site through a running ServerFixture: a GET of /src/index.php with a
 * query built by address() shows a summary page that carries a one-time token, and act() posts
 * that token with "payer" or "annuler". Each test then reads row counts straight from the database
 * to see what was or was not written. Qt Test runs the slots in declaration order against one
 * server, which is started in initTestCase, so state carries from test to test.
 * purchasesReachTheApi depends on the purchases made by eachPurchaseIsRecordedOnce, and each
 * purchase row in that test needs its target row to be absent at the start.
 */
#include <QJsonObject>
#include <QRegularExpression>
#include <QtTest>

#include <future>

#include "server_fixture.h"

// The payment web site: a page address shows the purchase, "Payer" records it once.
// Seeded data used here: title 7 is a rental at 1500, event 1 is upcoming at 5000 with
// ticket number 1 already sold, event 4 is past; awa (1) holds subscription 1 (CLASSIQUE).
class ServerPaymentTest : public QObject {
    Q_OBJECT

private:
    // Created once for the whole class and shared by every test, so rows written by one test are
    // still there for the next.
    std::unique_ptr<ServerFixture> m_server;

    // Builds the query string that the summary page reads. An empty optional argument leaves its
    // key present with no value, and consomme and restant are always sent empty. The last six
    // values go through one multi-argument arg(), which substitutes in a single pass, so a percent
    // escape inside a value such as 7%3Cscript%3E is left as written. Example:
    // address("newLocation", 2, "1500.0", {}, {}, {}, {}, "7") gives
    // endpoint=newLocation&id_compte=2&montant=1500.0&total=&formule=&id=&consomme=&restant=&id_event=&id_movie=7.
    static QString address(const QString& endpoint, int account, const QString& amount,
                           const QString& total = {}, const QString& formule = {},
                           const QString& id = {}, const QString& event = {},
                           const QString& movie = {}) {
        return QString(
                   "endpoint=%1&id_compte=%2&montant=%3&total=%4&formule=%5&id=%6&consomme=&"
                   "restant=&id_event=%7&id_movie=%8")
            .arg(endpoint)
            .arg(account)
            .arg(amount, total, formule, id, event, movie);
    }

    // Every summary request goes to the same entry script; only the query changes.
    httplib::Result page(const QString& query) const {
        return m_server->get("/src/index.php?" + query.toStdString());
    }

    static std::string tokenOf(const httplib::Result& result) {
        // The token is the value of the hidden jeton field and must be exactly 32 lowercase hex
        // digits. An empty Result is matched against an empty body, and when nothing matches,
        // captured(1) is empty, so an empty string means the page offered no token.
        const auto match = QRegularExpression(R"re(name="jeton" value="([0-9a-f]{32})")re")
                               .match(QString::fromStdString(result ? result->body : ""));
        return match.captured(1).toStdString();
    }

    httplib::Result act(const std::string& token, const char* action) const {
        // Submits the summary form the way its buttons do, with a fixed payment mode, so only the
        // token and the action vary between tests.
        return m_server->post(
            "/src/index.php",
            {{"jeton", token}, {"action", action}, {"mode_paiement", "Mobile Money"}});
    }

    qint64 intentions() const {
        // The refusal tests compare this count before and after, to show that a refused address
        // leaves no payment intention behind.
        return m_server->count("SELECT COUNT(*) FROM intentions_paiement");
    }

private Q_SLOTS:
    void initTestCase() {
        m_server = std::make_unique<ServerFixture>();
        // Stops the whole class here if the server did not start, showing the fixture's error text
        // instead of a string of connection failures.
        QVERIFY2(m_server->isRunning(), qPrintable(m_server->errorText()));
    }
    void cleanupTestCase() { m_server.reset(); }

    // Four purchases of different kinds, one per row, each checked by the same body.
    void eachPurchaseIsRecordedOnce_data() {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("recorded");  // counts what the purchase adds
        QTest::addColumn<QString>("shown");     // text of the summary page

        QTest::newRow("rental") << address("newLocation", 2, "1500.0", {}, {}, {}, {}, "7")
                                << "SELECT COUNT(*) FROM locations WHERE id_compte = 2 AND "
                                   "id_movie = 7"
                                << "Sous le baobab";
        // numero = 2 checks that the new ticket takes the number after the seeded ticket 1.
        QTest::newRow("ticket") << address("buyNewTicket", 2, "5000.0", {}, {}, {}, "1")
                                << "SELECT COUNT(*) FROM tickets WHERE id_compte = 2 AND "
                                   "id_event = 1 AND numero = 2"
                                << "5000 FCFA";
        QTest::newRow("subscription")
            << address("newSubscription", 2, "15000.0", "90", "PREMIUM")
            << "SELECT COUNT(*) FROM abonnements WHERE id_compte = 2 AND formule = 'PREMIUM' AND "
               "total = 90"
            << "Abonnement PREMIUM";
        // A plan change does not edit subscription 1: the join expects a new PREMIUM row for
        // account 1, with the old row 1 pointing at it through remplace_par.
        QTest::newRow("plan change")
            << address("updateSubscription", 1, "5000.0", "30", "PREMIUM", "1")
            << "SELECT COUNT(*) FROM abonnements a JOIN abonnements old ON old.remplace_par = "
               "a.id WHERE a.id_compte = 1 AND a.formule = 'PREMIUM' AND old.id = 1"
            << "Passage de CLASSIQUE à PREMIUM";
    }

    void eachPurchaseIsRecordedOnce() {
        QFETCH(QString, query);
        QFETCH(QString, recorded);
        QFETCH(QString, shown);
        // Held as a QByteArray so that constData() stays valid for all three counts below.
        const auto sql = recorded.toUtf8();
        // Payments are counted over the whole table, so the final check allows exactly one new row
        // whatever earlier tests wrote.
        const auto payments = m_server->count("SELECT COUNT(*) FROM paiements");
        // The purchase must not exist yet; otherwise the final count of 1 would prove nothing.
        QCOMPARE(m_server->count(sql.constData()), 0);

        const auto summary = page(query);
        QCOMPARE(summary->status, 200);
        const auto html = QString::fromStdString(summary->body);
        QVERIFY2(html.contains(shown), qPrintable(html));
        QVERIFY(html.contains(">Payer<") && html.contains(">Annuler<"));
        const auto token = tokenOf(summary);
        QVERIFY(!token.empty());
        QCOMPARE(m_server->count(sql.constData()), 0);  // showing the page buys nothing

        // A double click: several submissions of the same form at once.
        std::vector<std::future<httplib::Result>> clicks;
        // Three posts with the same token run at once on separate threads. Each must get the same
        // success redirect rather than an error, while the database gets a single purchase. The
        // lambda captures token by reference, which holds because every future is joined below,
        // before token goes out of scope.
        for (int i = 0; i < 3; ++i)
            clicks.push_back(std::async(std::launch::async, [&] { return act(token, "payer"); }));
        // get() waits for each submission in turn, so the checks start only after all three have
        // been sent.
        for (auto& click : clicks) {
            const auto result = click.get();
            QVERIFY(result);
            QCOMPARE(result->status, 303);
            QVERIFY(QString::fromStdString(result->get_header_value("Location"))
                        .endsWith("&statut=succes"));
        }
        // ... and a reload of the result page, and one more submission later.
        const auto location = act(token, "payer")->get_header_value("Location");
        // Opening the result page, and reloading it with the second get(), must not record
        // anything either.
        const auto result = m_server->get(location);
        QCOMPARE(result->status, 200);
        QVERIFY(QString::fromStdString(result->body).contains("Paiement réussi"));
        QVERIFY(m_server->get(location));

        // After four submissions and two page loads there is one purchase row and one payment row.
        QCOMPARE(m_server->count(sql.constData()), 1);
        QCOMPARE(m_server->count("SELECT COUNT(*) FROM paiements"), payments + 1);
    }

    // Account 1's plan is PREMIUM and account 2 has one rented title only because
    // eachPurchaseIsRecordedOnce ran first. The account number is passed both in the query and as
    // get()'s second argument.
    void purchasesReachTheApi() {
        const auto plan =
            jsonOf(m_server->get(ServerFixture::api("getSubscriptionPlansByUser") + "?id=1", "1"));
        QCOMPARE(plan.object().value("message").toString(), QString("PREMIUM"));
        const auto rented =
            jsonOf(m_server->get(ServerFixture::api("getRentedMoviesByUser") + "?id=2", "2"));
        // Counting "title" keys in the compact JSON counts the rented titles: one, from the rental
        // row.
        QCOMPARE(rented.toJson(QJsonDocument::Compact).count("\"title\""), 1);
        QVERIFY(rented.toJson().contains("Sous le baobab"));
    }

    void cancelRecordsNothing() {
        const auto before = m_server->count("SELECT COUNT(*) FROM paiements");
        // Title 8 at 3000.0 for account 1 is only ever shown in summaries and never paid, so its
        // rental count must still be 0 at the end.
        const auto token = tokenOf(page(address("newLocation", 1, "3000.0", {}, {}, {}, {}, "8")));
        QVERIFY(!token.empty());
        const auto cancelled = act(token, "annuler");
        QCOMPARE(cancelled->status, 303);
        const auto location = cancelled->get_header_value("Location");
        QVERIFY(QString::fromStdString(location).endsWith("&statut=annule"));
        QVERIFY(QString::fromStdString(m_server->get(location)->body).contains("Paiement annulé"));

        // A cancelled token cannot be reused: paying with it afterwards gets 409 and records
        // nothing.
        const auto payAfterCancel = act(token, "payer");
        QCOMPARE(payAfterCancel->status, 409);
        QCOMPARE(m_server->count("SELECT COUNT(*) FROM paiements"), before);
        QCOMPARE(m_server->count("SELECT COUNT(*) FROM locations WHERE id_movie = 8"), 0);
    }

    // Each row breaks one part of an otherwise valid address. Malformed values give 400, and
    // well-formed ids that match nothing give 404; for example, account 0 is 400 but account 999
    // is 404.
    void invalidAddressesAreRefused_data() {
        QTest::addColumn<QString>("query");
        QTest::addColumn<int>("status");
        const QString rent = "newLocation";
        QTest::newRow("no query") << "" << 400;
        // The endpoint carries markup so that the test body can also check it is not echoed into
        // the error page.
        QTest::newRow("unknown endpoint")
            << address("<script>alert(1)</script>", 1, "1500.0", {}, {}, {}, {}, "7") << 400;
        QTest::newRow("no user") << address(rent, 0, "1500.0", {}, {}, {}, {}, "7") << 400;
        QTest::newRow("unknown user") << address(rent, 999, "1500.0", {}, {}, {}, {}, "7") << 404;
        QTest::newRow("amount as text") << address(rent, 1, "abc", {}, {}, {}, {}, "7") << 400;
        QTest::newRow("negative amount") << address(rent, 1, "-1500", {}, {}, {}, {}, "7") << 400;
        QTest::newRow("amount in exponent form")
            << address(rent, 1, "1.5e3", {}, {}, {}, {}, "7") << 400;
        QTest::newRow("wrong price") << address(rent, 1, "100.0", {}, {}, {}, {}, "7") << 400;
        // Title 12 is found but is not offered for rent, so it is refused as a bad request and not
        // as not-found.
        QTest::newRow("title not for rent")
            << address(rent, 1, "2500.0", {}, {}, {}, {}, "12") << 400;
        QTest::newRow("title id with markup")
            << address(rent, 1, "1500.0", {}, {}, {}, {}, "7%3Cscript%3E") << 400;
        // The percent escapes make the id arrive as 7<script> and as 7 OR 1=1. Both must be
        // refused as malformed (400), not treated as an unknown title (404).
        QTest::newRow("title id with SQL")
            << address(rent, 1, "1500.0", {}, {}, {}, {}, "7%20OR%201=1") << 400;
        QTest::newRow("unknown title") << address(rent, 1, "1500.0", {}, {}, {}, {}, "999") << 404;
        QTest::newRow("past event") << address("buyNewTicket", 1, "2000.0", {}, {}, {}, "4") << 400;
        QTest::newRow("unknown event")
            << address("buyNewTicket", 1, "2000.0", {}, {}, {}, "999") << 404;
        QTest::newRow("unknown plan")
            << address("newSubscription", 1, "2500.0", "30", "GOLD") << 400;
        QTest::newRow("plan in small letters")
            << address("newSubscription", 1, "2500.0", "30", "classique") << 400;
        // 45 days is refused. 90 days of CLASSIQUE at 2500, the amount that pagesAreFrenchAndDark
        // has accepted for 30 days, is refused as the wrong amount.
        QTest::newRow("days not whole months")
            << address("newSubscription", 1, "2500.0", "45", "CLASSIQUE") << 400;
        QTest::newRow("amount not the plan's")
            << address("newSubscription", 1, "2500.0", "90", "CLASSIQUE") << 400;
        // Subscription 1 belongs to account 1, so a change asked for by account 2 is answered as
        // not found.
        QTest::newRow("change of another user's plan")
            << address("updateSubscription", 2, "5000.0", "30", "PREMIUM", "1") << 404;
    }

    // Every refusal must show the error page, echo no raw <script>, offer no token to pay with,
    // and leave the intention count unchanged.
    void invalidAddressesAreRefused() {
        QFETCH(QString, query);
        QFETCH(int, status);
        const auto before = intentions();
        const auto result = page(query);
        QVERIFY(result);
        QCOMPARE(result->status, status);
        const auto html = QString::fromStdString(result->body);
        QVERIFY(html.contains("Paiement impossible"));
        QVERIFY(!html.contains("<script>"));
        QVERIFY(tokenOf(result).empty());
        QCOMPARE(intentions(), before);
    }

    // A token that matches nothing gives 404 whatever its form. Only an unknown action with a live
    // token gives 400.
    void forgedSubmissionsAreRefused_data() {
        QTest::addColumn<QString>("token");
        QTest::addColumn<QString>("action");
        QTest::addColumn<int>("status");
        QTest::newRow("unknown token") << QString(32, 'a') << "payer" << 404;
        QTest::newRow("malformed token") << "' OR 1=1 --"
                                         << "payer" << 404;
        QTest::newRow("no token") << ""
                                  << "payer" << 404;
        QTest::newRow("unknown action") << "valid"
                                        << "rembourser" << 400;
    }

    void forgedSubmissionsAreRefused() {
        QFETCH(QString, token);
        QFETCH(QString, action);
        QFETCH(int, status);
        auto value = token.toStdString();
        // The "valid" row needs a real token, taken from a fresh summary, so that the unknown
        // action is the only fault in the submission.
        if (token == "valid")
            value = tokenOf(page(address("newLocation", 1, "3000.0", {}, {}, {}, {}, "8")));
        const auto before = m_server->count("SELECT COUNT(*) FROM paiements");
        const auto result = act(value, action.toUtf8().constData());
        QCOMPARE(result->status, status);
        QCOMPARE(m_server->count("SELECT COUNT(*) FROM paiements"), before);
    }

    // The summary page and the static terms page must both be served as HTML, be declared French,
    // and contain both colour codes.
    void pagesAreFrenchAndDark() {
        const auto summary = page(address("newSubscription", 2, "2500.0", "30", "CLASSIQUE"));
        const auto terms = m_server->get("/cgu.html");
        // Loops over pointers so that both Results pass through the same assertions.
        for (const auto* result : {&summary, &terms}) {
            QVERIFY(*result);
            QCOMPARE((*result)->status, 200);
            QVERIFY(QString::fromStdString((*result)->get_header_value("Content-Type"))
                        .startsWith("text/html"));
            const auto html = QString::fromStdString((*result)->body);
            QVERIFY(html.contains("<html lang=\"fr\">"));
            QVERIFY(html.contains("#141414") && html.contains("#E50914"));
        }
        QVERIFY(QString::fromStdString(terms->body).contains("Conditions générales d'utilisation"));
    }
};

// Runs the tests with a QCoreApplication only. The moc include after it is needed because the
// Q_OBJECT class is declared in this .cpp.
QTEST_GUILESS_MAIN(ServerPaymentTest)
#include "tst_server_payment.moc"
