#pragma once

#include "core/navigation/router.h"
#include "core/state/holder.h"

#include <QtQml/qqml.h>

// Core types stay free of QML; these declarations let QML know them by name.
struct RouterForeign {
    Q_GADGET
    QML_FOREIGN(Router)
    QML_NAMED_ELEMENT(Router)
    QML_SINGLETON

public:
    // The one router of the engine's process (tests may install their own first).
    static Router* create(QQmlEngine*, QJSEngine*);
};

struct HolderForeign {
    Q_GADGET
    QML_FOREIGN(Holder)
    QML_NAMED_ELEMENT(Holder)
    QML_UNCREATABLE("Holders come from providers.")
};
