/*
 * Turns the API's replies into lists of Movie records. The full catalogue tells apart a readable
 * list, an unreadable one, a server error and an empty reply. The free list reads its array from a
 * "message" field. The other lists share fetchMoviesAsList, where any failure becomes an empty
 * list.
 */
#include "movie_service.h"

#include "models/json_fields.h"

#include <QJsonObject>

using namespace Qt::StringLiterals;

std::optional<QList<Movie>> MovieService::moviesFromArray(const QJsonArray& array) {
    QList<Movie> movies;
    movies.reserve(array.size());
    for (const QJsonValue& element : array) {
        // All or nothing: an array of three whose second element is not an object gives nullopt,
        // even though the first was already read.
        if (!element.isObject()) return std::nullopt;
        std::optional<Movie> movie = Movie::fromJson(element.toObject());
        if (!movie) return std::nullopt;
        movies.append(std::move(*movie));
    }
    return movies;
}

QString MovieService::unreadableMessage() {
    return QStringLiteral("Données du catalogue illisibles");
}

QCoro::Task<Result<QList<Movie>>> MovieService::getAllMovies() {
    const Result<QJsonValue> reply = co_await ApiClient::shared().get(u"getAllMovies"_s);
    // Transport failures keep their own error.
    if (!reply) co_return reply.error();
    const QJsonValue& json = reply.value();
    if (json.isArray()) {
        auto movies = moviesFromArray(json.toArray());
        if (!movies) co_return ApiError::message(unreadableMessage());
        co_return std::move(*movies);
    }
    if (json.isObject()) {
        const QJsonValue error = json.toObject().value("error"_L1);
        // A present, non-null "error" field becomes the failure, with its value rendered as text.
        if (!error.isNull() && !error.isUndefined())
            co_return ApiError::message(JsonFields::anyText(error));
    }
    // An object without "error", or no JSON at all, is an empty catalogue, not a failure.
    co_return QList<Movie>{};
}

QCoro::Task<Result<QList<Movie>>> MovieService::getFreeMovies() {
    const Result<QJsonValue> reply = co_await ApiClient::shared().get(u"getFreeMovies"_s);
    // Unlike the full catalogue, a failed request here yields an empty list, not an error.
    if (!reply || !reply.value().isObject()) co_return QList<Movie>{};
    const QJsonValue message = reply.value().toObject().value("message"_L1);
    if (!message.isArray()) co_return QList<Movie>{};
    co_return moviesFromArray(message.toArray()).value_or(QList<Movie>{});
}

QCoro::Task<Result<QList<Movie>>> MovieService::getRentalMovies() {
    return fetchMoviesAsList(u"getMoviesForRental"_s);
}

QCoro::Task<Result<QList<Movie>>> MovieService::getSubscriptionMovies() {
    return fetchMoviesAsList(u"getMoviesForSubscription"_s);
}

QCoro::Task<Result<QList<Movie>>> MovieService::getRentedMoviesByUser(qint64 userId) {
    // The user id travels as a decimal "id" query parameter.
    return fetchMoviesAsList(u"getRentedMoviesByUser"_s, {{u"id"_s, QString::number(userId)}});
}

// endpoint and query are taken by value so the coroutine frame owns them across its suspension.
QCoro::Task<Result<QList<Movie>>> MovieService::fetchMoviesAsList(QString endpoint,
                                                                  ApiClient::Params query) {
    const Result<QJsonValue> reply =
        co_await ApiClient::shared().get(std::move(endpoint), std::move(query));
    if (!reply || !reply.value().isArray()) co_return QList<Movie>{};
    co_return moviesFromArray(reply.value().toArray()).value_or(QList<Movie>{});
}
