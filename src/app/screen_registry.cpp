/*
 * Maps the screen names the router uses to QML files under the application's resource prefix, and
 * falls back to a placeholder page for any name not in the table.
 */
#include "screen_registry.h"

#include <QHash>

namespace {
const QHash<QString, QString>& files() {
    // Built once on first use and shared by url, isBuilt and builtScreens. A router screen such as
    // ProfileScreen is absent, so url gives the placeholder file and isBuilt returns false.
    static const QHash<QString, QString> table = {
        {QStringLiteral("MainScaffold"), QStringLiteral("app/qml/MainScaffold.qml")},
        {QStringLiteral("NotFoundScreen"), QStringLiteral("app/qml/NotFoundScreen.qml")},
        {QStringLiteral("MissingArgumentScreen"),
         QStringLiteral("app/qml/MissingArgumentScreen.qml")},
        {QStringLiteral("HomeScreen"), QStringLiteral("screens/home/HomeScreen.qml")},
        {QStringLiteral("StreamingScreen"),
         QStringLiteral("screens/streaming/StreamingScreen.qml")},
        {QStringLiteral("FreeScreen"), QStringLiteral("screens/free/FreeScreen.qml")},
        {QStringLiteral("RentalCatalogScreen"),
         QStringLiteral("screens/rental/RentalCatalogScreen.qml")},
        {QStringLiteral("SeriesSeasonsScreen"),
         QStringLiteral("screens/series/SeriesSeasonsScreen.qml")},
        {QStringLiteral("SeriesEpisodesScreen"),
         QStringLiteral("screens/series/SeriesEpisodesScreen.qml")},
    };
    return table;
}
}  // namespace

QUrl Screens::url(const QString& screen) {
    const QString file = files().value(screen, QStringLiteral("app/qml/PlaceholderScreen.qml"));
    return QUrl(QStringLiteral("qrc:/Orvanta/") + file);
}

bool Screens::isBuilt(const QString& screen) {
    return files().contains(screen);
}

QStringList Screens::builtScreens() {
    // The key order follows the hash, so callers should not rely on it.
    return files().keys();
}
