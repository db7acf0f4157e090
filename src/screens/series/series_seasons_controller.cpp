/*
 * Fills the seasons page from its route argument: the series title, the representative's picture,
 * and seasons regrouped from the handed episodes. One changed signal announces them all.
 */
#include "series_seasons_controller.h"

#include "app/app_context.h"
#include "core/constants/api_constants.h"
#include "core/media/picture_cache.h"
#include "models/catalogue.h"

SeriesSeasonsController::SeriesSeasonsController(QObject* parent)
    : SeriesSeasonsController(&AppContext::router(), parent) {}

SeriesSeasonsController::SeriesSeasonsController(Router* router, QObject* parent)
    : RoutePageController(router, parent) {}

void SeriesSeasonsController::setArgument(const QVariant& argument) {
    const QVariantMap map = argument.toMap();
    m_title = map.value(QStringLiteral("title")).toString();
    const Movie representative = map.value(QStringLiteral("representative")).value<Movie>();
    m_picture = PictureCache::sourceFor(ApiConstants::moviePictureUrl(representative.image));
    // The title goes along so each season row can build the episodes screen's argument with it.
    m_seasons.setSeries(m_title, Movie::listFrom(map.value(QStringLiteral("episodes"))));
    Q_EMIT changed();
}

QString SeriesSeasonsController::availableText() const {
    // Reads the season count live from the model.
    return Catalogue::seasonsAvailableText(m_seasons.rowCount());
}

void SeriesSeasonsController::open(int row) {
    openRowOf(&m_seasons, row);
}
