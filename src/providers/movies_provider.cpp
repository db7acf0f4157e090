/*
 * Turns each typed MovieService query into a QVariant task and registers it in ProviderContainer,
 * so the catalogue lists become shared holders and the rented list becomes a family of holders
 * keyed by user id. Every fetch looks the service up again, at call time, through
 * movieServiceProvider.
 */
#include "movies_provider.h"

#include "core/state/provider_container.h"

using namespace Qt::StringLiterals;

namespace {
// Awaits the typed query and passes its error through unchanged; otherwise it moves the list into
// a QVariant, so every holder task has the same Result<QVariant> type.
QCoro::Task<Result<QVariant>> asVariant(QCoro::Task<Result<QList<Movie>>> query) {
    Result<QList<Movie>> result = co_await std::move(query);
    if (!result) co_return result.error();
    co_return QVariant::fromValue(std::move(result).value());
}

// Plain functions rather than capturing coroutine lambdas: a coroutine must not read its
// closure once it has been suspended, and these own everything they use.
QCoro::Task<Result<QVariant>> fetchAllMovies() {
    return asVariant(movieServiceProvider()->getAllMovies());
}
QCoro::Task<Result<QVariant>> fetchFreeMovies() {
    return asVariant(movieServiceProvider()->getFreeMovies());
}
QCoro::Task<Result<QVariant>> fetchRentalMovies() {
    return asVariant(movieServiceProvider()->getRentalMovies());
}
QCoro::Task<Result<QVariant>> fetchSubscriptionMovies() {
    return asVariant(movieServiceProvider()->getSubscriptionMovies());
}
// The family key arrives as a QVariant, and toLongLong gives 0 when it does not hold a number.
QCoro::Task<Result<QVariant>> fetchRentedMovies(QVariant userId) {
    return asVariant(movieServiceProvider()->getRentedMoviesByUser(userId.toLongLong()));
}
}  // namespace

MovieService* movieServiceProvider() {
    return ProviderContainer::instance().service<MovieService>(u"movieServiceProvider"_s);
}

Holder* allMoviesProvider() {
    return ProviderContainer::instance().holder(u"allMoviesProvider"_s, fetchAllMovies);
}

Holder* freeMoviesProvider() {
    return ProviderContainer::instance().holder(u"freeMoviesProvider"_s, fetchFreeMovies);
}

Holder* rentalMoviesProvider() {
    return ProviderContainer::instance().holder(u"rentalMoviesProvider"_s, fetchRentalMovies);
}

Holder* subscriptionMoviesProvider() {
    return ProviderContainer::instance().holder(u"subscriptionMoviesProvider"_s,
                                                fetchSubscriptionMovies);
}

HolderFamily* rentedMoviesProvider() {
    return ProviderContainer::instance().family(u"rentedMoviesProvider"_s, fetchRentedMovies);
}
