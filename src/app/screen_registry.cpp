#include "screen_registry.h"

#include <QHash>

namespace {
const QHash<QString, QString>& files() {
    static const QHash<QString, QString> table = {
        {QStringLiteral("MainScaffold"), QStringLiteral("app/qml/MainScaffold.qml")},
        {QStringLiteral("NotFoundScreen"), QStringLiteral("app/qml/NotFoundScreen.qml")},
        {QStringLiteral("MissingArgumentScreen"),
         QStringLiteral("app/qml/MissingArgumentScreen.qml")},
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
