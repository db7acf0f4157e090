#pragma once

#include "core/navigation/router.h"

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointer>
#include <QVariantList>

// The tab shell's state: which entry is highlighted. It changes only when the user picks an
// entry; navigation by any other means leaves it where it is.
class MainScaffoldState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int selectedIndex READ selectedIndex NOTIFY selectedIndexChanged)
    Q_PROPERTY(QVariantList entries READ entries CONSTANT)
    Q_PROPERTY(Router* router READ router WRITE setRouter NOTIFY routerChanged)

public:
    static constexpr int kRailMinimumWidth = 701;  // above 700: rail; 700 and below: bottom bar

    using QObject::QObject;

    int selectedIndex() const { return m_selectedIndex; }
    static QVariantList entries();
    Router* router() const { return m_router; }
    void setRouter(Router* router);

    // Picking an entry always goes to its location, even the one already selected, which
    // clears the pages pushed inside the shell.
    Q_INVOKABLE void pick(int index);
    Q_INVOKABLE static bool useRail(qreal width) { return width >= kRailMinimumWidth; }

Q_SIGNALS:
    void selectedIndexChanged();
    void routerChanged();

private:
    int m_selectedIndex = 0;
    QPointer<Router> m_router;
};
