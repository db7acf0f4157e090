// The catalogue screens' controllers against the real reference backend: what the viewer
// gets on the home tab, in the streaming lists and in a series, from the demo catalogue.
#include "app/app_context.h"
#include "core/navigation/router.h"
#include "core/state/provider_container.h"
#include "models/movie.h"
#include "reference_backend.h"
#include "screens/home/home_controller.h"
#include "screens/series/series_seasons_controller.h"
#include "screens/streaming/catalogue_list_controller.h"
#include "test_env.h"

#include <QTest>

namespace {
// Reads one role, found by its QML role name through roleNames, as text from every row of column
// 0, so rows can be compared as plain string lists.
QStringList column(const QAbstractItemModel& model, const QByteArray& role) {
    QStringList out;
    const int key = model.roleNames().key(role);
    for (int i = 0; i < model.rowCount(); ++i) out << model.data(model.index(i, 0), key).toString();
    return out;
}
}  // namespace

class TestCatalogueEndToEnd : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    // One backend serves the whole class; it is started in initTestCase and the tests share its
    // demo catalogue.
    ReferenceBackend m_backend;
    Router m_router;

private Q_SLOTS:
    // Runs once, before the tests: it isolates settings in the temporary directory, starts the
    // backend (failing with its error text), points the app at it, and registers the router at
    // /home before any controller is built.
    void initTestCase() {
        TestEnv::isolate(m_dir);
        QString error;
        QVERIFY2(m_backend.start(&error), qPrintable(error));
        TestEnv::pointAt(m_backend.host());
        AppContext::setRouter(&m_router);
        m_router.go(QStringLiteral("/home"));
    }

    void homeShowsTheDemoCatalogue() {
        HomeController home(&m_router, nullptr);
        // The first catalogue load goes over the network, so it gets a long timeout; QTRY keeps
        // the event loop running while it polls.
        QTRY_VERIFY_WITH_TIMEOUT(home.catalogue()->hasValue(), 15000);
        QCOMPARE(home.featured()->rowCount(), 5);
        QTRY_VERIFY(home.rentalRow()->rowCount() > 0);
        QTRY_VERIFY(home.streamingRow()->rowCount() > 0);
        QTRY_VERIFY(home.freeRow()->rowCount() > 0);
        // Rentals carry their price line, and only they do.
        for (const QString& line : column(*home.rentalRow(), "priceLine"))
            QVERIFY2(line.contains(QStringLiteral(" FCFA · $")), qPrintable(line));
        // Free titles carry no price line.
        for (const QString& line : column(*home.freeRow(), "priceLine")) QVERIFY(line.isEmpty());
        // Films first, then each series folded into one entry, 15 entries at most.
        CatalogueListController streaming(&m_router, nullptr);
        // The streaming list is used here only to learn how many films the demo catalogue has.
        streaming.setKind(CatalogueListController::Kind::Streaming);
        const int films = streaming.films()->rowCount();
        const QStringList locations = column(*home.streamingRow(), "location");
        // The demo catalogue has two series: with 10 films the row holds 12 entries, 2 of them
        // series; with 14 films it holds 15, with 1 series; with 15 or more films there is no
        // series.
        QCOMPARE(locations.size(), std::min(15, films + 2));
        QCOMPARE(locations.count(QStringLiteral("/series-seasons")),
                 std::max(0, std::min(2, 15 - films)));
        // Every film entry, up to the cap, comes before any series entry and opens a movie page.
        for (int i = 0; i < std::min(films, 15); ++i)
            QVERIFY(locations[i].startsWith(QStringLiteral("/movie/")));
    }

    void streamingListsAndASeries() {
        CatalogueListController list(&m_router, nullptr);
        list.setKind(CatalogueListController::Kind::Streaming);
        QTRY_VERIFY_WITH_TIMEOUT(list.holder()->hasValue(), 15000);
        QVERIFY(list.films()->rowCount() > 0);
        // Series come sorted by title, each subtitle counting its seasons.
        QCOMPARE(column(*list.series(), "title"),
                 (QStringList{"Les Chroniques de Ouagadougou", "Saga Mandingue"}));
        QCOMPARE(column(*list.series(), "subtitle"), (QStringList{"2 saisons", "3 saisons"}));

        // Lower-case "mandingue" still matches, so the search ignores case.
        list.setSearch(QStringLiteral("mandingue"));
        QCOMPARE(column(*list.series(), "title"), QStringList{"Saga Mandingue"});

        // Opening a series pushes the seasons screen on the root stack; its controller finds the
        // series through that page's id.
        list.open(list.series(), 0);
        QCOMPARE(m_router.rootStack().last().screen, QStringLiteral("SeriesSeasonsScreen"));
        SeriesSeasonsController seasons(&m_router, nullptr);
        seasons.setPageId(m_router.rootStack().last().id);
        QCOMPARE(seasons.title(), QStringLiteral("Saga Mandingue"));
        QCOMPARE(seasons.availableText(), QStringLiteral("3 saisons disponibles"));
    }
};

QTEST_GUILESS_MAIN(TestCatalogueEndToEnd)
#include "tst_catalogue_e2e.moc"
