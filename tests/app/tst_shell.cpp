/*
 * Drives the real Main.qml window end to end. initTestCase loads it once against a shared Router,
 * a local fixture server and a temporary folder, and every later slot inspects or drives that same
 * window. The Router is pushed from C++, and the test watches the two StackViews named rootStack
 * and shellStack by reading their depth and the screenName of their top page. Qt Test runs the
 * slots in declaration order on this one window. So each slot that leaves home or resizes the
 * scaffold returns to the home page or to the full width before it ends.
 */
#include "app/app_context.h"
#include "app/main_scaffold_state.h"
#include "app/screen_registry.h"
#include "core/navigation/router.h"
#include "fixture_server.h"
#include "test_env.h"

#include <QtQml/qqmlextensionplugin.h>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

Q_IMPORT_QML_PLUGIN(OrvantaPlugin)

namespace {
// Searches QObject children and visual children: Repeater delegates are only the latter.
template <typename T = QQuickItem>
T* find(QObject* root, const char* name) {
    if (auto* self = qobject_cast<T*>(root); self && root->objectName() == QLatin1String(name))
        return self;
    QObjectList children = root->children();
    if (auto* item = qobject_cast<QQuickItem*>(root)) {
        for (QQuickItem* child : item->childItems()) {
            if (!children.contains(child)) children.append(child);
        }
    }
    if (auto* window = qobject_cast<QQuickWindow*>(root)) children.append(window->contentItem());
    for (QObject* child : children) {
        if (T* found = find<T>(child, name)) return found;
    }
    return nullptr;
}
int depth(QObject* stack) {
    // An object without a depth property gives an invalid QVariant, which reads as 0.
    return stack->property("depth").toInt();
}
QString topScreen(QObject* stack) {
    auto* top = stack->property("currentItem").value<QObject*>();
    // Gives an empty string when the stack has no current page, so comparisons fail instead of
    // dereferencing null.
    return top ? top->property("screenName").toString() : QString();
}
}  // namespace

class TestShell : public QObject {
    Q_OBJECT
    Router m_router;
    QTemporaryDir m_dir;
    FixtureServer m_server;  // the home tab reads the catalogue: answer it locally
    QQmlApplicationEngine* m_engine = nullptr;
    QQuickWindow* m_window = nullptr;

private Q_SLOTS:
    void initTestCase() {
        // The order matters. The fixture server must answer before the home tab loads. The style
        // must be chosen before the engine loads any Qt Quick Controls QML. The router and context
        // must be in place before Main.qml is loaded.
        QVERIFY(TestEnv::serveFrom(m_server, m_dir));
        QQuickStyle::setStyle(QStringLiteral("Material"));
        AppContext::setRouter(&m_router);
        m_engine = new QQmlApplicationEngine(this);
        AppContext::install(*m_engine);
        m_engine->load(QUrl(QStringLiteral("qrc:/Orvanta/app/qml/Main.qml")));
        QVERIFY(!m_engine->rootObjects().isEmpty());
        m_window = qobject_cast<QQuickWindow*>(m_engine->rootObjects().first());
        QVERIFY(m_window);
        m_window->resize(1280, 800);
        m_window->show();
        m_window->setProperty("interfaceStarted", true);
        // The shell appears after interfaceStarted is set, not within that call, so QTRY_VERIFY
        // polls for it.
        QTRY_VERIFY(find(m_window, "shellStack"));
    }

    void everyScreenCompiles() {
        // Compiles each registered screen on its own, so a QML error in a screen that navigation
        // never reaches still fails here, with the screen name and the engine's messages.
        for (const QString& screen : Screens::builtScreens()) {
            QQmlComponent component(m_engine, Screens::url(screen));
            QVERIFY2(component.isReady(),
                     qPrintable(screen + QStringLiteral(": ") + component.errorString()));
        }
    }

    void startsOnHomeInsideTheShell() {
        QCOMPARE(m_window->title(), QStringLiteral("ORVANTA"));
        QCOMPARE(m_window->minimumSize(), QSize(800, 600));
        auto* root = find(m_window, "rootStack");
        auto* shell = find(m_window, "shellStack");
        QCOMPARE(depth(root), 1);
        QCOMPARE(topScreen(root), QStringLiteral("MainScaffold"));
        QCOMPARE(depth(shell), 1);
        QCOMPARE(topScreen(shell), QStringLiteral("HomeScreen"));
        QVERIFY(find(m_window, "navigationRail")->isVisible());
        // At 1280 pixels wide the rail is used and the bottom bar is not created at all, not
        // merely hidden.
        QVERIFY(!find(m_window, "bottomBar"));
    }

    void railAndBarFollowTheWidth() {
        auto* scaffold = find(m_window, "navigationRail")->parentItem();
        while (scaffold && !scaffold->property("rail").isValid()) scaffold = scaffold->parentItem();
        QVERIFY(scaffold);
        auto* shell = find(m_window, "shellStack");
        const qreal full = scaffold->width();
        // 700 is the widest width that still gets the bottom bar, and 701 switches back to the
        // rail; MainScaffoldState::useRail checks the same threshold.
        scaffold->setWidth(700);
        QTRY_VERIFY(find(m_window, "bottomBar"));
        QVERIFY(find(m_window, "bottomBar")->isVisible());
        QTRY_VERIFY(!find(m_window, "navigationRail"));  // released, not just hidden
        // The shell stack is the same object after the switch, so the page history survives a
        // layout change.
        QCOMPARE(find(m_window, "shellStack"), shell);   // the page shown stays
        scaffold->setWidth(701);
        QTRY_VERIFY(find(m_window, "navigationRail"));
        QTRY_VERIFY(!find(m_window, "bottomBar"));
        // Restores the width so the later slots see the rail layout again.
        scaffold->setWidth(full);
    }

    void pushedPagesLandOnTheirStack() {
        auto* root = find(m_window, "rootStack");
        auto* shell = find(m_window, "shellStack");
        // /streaming is a shell route, so it stacks inside the shell and the root keeps only the
        // scaffold.
        m_router.push(QStringLiteral("/streaming"));
        QTRY_COMPARE(depth(shell), 2);
        QCOMPARE(topScreen(shell), QStringLiteral("StreamingScreen"));
        QCOMPARE(depth(root), 1);

        // /login is a root route, so it covers the whole scaffold instead.
        m_router.push(QStringLiteral("/login"));
        QTRY_COMPARE(depth(root), 2);
        QCOMPARE(topScreen(root), QStringLiteral("LoginScreen"));

        // Sign-in goes home: the covering page goes, the same shell stays.
        QObject* shellPage = root->property("currentItem").value<QObject*>();
        Q_UNUSED(shellPage);
        // go() resets both stacks: the root drops back to the scaffold and the shell to the home
        // tab, while the shell object itself is kept.
        m_router.go(QStringLiteral("/home"));
        QTRY_COMPARE(depth(root), 1);
        QCOMPARE(depth(shell), 1);
        QCOMPARE(topScreen(shell), QStringLiteral("HomeScreen"));
        QCOMPARE(find(m_window, "shellStack"), shell);
    }

    void pickingAnEntryClearsTheShell() {
        auto* shell = find(m_window, "shellStack");
        m_router.push(QStringLiteral("/streaming"));
        QTRY_COMPARE(depth(shell), 2);
        // navEntry2 is the third navigation entry. Picking it replaces the whole shell stack,
        // including the pushed streaming page, with its tab's screen.
        auto* entry = find(m_window, "navEntry2");
        QVERIFY(entry);
        QMetaObject::invokeMethod(entry, "clicked");
        QTRY_COMPARE(topScreen(shell), QStringLiteral("RentalScreen"));
        QCOMPARE(depth(shell), 1);
        // The empty name matches the first MainScaffoldState found, which has no objectName.
        QCOMPARE(find<MainScaffoldState>(m_window, "")->selectedIndex(), 2);
        // Returns to the home tab so the later slots start from it.
        QMetaObject::invokeMethod(find(m_window, "navEntry0"), "clicked");
        QTRY_COMPARE(topScreen(shell), QStringLiteral("HomeScreen"));
    }

    void notFoundAndMissingArgumentPages() {
        auto* root = find(m_window, "rootStack");
        // /upgrade matches no route, so a not-found page goes on the root stack and shows the
        // location that failed.
        m_router.push(QStringLiteral("/upgrade"));
        QTRY_COMPARE(topScreen(root), QStringLiteral("NotFoundScreen"));
        QCOMPARE(find<QObject>(m_window, "notFoundLocation")->property("text").toString(),
                 QStringLiteral("/upgrade"));
        m_router.pop();
        QTRY_COMPARE(depth(root), 1);

        // /player needs an argument and gets none, so the missing-argument page is shown instead
        // of the player.
        m_router.push(QStringLiteral("/player"));
        QTRY_COMPARE(topScreen(root), QStringLiteral("MissingArgumentScreen"));
        QVERIFY(find(m_window, "missingArgumentMessage")->isVisible());
        m_router.pop();
        QTRY_COMPARE(depth(root), 1);
    }

    void errorViewOffersRetryOnlyWhenAsked() {
        QQmlComponent component(m_engine);
        // Builds ErrorView from inline QML with an empty URL; the Orvanta import is enough to
        // reach the type.
        component.setData("import Orvanta\nErrorView { width: 400; height: 300 }", QUrl());
        // create() hands the object to the caller, so the unique_ptr deletes the view when the
        // slot ends.
        std::unique_ptr<QObject> plain(component.create());
        QVERIFY2(plain, qPrintable(component.errorString()));
        QCOMPARE(find<QObject>(plain.get(), "errorMessage")->property("text").toString(),
                 QStringLiteral("Erreur de chargement"));
        // Without canRetry the retry button exists but stays hidden.
        QVERIFY(!find<QObject>(plain.get(), "retryButton")->property("visible").toBool());

        QQmlComponent retrying(m_engine);
        retrying.setData("import Orvanta\nErrorView { width: 400; height: 300; canRetry: true }",
                         QUrl());
        std::unique_ptr<QObject> withRetry(retrying.create());
        QVERIFY(withRetry);
        auto* button = find<QObject>(withRetry.get(), "retryButton");
        QVERIFY(button->property("visible").toBool());
        QCOMPARE(button->property("text").toString(), QStringLiteral("Réessayer"));
        // Clicking the button must emit the view's retry signal exactly once, and before
        // invokeMethod returns.
        QSignalSpy retried(withRetry.get(), SIGNAL(retry()));
        QMetaObject::invokeMethod(button, "clicked");
        QCOMPARE(retried.count(), 1);
    }
};

// QTEST_MAIN, unlike the GUI-less variant used elsewhere, creates a GUI application, which the
// window and engine need.
QTEST_MAIN(TestShell)
#include "tst_shell.moc"
