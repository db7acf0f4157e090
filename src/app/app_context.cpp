/*
 * Keeps the process-wide Router in a function-local QPointer and creates it on first use as a
 * child of the application object. Tests can install their own router with setRouter before QML
 * asks for one. RouterForeign::create gives QML that same router.
 */
#include "app_context.h"

#include "core/media/picture_provider.h"
#include "core/navigation/router.h"
#include "foreign_types.h"

#include <QCoreApplication>
#include <QPointer>
#include <QQmlEngine>

namespace {
QPointer<Router>& current() {
    static QPointer<Router> router;
    return router;
}
}  // namespace

Router& AppContext::router() {
    // A QPointer clears itself when the router is destroyed, so a deleted router is recreated on
    // the next call.
    if (!current()) current() = new Router(QCoreApplication::instance());
    return *current();
}

void AppContext::setRouter(Router* router) {
    current() = router;
}

void AppContext::install(QQmlEngine& engine) {
    // The Orvanta module is compiled into the program under qrc:/Orvanta.
    engine.addImportPath(QStringLiteral("qrc:/"));
    engine.addImageProvider(QLatin1String(PictureProvider::kName), new PictureProvider);
}

Router* RouterForeign::create(QQmlEngine*, QJSEngine*) {
    Router* router = &AppContext::router();
    // CppOwnership stops the QML engine from deleting the shared router when the engine goes away.
    QQmlEngine::setObjectOwnership(router, QQmlEngine::CppOwnership);
    return router;
}
