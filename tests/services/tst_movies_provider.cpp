/*
 * Checks the movie providers against canned replies from a loopback fixture server. Before each
 * test the shared ProviderContainer is reset and the server's replies and request log are cleared,
 * so every test starts with fresh holders and zero recorded requests. A holder is read to start
 * its fetch, then settled by polling its loading and refreshing state. The tests then compare the
 * ids held, the error text and the number of requests that reached each API path.
 */
#include "core/state/provider_container.h"
#include "fixture_server.h"
#include "providers/movies_provider.h"
#include "test_env.h"

#include <QTest>

namespace {
// Every endpoint path is this prefix plus a word; setJson and requestsTo both match on the full
// joined path.
const QString kBase = QStringLiteral("/api/php/Api.php/");

// Collects ids in list order from the held Movie list; only meaningful after settle, once the
// holder has a value.
QList<qint64> idsIn(const Holder* holder) {
    QList<qint64> ids;
    for (const Movie& m : holder->valueAs<QList<Movie>>()) ids << m.id;
    return ids;
}
}  // namespace

class TestMoviesProvider : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    FixtureServer m_server;

    // Matches the decoded path only, never the query, so requests with id=42 and id=7 both count
    // toward getRentedMoviesByUser.
    qsizetype requestsTo(const QString& word) const {
        return std::count_if(m_server.requests().cbegin(), m_server.requests().cend(),
                             [&](const auto& r) { return r.path == kBase + word; });
    }
    // Waits on the holder's own state rather than Holder::settled(), which hands back the
    // held value by moving it out of the holder.
    static void settle(Holder* holder) {
        // The read starts a fetch when none has run yet; QTRY_VERIFY then spins the event loop
        // until both flags drop, or fails on timeout.
        holder->read();
        QTRY_VERIFY(!holder->loading() && !holder->refreshing());
    }

private Q_SLOTS:
    // Runs once for the whole class; if the server cannot listen, every test fails here.
    void initTestCase() { QVERIFY(TestEnv::serveFrom(m_server, m_dir)); }
    void init() {
        // Without the reset, holders and their cached lists from an earlier test would be reused
        // and no request would be made.
        ProviderContainer::instance().reset();
        // Drops replies too, so any path a test does not set answers 404.
        m_server.clear();
    }

    void holdersHoldTheListsAndRefetchWhenInvalidated() {
        m_server.setJson(kBase + "getAllMovies", R"([{"id":1},{"id":2}])");
        m_server.setJson(kBase + "getMoviesForSubscription", R"([{"id":3}])");
        Holder* all = allMoviesProvider();
        QCOMPARE(allMoviesProvider(), all);
        QCOMPARE(requestsTo("getAllMovies"), 0);  // nothing is fetched before a read
        all->read();
        // Right after the first read the request is in flight.
        QVERIFY(all->loading());
        settle(all);
        QCOMPARE(idsIn(all), (QList<qint64>{1, 2}));
        QCOMPARE(all->value().metaType(), QMetaType::fromType<QList<Movie>>());

        // A second read of a settled holder does not refetch, which the count of 1 below confirms.
        all->read();
        subscriptionMoviesProvider()->read();
        settle(subscriptionMoviesProvider());
        QCOMPARE(requestsTo("getAllMovies"), 1);
        QCOMPARE(idsIn(subscriptionMoviesProvider()), QList<qint64>{3});

        // The reply changes before the invalidate, so the refetch returns the new list.
        m_server.setJson(kBase + "getAllMovies", R"([{"id":9}])");
        all->invalidate();
        QVERIFY(all->refreshing());
        QCOMPARE(idsIn(all), (QList<qint64>{1, 2}));  // the previous list stays meanwhile
        settle(all);
        QCOMPARE(requestsTo("getAllMovies"), 2);
        // Invalidating one holder leaves the subscription holder's single fetch untouched.
        QCOMPARE(requestsTo("getMoviesForSubscription"), 1);
        QCOMPARE(idsIn(all), QList<qint64>{9});
    }

    void fullCatalogueFailureIsTheHoldersError() {
        m_server.setJson(kBase + "getAllMovies", R"({"error":"Base indisponible"})");
        m_server.setJson(kBase + "getFreeMovies", R"({"error":"Base indisponible"})");
        Holder* all = allMoviesProvider();
        // No explicit read is needed, because settle itself reads.
        settle(all);
        QVERIFY(all->hasError());
        QCOMPARE(all->errorText(), QStringLiteral("Exception: Base indisponible"));
        settle(freeMoviesProvider());
        QVERIFY(freeMoviesProvider()->hasValue());
        QCOMPARE(idsIn(freeMoviesProvider()), QList<qint64>{});
    }

    void rentedMoviesKeepOneHolderPerUser() {
        m_server.setJson(kBase + "getRentedMoviesByUser", R"([{"id":5}])");
        HolderFamily* rented = rentedMoviesProvider();
        // The family is keyed by a qint64 in a QVariant, and the key travels as the id query
        // parameter.
        Holder* first = rented->at(QVariant::fromValue<qint64>(42));
        settle(first);
        QCOMPARE(idsIn(first), QList<qint64>{5});
        QCOMPARE(m_server.lastRequest().query.toString(), QStringLiteral("id=42"));
        // The same key gives back the same holder without a second request.
        QCOMPARE(rented->at(QVariant::fromValue<qint64>(42)), first);
        QCOMPARE(requestsTo("getRentedMoviesByUser"), 1);

        Holder* other = rented->at(QVariant::fromValue<qint64>(7));
        settle(other);
        QVERIFY(other != first);
        QCOMPARE(m_server.lastRequest().query.toString(), QStringLiteral("id=7"));
        QCOMPARE(requestsTo("getRentedMoviesByUser"), 2);
    }
};

// Provides a core event loop without a GUI, which the sockets, timers and QTRY polling need.
QTEST_GUILESS_MAIN(TestMoviesProvider)
#include "tst_movies_provider.moc"
