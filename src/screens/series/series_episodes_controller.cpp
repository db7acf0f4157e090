#include "series_episodes_controller.h"

#include "app/app_context.h"
#include "core/constants/api_constants.h"
#include "core/media/picture_cache.h"
#include "core/navigation/router.h"
#include "models/catalogue.h"
#include "screens/row_navigation.h"

SeriesEpisodesController::SeriesEpisodesController(QObject* parent)
    : SeriesEpisodesController(&AppContext::router(), parent) {}

SeriesEpisodesController::SeriesEpisodesController(Router* router, QObject* parent)
    : QObject(parent), m_router(router) {}

void SeriesEpisodesController::setPageId(int pageId) {
    m_pageId = pageId;
    if (m_router) setArgument(m_router->argumentOf(pageId));
}

void SeriesEpisodesController::setArgument(const QVariant& argument) {
    const QVariantMap map = argument.toMap();
    m_headerTitle = map.value(QStringLiteral("title")).toString() + QStringLiteral(" — Saison ") +
                    QString::number(map.value(QStringLiteral("season")).toInt());
    const Movie representative = map.value(QStringLiteral("representative")).value<Movie>();
    m_picture = PictureCache::sourceFor(ApiConstants::moviePictureUrl(representative.image));
    QList<Movie> episodes;
    for (const QVariant& value : map.value(QStringLiteral("episodes")).toList()) {
        if (value.canConvert<Movie>()) episodes.append(value.value<Movie>());
    }
    m_episodes.setEpisodes(episodes);
    Q_EMIT changed();
}

QString SeriesEpisodesController::countText() const {
    return Catalogue::episodeCountText(m_episodes.rowCount());
}

void SeriesEpisodesController::open(int row) {
    if (m_router) openRow(*m_router, &m_episodes, row);
}
