/*
 * Drives the catalogue screen controllers and the home QML screen against fake movie holders,
 * checking rows, search filters, navigation and loading states. Each test registers holders in the
 * ProviderContainer singleton under provider names, builds a controller or screen with the test's
 * Router, and waits for the fetches to settle. init resets the container, the fake lists and their
 * fetch counts, and sends the router back to /home, so a route pushed by one test does not carry
 * into the next. The router is handed to AppContext once, so screens built through a QML engine
 * navigate through it too.
 */
#include "app/app_context.h"
#include "core/navigation/router.h"
#include "core/state/provider_container.h"
#include "models/movie.h"
#include "screens/home/home_controller.h"
#include "screens/series/series_episodes_controller.h"
#include "screens/series/series_seasons_controller.h"
#include "screens/streaming/catalogue_list_controller.h"

#include <QtQml/qqmlextensionplugin.h>
#include <QCoroSignal>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

// Links the statically built QML module in, so HomeScreen.qml and its types resolve from the
// resource path.
Q_IMPORT_QML_PLUGIN(OrvantaPlugin)

namespace {
// A film whose poster is named after its id, free and in Drame unless told otherwise.
Movie film(qint64 id, const QString& title, const QString& forfait = QStringLiteral("Gratuit"),
           const QString& categorie = QStringLiteral("Drame")) {
    return Movie(id, title, QStringLiteral("Film"), {}, {}, {}, {}, categorie, 0, forfait, {}, {},
                 QStringLiteral("p%1.jpg").arg(id));
}
// Season and number stay text, as they do in JSON, so tests can give forms like "01", "x" or an
// empty number.
Movie episode(qint64 id, const QString& title, const QString& season, const QString& number,
              const QString& synopsis = {}) {
    return Movie(id, title, QStringLiteral("Série"), season, number, {}, synopsis,
                 QStringLiteral("Drame"), 0, QStringLiteral("CLASSIQUE"), {}, {}, {});
}

// Settles with the list, wrapped in a QVariant, without waiting on anything.
QCoro::Task<Result<QVariant>> settledWith(QList<Movie> movies) {
    co_return QVariant::fromValue(movies);
}
// Settles with an ApiError message, so a screen shows its failure state.
QCoro::Task<Result<QVariant>> failing() {
    co_return ApiError::message(QStringLiteral("Panne"));
}

// A holder whose fetch answers with the given list at once, counting its fetches.
struct FakeHolder {
    QList<Movie> movies;
    int fetches = 0;
    // The lambda captures this, so the FakeHolder must outlive the Holder. movies is read at each
    // fetch, so edits made after install reach later fetches, and fetches counts every call.
    Holder* make() {
        return new Holder([this] {
            ++fetches;
            return settledWith(movies);
        });
    }
};

// A holder that stays in its first load.
class Pending : public QObject {
    Q_OBJECT
public:
    // Suspends on never, which nothing emits, so the first load stays pending while the test
    // inspects the loading view.
    static QCoro::Task<Result<QVariant>> wait(Pending* p) {
        co_await qCoro(p, &Pending::never);
        co_return QVariant();
    }
Q_SIGNALS:
    void never();
};

// Depth-first search for the first object of type T with the given objectName, or nullptr. Quick
// items are also searched through their visual children, which need not be their QObject children.
template <typename T = QQuickItem>
T* find(QObject* root, const QString& name) {
    if (auto* self = qobject_cast<T*>(root); self && root->objectName() == name) return self;
    QObjectList children = root->children();
    if (auto* item = qobject_cast<QQuickItem*>(root)) {
        for (QQuickItem* child : item->childItems()) {
            // A child that is both a QObject child and a visual child is visited only once.
            if (!children.contains(child)) children.append(child);
        }
    }
    for (QObject* child : children) {
        if (T* found = find<T>(child, name)) return found;
    }
    return nullptr;
}

// Finds the "title" role by name, so it works with any list model that exposes that role.
QStringList titles(const QAbstractItemModel& model) {
    QStringList out;
    const int role = model.roleNames().key("title");
    for (int i = 0; i < model.rowCount(); ++i)
        out << model.data(model.index(i, 0), role).toString();
    return out;
}
}  // namespace

class TestCatalogueScreens : public QObject {
    Q_OBJECT
    FakeHolder m_all, m_free, m_rental, m_subscription;
    Router m_router;

    // Replaces the named provider's holder with one answering from fake.
    void install(const QString& name, FakeHolder& fake) {
        ProviderContainer::instance().overrideHolder(name, fake.make());
    }

private Q_SLOTS:
    // The style must be chosen before any QML is loaded.
    void initTestCase() {
        QQuickStyle::setStyle(QStringLiteral("Material"));
        AppContext::setRouter(&m_router);
    }

    void init() {
        ProviderContainer::instance().reset();
        // Assigning {} clears both the list and the fetch count.
        for (FakeHolder* f : {&m_all, &m_free, &m_rental, &m_subscription}) *f = {};
        m_router.go(QStringLiteral("/home"));
    }

    void homeRowsAndFeatured() {
        // Twenty films plus one episode in the rental list.
        for (int i = 1; i <= 20; ++i) m_rental.movies << film(i, QStringLiteral("Film %1").arg(i));
        m_rental.movies << episode(30, QStringLiteral("Saga"), "1", "1");
        m_all.movies = {film(1, "A"), episode(2, "S", "1", "1"), film(3, "B")};
        m_subscription.movies = {episode(5, "S", "2", "10"), episode(6, "S", "2", "9"),
                                 film(7, "F")};
        install(QStringLiteral("allMoviesProvider"), m_all);
        install(QStringLiteral("rentalMoviesProvider"), m_rental);
        install(QStringLiteral("subscriptionMoviesProvider"), m_subscription);
        install(QStringLiteral("freeMoviesProvider"), m_free);

        HomeController home(&m_router, nullptr);
        QTRY_COMPARE(home.featured()->rowCount(), 3);  // fewer than five: all, unfolded
        QCOMPARE(home.rentalRow()->rowCount(), 15);    // 15 films leave no room for the series
        // The streaming row groups a series' episodes: the two episodes of S give a single entry,
        // after the film F.
        QCOMPARE(titles(*home.streamingRow()), (QStringList{"F", "S"}));
        const auto series = home.streamingRow()->get(1);
        QCOMPARE(series.value("location").toString(), QStringLiteral("/series-seasons"));
        // The series entry points at /series-seasons and carries episode 5, the first of S in the
        // list, as its representative.
        QCOMPARE(series.value("argument").toMap().value("representative").value<Movie>().id, 5);
        // An empty free list gives an empty row rather than an error.
        QCOMPARE(home.freeRow()->rowCount(), 0);

        // Opening a series entry pushes the seasons screen; opening a featured film pushes its
        // details screen, with that Movie as argument.
        home.open(home.streamingRow(), 1);
        QCOMPARE(m_router.rootStack().last().screen, QStringLiteral("SeriesSeasonsScreen"));
        home.open(home.featured(), 0);
        QCOMPARE(m_router.rootStack().last().screen, QStringLiteral("MovieDetailsScreen"));
        QCOMPARE(m_router.rootStack().last().argument.value<Movie>().id, 1);
    }

    void homeRefreshAndRetry() {
        install(QStringLiteral("allMoviesProvider"), m_all);
        install(QStringLiteral("rentalMoviesProvider"), m_rental);
        install(QStringLiteral("subscriptionMoviesProvider"), m_subscription);
        install(QStringLiteral("freeMoviesProvider"), m_free);
        HomeController home(&m_router, nullptr);
        // QTRY waits for the fetch started by construction to settle.
        QTRY_COMPARE(m_all.fetches, 1);
        // After retry the full catalogue has been fetched twice and the three other lists three
        // times in all; refresh adds one and three more.
        home.retry();
        QCOMPARE(m_all.fetches, 2);
        QCOMPARE(m_free.fetches + m_rental.fetches + m_subscription.fetches, 3);
        home.refresh();
        QCOMPARE(m_all.fetches, 3);
        QCOMPARE(m_free.fetches + m_rental.fetches + m_subscription.fetches, 6);
    }

    void carouselPausesUnderAPushedTabPage() {
        m_all.movies = {film(1, "A"), film(2, "B")};
        install(QStringLiteral("allMoviesProvider"), m_all);
        HomeController home(&m_router, nullptr);
        QTRY_COMPARE(home.featured()->rowCount(), 2);
        // Counts the advance signals the carousel emits on each tick.
        QSignalSpy advanced(&home, &HomeController::advance);
        home.tick();
        QCOMPARE(advanced.count(), 1);
        m_router.push(QStringLiteral("/streaming"));  // inside the shell, over home
        // While a tab page covers home inside the shell, tick does not advance.
        home.tick();
        QCOMPARE(advanced.count(), 1);
        m_router.push(QStringLiteral("/free"));  // over the whole shell: not a reason to stop
        m_router.pop();
        m_router.pop();
        // After both pops home is back on top, and /login, like /free, covers the whole shell, so
        // tick advances again.
        m_router.push(QStringLiteral("/login"));
        home.tick();
        QCOMPARE(advanced.count(), 2);
    }

    void listsFilterOnOneSearchText() {
        // Two films and four episodes: "saga" and "Saga" are separate series, and "Saga" has
        // season texts "1", "01" and "2".
        m_subscription.movies = {film(1, "Kirikou", "CLASSIQUE", "Animation"),
                                 film(2, "Tilaï", "PREMIUM", "DRAME"),
                                 episode(3, "saga", "1", "1"),
                                 episode(4, "Saga", "1", "2"),
                                 episode(5, "Saga", "01", "1"),
                                 episode(6, "Saga", "2", "1")};
        install(QStringLiteral("subscriptionMoviesProvider"), m_subscription);
        CatalogueListController list(&m_router, nullptr);
        list.setKind(CatalogueListController::Kind::Streaming);
        QTRY_COMPARE(list.films()->rowCount(), 2);
        QCOMPARE(titles(*list.series()), (QStringList{"Saga", "saga"}));  // code-point order
        // The list counts distinct season texts, so "1" and "01" give Saga three seasons.
        QCOMPARE(list.series()->get(0).value("subtitle").toString(), QStringLiteral("3 saisons"));
        QCOMPARE(list.series()->get(1).value("subtitle").toString(), QStringLiteral("1 saison"));

        list.setSearch(QStringLiteral("drame"));  // genres count for the streaming lists
        QCOMPARE(titles(*list.films()), QStringList{"Tilaï"});
        // Genre matching ignores case: "drame" finds "DRAME" for Tilaï and the series' "Drame",
        // and hides the Animation film.
        QCOMPARE(list.series()->rowCount(), 2);
        list.setSearch(QString());
        QCOMPARE(list.films()->rowCount(), 2);

        QCOMPARE(list.title(), QStringLiteral("En streaming"));
        QCOMPARE(list.filmsEmptyText(), QStringLiteral("Aucun film disponible"));
        // At width 901 the grid gets six columns.
        QCOMPARE(list.gridMetrics(901).value("columns").toInt(), 6);
        // refresh fetches the subscription list again, two fetches with the first load.
        list.refresh();
        QCOMPARE(m_subscription.fetches, 2);
    }

    void freeListMatchesTitlesOnlyAndDoesNotRefresh() {
        m_free.movies = {film(1, "Kirikou", "Gratuit", "Animation"), episode(2, "Saga", "1", "1")};
        install(QStringLiteral("freeMoviesProvider"), m_free);
        CatalogueListController list(&m_router, nullptr);
        list.setKind(CatalogueListController::Kind::Free);
        QTRY_COMPARE(list.films()->rowCount(), 2);  // episodes too, each on its own card
        // The free list matches titles only, so a genre word hides everything.
        list.setSearch(QStringLiteral("animation"));
        QCOMPARE(list.films()->rowCount(), 0);
        QCOMPARE(list.filmsEmptyText(), QStringLiteral("Aucun film gratuit disponible"));
        QVERIFY(!list.tabbed());
        // This list has no tabs and refresh does not fetch again.
        list.refresh();
        QCOMPARE(m_free.fetches, 1);
        // Row height depends on the kind: at width 700, 210 for the free list and 220 for the
        // rental catalogue.
        QCOMPARE(list.gridMetrics(700).value("rowHeight").toInt(), 210);
        list.setKind(CatalogueListController::Kind::RentalCatalog);
        QCOMPARE(list.gridMetrics(700).value("rowHeight").toInt(), 220);
    }

    void seriesScreensFollowTheirArgument() {
        // Season texts are "2", "1", "01" and "x", and episode 2 has an empty number.
        const QList<Movie> episodes = {episode(1, "Saga", "2", "1"), episode(2, "Saga", "1", ""),
                                       episode(3, "Saga", "01", "2", "Résumé"),
                                       episode(4, "Saga", "x", "1")};
        SeriesSeasonsController seasons(&m_router, nullptr);
        seasons.setArgument(QVariantMap{
            {"title", "Saga"},
            {"episodes", QVariant::fromValue(QVariantList{
                             QVariant::fromValue(episodes[0]), QVariant::fromValue(episodes[1]),
                             QVariant::fromValue(episodes[2]), QVariant::fromValue(episodes[3])})},
            {"representative", QVariant::fromValue(episodes[0])}});
        QCOMPARE(seasons.title(), QStringLiteral("Saga"));
        // "1" and "01" join here, so three seasons remain; the first row is labelled "Saison 0",
        // which can only come from "x".
        QCOMPARE(seasons.availableText(), QStringLiteral("3 saisons disponibles"));
        QCOMPARE(seasons.seasons()->get(0).value("label").toString(), QStringLiteral("Saison 0"));

        seasons.open(1);  // season 1: the episodes of "1" and "01", sorted
        QCOMPARE(m_router.rootStack().last().screen, QStringLiteral("SeriesEpisodesScreen"));
        const QVariantMap argument = m_router.rootStack().last().argument.toMap();
        // The pushed argument carries the season as a number.
        QCOMPARE(argument.value("season").toInt(), 1);

        SeriesEpisodesController list(&m_router, nullptr);
        // The episodes controller finds its argument through the router by page id, not by being
        // given it.
        list.setPageId(m_router.rootStack().last().id);
        QCOMPARE(list.headerTitle(), QStringLiteral("Saga — Saison 1"));
        // Season 1 holds episodes 2 and 3; row 1 is episode 3, with its synopsis, and opening it
        // pushes that Movie.
        QCOMPARE(list.countText(), QStringLiteral("2 épisodes"));
        QCOMPARE(list.episodes()->get(0).value("tag").toString(), QStringLiteral("Épisode 1"));
        QCOMPARE(list.episodes()->get(1).value("synopsis").toString(), QStringLiteral("Résumé"));
        list.open(1);
        QCOMPARE(m_router.rootStack().last().argument.value<Movie>().id, 3);
    }

    void homeRefreshesByPullAndByKeyboard() {
        m_all.movies = {film(1, "A")};
        m_free.movies = {film(2, "B")};
        // Every provider the home screen reads gets a fake, so the fetch counts below are exact.
        for (auto [name, fake] : {std::pair{"allMoviesProvider", &m_all},
                                  {"freeMoviesProvider", &m_free},
                                  {"rentalMoviesProvider", &m_rental},
                                  {"subscriptionMoviesProvider", &m_subscription}})
            install(QLatin1String(name), *fake);
        QQmlApplicationEngine engine;
        // The app context must be exposed to QML before the screen is created.
        AppContext::install(engine);
        QQmlComponent component(&engine,
                                QUrl(QStringLiteral("qrc:/Orvanta/screens/home/HomeScreen.qml")));
        QQuickWindow window;
        window.resize(1280, 800);
        // Declared last, the item is destroyed before the window and the engine.
        std::unique_ptr<QQuickItem> home(qobject_cast<QQuickItem*>(component.create()));
        QVERIFY2(home, qPrintable(component.errorString()));
        home->setParentItem(window.contentItem());
        home->setSize(QSizeF(1280, 800));
        window.show();
        window.requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(&window));  // shortcuts go to the active window
        // The body is built only once the full catalogue has loaded.
        QTRY_VERIFY(find(home.get(), "homeBody"));
        QCOMPARE(m_all.fetches, 1);

        // One key press gives one refresh: the count reaches two and is still two 200 ms later,
        // and the free list is fetched again with it.
        QTest::keyClick(&window, Qt::Key_F5);
        QTRY_COMPARE(m_all.fetches, 2);
        QTest::qWait(200);
        QCOMPARE(m_all.fetches, 2);
        QCOMPARE(m_free.fetches, 2);

        // A drag of the body past its top, let go: one refresh.
        const QPoint from(640, 300);
        QTest::mousePress(&window, Qt::LeftButton, {}, from);
        // From y 310 to 700 in 15-pixel steps, 16 ms apart, so the moves read as a continuous
        // drag.
        for (int y = 310; y <= 700; y += 15) QTest::mouseMove(&window, QPoint(640, y), 16);
        QTest::mouseRelease(&window, Qt::LeftButton, {}, QPoint(640, 700), 16);
        QTRY_COMPARE(m_all.fetches, 3);
        // A pull refreshes every list, the subscription fake included.
        QCOMPARE(m_subscription.fetches, 3);

        // A short drag is only a scroll.
        QTest::mousePress(&window, Qt::LeftButton, {}, from);
        // Only 30 pixels, 310 to 340: too short to count as a pull.
        for (int y = 310; y <= 340; y += 10) QTest::mouseMove(&window, QPoint(640, y), 16);
        QTest::mouseRelease(&window, Qt::LeftButton, {}, QPoint(640, 340), 16);
        QTest::qWait(100);
        QCOMPARE(m_all.fetches, 3);
    }

    void homeScreenShowsItsStates() {
        QQmlApplicationEngine engine;
        AppContext::install(engine);
        QQmlComponent component(&engine,
                                QUrl(QStringLiteral("qrc:/Orvanta/screens/home/HomeScreen.qml")));

        // Kept on the heap and deleted at the end, after every screen waiting on it is gone.
        auto* pending = new Pending;
        ProviderContainer::instance().overrideHolder(
            QStringLiteral("allMoviesProvider"),
            new Holder([pending] { return Pending::wait(pending); }));
        // The first screen meets a load that never ends.
        std::unique_ptr<QObject> loading(component.create());
        QVERIFY2(loading, qPrintable(component.errorString()));
        QVERIFY(find(loading.get(), "loadingView")->isVisible());
        QVERIFY(!find(loading.get(), "homeBody"));  // not even built while loading
        loading.reset();

        ProviderContainer::instance().reset();
        ProviderContainer::instance().overrideHolder(QStringLiteral("allMoviesProvider"),
                                                     new Holder([] { return failing(); }));
        std::unique_ptr<QObject> failed(component.create());
        QTRY_VERIFY(find(failed.get(), "errorView")->isVisible());
        QVERIFY(find(failed.get(), "retryButton")->isVisible());
        failed.reset();

        ProviderContainer::instance().reset();
        m_all.movies = {film(1, "A")};
        m_free.movies = {film(2, "Gratuit 1")};
        install(QStringLiteral("allMoviesProvider"), m_all);
        install(QStringLiteral("freeMoviesProvider"), m_free);
        std::unique_ptr<QObject> shown(component.create());
        QTRY_VERIFY(find(shown.get(), "homeBody")->isVisible());
        QVERIFY(find(shown.get(), "carousel")->isVisible());
        // Rows are found by "row:" plus their heading; the free row has a film, so it shows.
        QVERIFY(find(shown.get(), "row:Essai gratuit")->isVisible());
        QVERIFY(!find(shown.get(), "row:En location")->isVisible());  // empty row: no section
        // Deleted only now, once every screen it could block has been destroyed.
        delete pending;
    }
};

// A full application object is needed here, since the QML tests create windows.
QTEST_MAIN(TestCatalogueScreens)
#include "tst_catalogue_screens.moc"
