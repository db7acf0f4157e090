/*
 * Tests Router on its own, without QML. It covers route matching, the two page stacks kept for the
 * scaffold and for the shell, argument checks, and the not-found and missing-argument fallbacks.
 * It also covers how MainScaffoldState follows the router and drives it. Each slot builds its own
 * Router, from a custom table or the default one. It reads the stacks back as lists of screen
 * names through the screens helper.
 */
#include "app/main_scaffold_state.h"
#include "core/navigation/router.h"

#include <QSignalSpy>
#include <QTest>

// A record type local to this test; it stands in for the record types of the default table so that
// a record check can be met here.
struct TestRecord {
    int id = 0;
};
// Registration lets the record travel inside a QVariant.
Q_DECLARE_METATYPE(TestRecord)

namespace {
QStringList screens(const QList<Router::Page>& pages) {
    // Keeps only each page's screen name, which is what the stack assertions compare.
    QStringList names;
    for (const auto& page : pages) names << page.screen;
    return names;
}
}  // namespace

class TestRouter : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initialLocation_data() {
        QTest::addColumn<QString>("platform");
        QTest::addColumn<QString>("expected");
        // An empty or bare root location opens /home. Any other location, even a query alone, is
        // kept, with a leading slash added where it is missing.
        QTest::newRow("root") << "/"
                              << "/home";
        QTest::newRow("empty") << ""
                               << "/home";
        QTest::newRow("query kept") << "?a=1"
                                    << "/?a=1";
        QTest::newRow("deep link") << "/free"
                                   << "/free";
    }
    void initialLocation() {
        QFETCH(QString, platform);
        QFETCH(QString, expected);
        QCOMPARE(Router::initialLocation(platform), expected);
    }

    void matchingFollowsTableOrder() {
        const QList<Router::Route> table = {
            {"/movie/new", "First", Router::Stack::Root, {}},
            {"/movie/:id", "Second", Router::Stack::Root, {}},
        };
        Router router(table);
        // The first matching route wins, so /movie/new goes to First even though /movie/:id also
        // matches. A parameter takes exactly one non-empty segment, and any query is ignored.
        QCOMPARE(router.match("/movie/new")->screen, QStringLiteral("First"));
        QCOMPARE(router.match("/movie/42")->screen, QStringLiteral("Second"));
        QCOMPARE(router.match("/movie/42?x=1")->screen, QStringLiteral("Second"));
        // An empty id, an extra segment or the bare root matches nothing in this table.
        QVERIFY(!router.match("/movie/"));
        QVERIFY(!router.match("/movie/1/2"));
        QVERIFY(!router.match("/"));

        Router app;
        QCOMPARE(app.match("/movie/42")->screen, QStringLiteral("MovieDetailsScreen"));
        QCOMPARE(app.match("/event/7")->screen, QStringLiteral("EventDetailScreen"));
        // Tabs such as /home belong to the shell, while /login covers the shell on the root.
        QCOMPARE(app.match("/home")->stack, Router::Stack::Shell);
        QCOMPARE(app.match("/login")->stack, Router::Stack::Root);
    }

    void goReplacesEverything() {
        Router router;
        // go on a tab path leaves the root with only the scaffold and the shell with only that
        // tab.
        router.go("/home");
        QCOMPARE(screens(router.rootStack()), QStringList{"MainScaffold"});
        QCOMPARE(screens(router.shellStack()), QStringList{"HomeScreen"});

        // /streaming stacks in the shell, while /notifications goes on the root above the
        // scaffold.
        router.push("/streaming");
        router.push("/notifications");
        QCOMPARE(screens(router.shellStack()), (QStringList{"HomeScreen", "StreamingScreen"}));
        QCOMPARE(screens(router.rootStack()), (QStringList{"MainScaffold", "NotificationsScreen"}));

        QSignalSpy rootReset(&router, &Router::rootReset);
        // go discards the pushed pages of both stacks at once and signals the root reset a single
        // time.
        router.go("/rental");
        QCOMPARE(screens(router.rootStack()), QStringList{"MainScaffold"});
        QCOMPARE(screens(router.shellStack()), QStringList{"RentalScreen"});
        QCOMPARE(rootReset.count(), 1);
        QCOMPARE(router.currentLocation(), QStringLiteral("/rental"));
    }

    void pushGoesOnTheRightStack() {
        Router router;
        router.go("/home");
        QSignalSpy shellPushed(&router, &Router::shellPushed);
        QSignalSpy rootPushed(&router, &Router::rootPushed);

        router.push("/streaming");  // a tab path from inside the shell
        QCOMPARE(shellPushed.count(), 1);
        QCOMPARE(rootPushed.count(), 0);

        router.push("/login");  // covers the shell
        QCOMPARE(rootPushed.count(), 1);
        // A page on the root above the scaffold means the shell is no longer on top.
        QVERIFY(!router.shellOnTop());

        // pop takes from the root first while it holds more than the scaffold, and only then from
        // the shell.
        router.pop();
        QVERIFY(router.shellOnTop());
        QCOMPARE(screens(router.shellStack()), (QStringList{"HomeScreen", "StreamingScreen"}));
        router.pop();
        QCOMPARE(screens(router.shellStack()), QStringList{"HomeScreen"});
        // canPop is false once only the scaffold and one tab page remain.
        QVERIFY(!router.canPop());
        router.pop();  // nothing below the tab page: nothing happens
        QCOMPARE(screens(router.shellStack()), QStringList{"HomeScreen"});
    }

    void argumentsAreCheckedNotTheirPath() {
        QList<Router::Route> table = Router::defaultTable();
        // Every route that takes a record is switched to expect TestRecord, so the check can be
        // met with the local type.
        for (auto& route : table) {
            if (route.argument.kind == Router::ArgumentRule::Kind::Record)
                route.argument.recordType = "TestRecord";
        }
        Router router(table);
        router.go("/home");
        // The path's id is never read: the record is what the screen gets.
        router.push("/movie/42", QVariant::fromValue(TestRecord{7}));
        QCOMPARE(router.rootStack().last().screen, QStringLiteral("MovieDetailsScreen"));
        QCOMPARE(router.rootStack().last().argument.value<TestRecord>().id, 7);

        // A route that needs an argument and gets none goes to the missing-argument screen instead
        // of its own.
        router.push("/movie/42");
        QCOMPARE(router.rootStack().last().screen, Router::kMissingArgumentScreen);
        // Map arguments are checked by their content. An empty map, or one with only a title for
        // the trailer player, is refused, while a url alone is enough.
        router.push("/player", QVariantMap{});
        QCOMPARE(router.rootStack().last().screen, Router::kMissingArgumentScreen);
        router.push("/annonce-player", QVariantMap{{"title", "x"}});
        QCOMPARE(router.rootStack().last().screen, Router::kMissingArgumentScreen);
        router.push("/annonce-player", QVariantMap{{"url", "https://x/a.mp4"}});
        QCOMPARE(router.rootStack().last().screen, QStringLiteral("AnnoncePlayerScreen"));
        router.push(
            "/series-episodes",
            QVariantMap{{"title", "t"}, {"episodes", QVariantList{}}, {"representative", 1}});
        QCOMPARE(router.rootStack().last().screen, Router::kMissingArgumentScreen);
        // A screen that takes no argument ignores one.
        router.push("/free", QVariantMap{{"x", 1}});
        QVERIFY(!router.rootStack().last().argument.isValid());
    }

    void unknownPathShowsNotFoundAbove() {
        Router router;
        router.go("/home");
        // An unknown path pushed from the shell puts the not-found screen on the root, carrying
        // the path, and it can be popped back to the shell.
        router.push("/upgrade");
        QCOMPARE(router.rootStack().last().screen, Router::kNotFoundScreen);
        QCOMPARE(router.rootStack().last().argument.toString(), QStringLiteral("/upgrade"));
        QVERIFY(router.canPop());
        router.pop();
        QVERIFY(router.shellOnTop());

        // go to an unknown path replaces everything with the not-found screen alone, so there is
        // nothing to pop back to.
        router.go("/nowhere");
        QCOMPARE(screens(router.rootStack()), QStringList{Router::kNotFoundScreen});
        QVERIFY(!router.canPop());
    }

    void scaffoldSelection() {
        // The rail is used only for widths above 700.
        QVERIFY(!MainScaffoldState::useRail(700));
        QVERIFY(MainScaffoldState::useRail(701));
        QVERIFY(MainScaffoldState::useRail(800));

        Router router;
        router.go("/home");
        MainScaffoldState state;
        state.setRouter(&router);
        // Attached to a router showing /home, the state starts on the first entry.
        QCOMPARE(state.selectedIndex(), 0);
        const QVariantList entries = MainScaffoldState::entries();
        QCOMPARE(entries.size(), 4);
        QStringList labels;
        for (const QVariant& e : entries) labels << e.toMap().value("label").toString();
        QCOMPARE(labels, (QStringList{"Accueil", "Streaming", "Location", "Plus"}));

        // Navigation by other means leaves the selection alone.
        router.push("/free");
        // Only pick changes the selection; pushes and go leave it at its last value.
        router.go("/home");
        QCOMPARE(state.selectedIndex(), 0);

        router.push("/streaming");
        // Picking an entry replaces the shell with that entry's tab and drops the pushed pages.
        state.pick(2);
        QCOMPARE(state.selectedIndex(), 2);
        QCOMPARE(screens(router.shellStack()), QStringList{"RentalScreen"});

        router.push("/streaming");
        state.pick(2);  // the selected entry again still clears pushed pages
        QCOMPARE(screens(router.shellStack()), QStringList{"RentalScreen"});

        router.go("/home");  // after sign-in, for example
        // The index stays at 2 even though the shell now shows the home tab.
        QCOMPARE(state.selectedIndex(), 2);
    }
};

QTEST_GUILESS_MAIN(TestRouter)
#include "tst_router.moc"
