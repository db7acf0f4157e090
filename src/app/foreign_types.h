#pragma once

#include "core/navigation/router.h"
#include "core/state/holder.h"
#include "models/episode_list_model.h"
#include "models/movie_list_model.h"
#include "models/season_list_model.h"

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

struct MovieListModelForeign {
    Q_GADGET
    QML_FOREIGN(MovieListModel)
    QML_NAMED_ELEMENT(MovieListModel)
    QML_UNCREATABLE("Lists come from controllers.")
};

struct SeasonListModelForeign {
    Q_GADGET
    QML_FOREIGN(SeasonListModel)
    QML_NAMED_ELEMENT(SeasonListModel)
    QML_UNCREATABLE("Lists come from controllers.")
};

struct EpisodeListModelForeign {
    Q_GADGET
    QML_FOREIGN(EpisodeListModel)
    QML_NAMED_ELEMENT(EpisodeListModel)
    QML_UNCREATABLE("Lists come from controllers.")
};
