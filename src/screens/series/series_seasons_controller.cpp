#include "series_seasons_controller.h"

#include "app/app_context.h"
#include "core/constants/api_constants.h"
#include "core/media/picture_cache.h"
#include "core/navigation/router.h"
#include "models/catalogue.h"
#include "screens/row_navigation.h"

namespace {
QList<Movie> moviesOf(const QVariant& list) {
    QList<Movie> movies;
    for (const QVariant& value : list.toList()) {
        if (value.canConvert<Movie>()) movies.append(value.value<Movie>());
    }
    return movies;
}
}  // namespace

SeriesSeasonsController::SeriesSeasonsController(QObject* parent)
    : SeriesSeasonsController(&AppContext::router(), parent) {}

SeriesSeasonsController::SeriesSeasonsController(Router* router, QObject* parent)
    : QObject(parent), m_router(router) {}

void SeriesSeasonsController::setPageId(int pageId) {
    m_pageId = pageId;
    if (m_router) setArgument(m_router->argumentOf(pageId));
}

void SeriesSeasonsController::setArgument(const QVariant& argument) {
    const QVariantMap map = argument.toMap();
    m_title = map.value(QStringLiteral("title")).toString();
    const Movie representative = map.value(QStringLiteral("representative")).value<Movie>();
    m_picture = PictureCache::sourceFor(ApiConstants::moviePictureUrl(representative.image));
    m_seasons.setSeries(m_title, moviesOf(map.value(QStringLiteral("episodes"))));
    Q_EMIT changed();
}

QString SeriesSeasonsController::availableText() const {
    return Catalogue::seasonsAvailableText(m_seasons.rowCount());
}

void SeriesSeasonsController::open(int row) {
    if (m_router) openRow(*m_router, &m_seasons, row);
}
