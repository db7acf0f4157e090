#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QStringList>
#include <QUrl>

// Which QML file builds each screen the router names. A screen not built yet shows a plain
// page bearing its name.
class Screens : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;
    Q_INVOKABLE static QUrl url(const QString& screen);
    Q_INVOKABLE static bool isBuilt(const QString& screen);
    static QStringList builtScreens();
};
