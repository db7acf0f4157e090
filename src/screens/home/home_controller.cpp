/*
 * Feeds the home page from four holders: the full catalogue gives the featured carousel, and the
 * subscription, rental and free holders each rebuild one row whenever their value changes. A timer
 * drives the carousel through tick, which only signals advance. Row clicks go through openRow to
 * the router.
 */
#include "home_controller.h"

#include "app/app_context.h"
#include "core/navigation/router.h"
#include "providers/movies_provider.h"
#include "screens/row_navigation.h"

HomeController::HomeController(QObject* parent) : HomeController(&AppContext::router(), parent) {}

HomeController::HomeController(Router* router, QObject* parent)
    : QObject(parent), m_router(router), m_catalogue(allMoviesProvider()) {
    // Connecting before read() means a change that read signals is not missed; the direct rebuild
    // covers a value the holder already has.
    connect(m_catalogue, &Holder::valueChanged, this, &HomeController::rebuildFeatured);
    m_catalogue->read();
    rebuildFeatured();
    watch(subscriptionMoviesProvider(), &m_streaming);
    watch(rentalMoviesProvider(), &m_rental);
    watch(freeMoviesProvider(), &m_free);

    m_timer.setInterval(kCarouselIntervalMs);
    connect(&m_timer, &QTimer::timeout, this, &HomeController::tick);
    m_timer.start();
}

void HomeController::setCarouselInterval(int ms) {
    if (ms == m_timer.interval()) return;
    m_timer.setInterval(ms);
    Q_EMIT carouselIntervalChanged();
}

void HomeController::watch(Holder* holder, MovieListModel* row) {
    connect(holder, &Holder::valueChanged, this, [holder, row] { rebuildRow(holder, *row); });
    holder->read();
    rebuildRow(holder, *row);
}

void HomeController::rebuildFeatured() {
    const QList<Movie> movies = m_catalogue->valueAs<QList<Movie>>();
    // Takes the first kFeaturedCount titles, so 12 titles give 5 and 3 titles give all 3.
    m_featured.setMovies(movies.first(std::min<qsizetype>(kFeaturedCount, movies.size())));
}

void HomeController::rebuildRow(const Holder* holder, MovieListModel& row) {
    // A row shows nothing while its holder loads or failed, or when its list is empty.
    QList<Catalogue::DisplayItem> items =
        Catalogue::buildDisplayItems(holder->valueAs<QList<Movie>>());
    // The cut comes after folding, so a series counts as one of the 15 cards.
    if (items.size() > kRowLength) items.resize(kRowLength);
    row.setDisplayItems(items);
}

void HomeController::refresh() {
    allMoviesProvider()->invalidate();
    subscriptionMoviesProvider()->invalidate();
    rentalMoviesProvider()->invalidate();
    freeMoviesProvider()->invalidate();
}

void HomeController::retry() {
    allMoviesProvider()->invalidate();
}

bool HomeController::homeOnTop() const {
    // Without a router, or with an empty stack, the page counts as on top and the carousel keeps
    // moving.
    if (!m_router || m_router->shellStack().isEmpty()) return true;
    return m_router->shellStack().last().screen == QStringLiteral("HomeScreen");
}

void HomeController::tick() {
    // With one featured title or none, there is nothing to advance to.
    if (m_featured.rowCount() > 1 && homeOnTop()) Q_EMIT advance();
}

void HomeController::open(QAbstractItemModel* model, int row) {
    if (m_router) openRow(*m_router, model, row);
}
