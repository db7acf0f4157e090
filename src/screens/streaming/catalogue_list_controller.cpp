/*
 * Drives one of the three catalogue list screens: the kind picks a holder, attach subscribes to
 * it, and rebuild splits the holder's list into a filtered films grid and, except for free titles,
 * a series list. Search changes and holder changes both end in rebuild; refresh and open forward
 * to the holder and the router.
 */
#include "catalogue_list_controller.h"

#include "app/app_context.h"
#include "core/navigation/router.h"
#include "models/catalogue.h"
#include "providers/movies_provider.h"
#include "screens/row_navigation.h"

CatalogueListController::CatalogueListController(QObject* parent)
    : CatalogueListController(&AppContext::router(), parent) {}

CatalogueListController::CatalogueListController(Router* router, QObject* parent)
    : QObject(parent), m_router(router) {
    // The kind is set right after construction by QML; attaching then avoids reading a
    // holder this screen does not show.
    QMetaObject::invokeMethod(
        this, [this] { attach(); }, Qt::QueuedConnection);
}

void CatalogueListController::setKind(Kind kind) {
    // An equal kind is skipped only once attached, so setting Free, the default, before the queued
    // attach runs still attaches at once.
    if (m_kind == kind && m_attached) return;
    m_kind = kind;
    attach();
    Q_EMIT kindChanged();
}

void CatalogueListController::attach() {
    Holder* holder = m_kind == Kind::Free        ? freeMoviesProvider()
                     : m_kind == Kind::Streaming ? subscriptionMoviesProvider()
                                                 : rentalMoviesProvider();
    // Lets the queued attach from the constructor return early when setKind has already attached
    // the same holder.
    if (m_attached && holder == m_holder) return;
    m_attached = true;
    // Drops the old holder's connection so its later changes no longer rebuild these lists.
    disconnect(m_connection);
    m_holder = holder;
    m_connection =
        connect(m_holder, &Holder::valueChanged, this, &CatalogueListController::rebuild);
    m_holder->read();
    rebuild();
    // The holder property is notified through kindChanged.
    Q_EMIT kindChanged();
}

void CatalogueListController::setSearch(const QString& search) {
    if (search == m_search) return;
    m_search = search;
    rebuild();
    Q_EMIT searchChanged();
}

QString CatalogueListController::title() const {
    switch (m_kind) {
        case Kind::Free:
            return QStringLiteral("Films Gratuits");
        case Kind::Streaming:
            return QStringLiteral("En streaming");
        case Kind::RentalCatalog:
            return QStringLiteral("En location");
    }
    // Reached only for a value outside the three kinds.
    return {};
}

QString CatalogueListController::filmsEmptyText() const {
    return m_kind == Kind::Free ? QStringLiteral("Aucun film gratuit disponible")
                                : QStringLiteral("Aucun film disponible");
}

void CatalogueListController::rebuild() {
    // Before the first attach there is no holder, and the lists stay as they are.
    if (!m_holder) return;
    const QList<Movie> movies = m_holder->valueAs<QList<Movie>>();
    if (m_kind == Kind::Free) {
        m_films.setMovies(Catalogue::filterFree(movies, m_search));
        // Free titles have no series list, so it is emptied.
        m_series.setSeriesEntries({});
    } else {
        m_films.setMovies(Catalogue::filterFilms(movies, m_search));
        m_series.setSeriesEntries(Catalogue::seriesList(movies, m_search));
    }
}

QVariantMap CatalogueListController::gridMetrics(qreal windowWidth) const {
    const auto metrics = Catalogue::gridMetrics(windowWidth, m_kind == Kind::RentalCatalog);
    return {{QStringLiteral("columns"), metrics.columns},
            {QStringLiteral("pictureHeight"), metrics.pictureHeight},
            {QStringLiteral("rowHeight"), metrics.rowHeight}};
}

void CatalogueListController::refresh() {
    // The free list is not refreshable, so only the tabbed kinds invalidate.
    if (tabbed() && m_holder) m_holder->invalidate();
}

void CatalogueListController::open(QAbstractItemModel* model, int row) {
    if (m_router) openRow(*m_router, model, row);
}
