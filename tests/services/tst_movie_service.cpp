/*
 * Tests MovieService's list requests against a local fixture server, checking how each endpoint's
 * response body becomes a list of ids or an error. Each test sets the JSON served for a path under
 * kBase, runs the service coroutine to completion through wait, and reads the server's last
 * request to check method, path and query. initTestCase isolates the environment in a temporary
 * directory and starts the server once. init clears its responses and points the service back at
 * it, since one test points it at a closed port.
 */
#include "fixture_server.h"
#include "services/movie_service.h"
#include "test_env.h"

#include <QTcpServer>
#include <QTest>

namespace {
const QString kBase = QStringLiteral("/api/php/Api.php/");

// Blocks until the coroutine finishes, letting the network reply arrive meanwhile.
template <typename T>
T wait(QCoro::Task<T> task) {
    return QCoro::waitFor(std::move(task));
}

// Empty for a failed result, so failure and an empty list look alike here; outcome tells them
// apart.
QList<qint64> idsOf(const Result<QList<Movie>>& result) {
    QList<qint64> ids;
    if (result)
        for (const Movie& m : result.value()) ids << m.id;
    return ids;
}

// "ok:1,2" for a list, "error:<text>" for a failure: one column for both outcomes.
QString outcome(const Result<QList<Movie>>& result) {
    if (!result) return QStringLiteral("error:") + result.error().text;
    QStringList ids;
    for (qint64 id : idsOf(result)) ids << QString::number(id);
    return QStringLiteral("ok:") + ids.join(u',');
}

// Ids given as a number and as text: both read, giving 1 and 2.
const QByteArray kTwo = R"([{"id":1,"title":"Kirikou","type":"Film"},{"id":"2","title":"Kin"}])";
// The second title is a number, which makes that movie unreadable.
const QByteArray kNumberTitle = R"([{"id":1,"title":"Kirikou"},{"id":2,"title":1960}])";
}  // namespace

class TestMovieService : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    FixtureServer m_server;
    MovieService m_service;

    // Takes a free port from the system and closes it, so requests to it are refused and fail in
    // transport.
    void pointAtClosedPort() {
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost, 0));
        const quint16 port = probe.serverPort();
        probe.close();
        TestEnv::pointAt(QStringLiteral("127.0.0.1:%1").arg(port));
    }

private Q_SLOTS:
    void initTestCase() {
        TestEnv::isolate(m_dir);
        QVERIFY(m_server.start());
    }
    void init() {
        m_server.clear();
        TestEnv::pointAt(m_server.host());
    }

    void allMovies_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("expected");
        // The full catalogue reads a bare array.
        QTest::newRow("array of objects") << kTwo << "ok:1,2";
        QTest::newRow("empty array") << QByteArray("[]") << "ok:";
        QTest::newRow("error text")
            << QByteArray(R"({"error":"Base indisponible"})") << "error:Base indisponible";
        // A non-text error still fails, shown as its text: 503 gives "503".
        QTest::newRow("error of another kind") << QByteArray(R"({"error":503})") << "error:503";
        // A null error, an object without an array, or a body that is not JSON gives an empty
        // list, not a failure.
        QTest::newRow("null error") << QByteArray(R"({"error":null})") << "ok:";
        QTest::newRow("message only") << QByteArray(R"({"message":[{"id":1}]})") << "ok:";
        QTest::newRow("no JSON") << QByteArray("<html>Maintenance</html>") << "ok:";
        // One unreadable element fails the whole list with the service's unreadable message; it is
        // not just skipped.
        QTest::newRow("a title that is a number")
            << kNumberTitle << "error:" + MovieService::unreadableMessage();
        QTest::newRow("an element that is not an object")
            << QByteArray(R"([{"id":1},"Kin"])") << "error:" + MovieService::unreadableMessage();
    }
    void allMovies() {
        QFETCH(QByteArray, body);
        QFETCH(QString, expected);
        m_server.setJson(kBase + "getAllMovies", body);
        QCOMPARE(outcome(wait(m_service.getAllMovies())), expected);
        const auto request = m_server.lastRequest();
        QCOMPARE(request.method, QByteArray("GET"));
        // The catalogue request sends no query.
        QVERIFY(request.query.isEmpty());
    }

    void freeMovies_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("expected");
        // The free list is read only from a "message" array. A bare array, a non-array message, an
        // error or an unreadable element all give an empty list.
        QTest::newRow("message array") << QByteArray(R"({"message":)" + kTwo + "}") << "ok:1,2";
        QTest::newRow("bare array") << kTwo << "ok:";
        QTest::newRow("message not an array") << QByteArray(R"({"message":"aucun"})") << "ok:";
        QTest::newRow("error") << QByteArray(R"({"error":"Base indisponible"})") << "ok:";
        QTest::newRow("a title that is a number")
            << QByteArray(R"({"message":)" + kNumberTitle + "}") << "ok:";
    }
    void freeMovies() {
        QFETCH(QByteArray, body);
        QFETCH(QString, expected);
        m_server.setJson(kBase + "getFreeMovies", body);
        QCOMPARE(outcome(wait(m_service.getFreeMovies())), expected);
        QCOMPARE(m_server.lastRequest().method, QByteArray("GET"));
    }

    void listsAskTheirOwnEndpoint() {
        m_server.setJson(kBase + "getMoviesForRental", R"([{"id":3}])");
        m_server.setJson(kBase + "getMoviesForSubscription", R"([{"id":4},{"id":5}])");
        QCOMPARE(outcome(wait(m_service.getRentalMovies())), QStringLiteral("ok:3"));
        QCOMPARE(m_server.lastRequest().path, kBase + "getMoviesForRental");
        QCOMPARE(outcome(wait(m_service.getSubscriptionMovies())), QStringLiteral("ok:4,5"));
        QCOMPARE(m_server.lastRequest().path, kBase + "getMoviesForSubscription");

        // Rental and subscription read bare arrays, but a message wrapper or an unreadable element
        // gives an empty list instead of an error.
        m_server.setJson(kBase + "getMoviesForRental", R"({"message":[{"id":3}]})");
        QCOMPARE(outcome(wait(m_service.getRentalMovies())), QStringLiteral("ok:"));
        m_server.setJson(kBase + "getMoviesForSubscription", kNumberTitle);
        QCOMPARE(outcome(wait(m_service.getSubscriptionMovies())), QStringLiteral("ok:"));
    }

    void rentedMoviesAskForTheUser() {
        m_server.setJson(kBase + "getRentedMoviesByUser", R"([{"id":"8","forfait":"location"}])");
        QCOMPARE(outcome(wait(m_service.getRentedMoviesByUser(42))), QStringLiteral("ok:8"));
        const auto request = m_server.lastRequest();
        QCOMPARE(request.method, QByteArray("GET"));
        QCOMPARE(request.path, kBase + "getRentedMoviesByUser");
        // The user id goes in the query as id, and the body stays empty.
        QCOMPARE(request.query.toString(), QStringLiteral("id=42"));
        QVERIFY(request.body.isEmpty());

        // An error from the server becomes an empty list.
        m_server.setJson(kBase + "getRentedMoviesByUser", R"({"error":"Compte inconnu"})");
        QCOMPARE(outcome(wait(m_service.getRentedMoviesByUser(42))), QStringLiteral("ok:"));
    }

    void onlyTheFullCatalogueReportsTransportFailures() {
        pointAtClosedPort();
        // With the port closed, only getAllMovies fails, marked as a transport error; the other
        // lists come back empty.
        const auto all = wait(m_service.getAllMovies());
        QVERIFY(!all);
        QVERIFY(all.error().isTransport());
        QCOMPARE(outcome(wait(m_service.getFreeMovies())), QStringLiteral("ok:"));
        QCOMPARE(outcome(wait(m_service.getRentalMovies())), QStringLiteral("ok:"));
        QCOMPARE(outcome(wait(m_service.getSubscriptionMovies())), QStringLiteral("ok:"));
        QCOMPARE(outcome(wait(m_service.getRentedMoviesByUser(42))), QStringLiteral("ok:"));
    }
};

QTEST_GUILESS_MAIN(TestMovieService)
#include "tst_movie_service.moc"
