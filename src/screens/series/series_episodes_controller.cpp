/*
 * Fills the episodes page from the map its route argument carries: the header title, the
 * representative episode's picture and the episode list. One changed signal then announces all of
 * them.
 */
#include "series_episodes_controller.h"

#include "app/app_context.h"
#include "core/constants/api_constants.h"
#include "core/media/picture_cache.h"
#include "models/catalogue.h"

SeriesEpisodesController::SeriesEpisodesController(QObject* parent)
    : SeriesEpisodesController(&AppContext::router(), parent) {}

SeriesEpisodesController::SeriesEpisodesController(Router* router, QObject* parent)
    : RoutePageController(router, parent) {}

void SeriesEpisodesController::setArgument(const QVariant& argument) {
    const QVariantMap map = argument.toMap();
    // A title "T" with season 2 gives "T — Saison 2"; a missing season reads as 0.
    m_headerTitle = map.value(QStringLiteral("title")).toString() + QStringLiteral(" — Saison ") +
                    QString::number(map.value(QStringLiteral("season")).toInt());
    const Movie representative = map.value(QStringLiteral("representative")).value<Movie>();
    m_picture = PictureCache::sourceFor(ApiConstants::moviePictureUrl(representative.image));
    m_episodes.setEpisodes(Movie::listFrom(map.value(QStringLiteral("episodes"))));
    Q_EMIT changed();
}

QString SeriesEpisodesController::countText() const {
    // Computed from the model at each read, so it follows setEpisodes without a stored field.
    return Catalogue::episodeCountText(m_episodes.rowCount());
}

void SeriesEpisodesController::open(int row) {
    openRowOf(&m_episodes, row);
}
