#pragma once

#include "core/network/api_client.h"
#include "core/network/result.h"
#include "models/movie.h"

#include <QCoroTask>
#include <QJsonArray>
#include <QList>
#include <QObject>

// The catalogue queries. Holds nothing: every call goes through the one shared API client,
// so a service made for a single action costs nothing and may be dropped at any time.
// Only the full catalogue reports failures; the other lists fall back to an empty list,
// which the screens show as their empty state.
class MovieService : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    QCoro::Task<Result<QList<Movie>>> getAllMovies();
    QCoro::Task<Result<QList<Movie>>> getFreeMovies();
    QCoro::Task<Result<QList<Movie>>> getRentalMovies();
    QCoro::Task<Result<QList<Movie>>> getSubscriptionMovies();
    QCoro::Task<Result<QList<Movie>>> getRentedMoviesByUser(qint64 userId);

    // A reply's array as records, in order; nullopt as soon as one element is not an object
    // or not a readable record, since a list with holes would misrepresent the catalogue.
    static std::optional<QList<Movie>> moviesFromArray(const QJsonArray& array);

    // The message of a conversion failure of the full catalogue.
    static QString unreadableMessage();

private:
    // An array is the list; anything else, failures included, is an empty list.
    static QCoro::Task<Result<QList<Movie>>> fetchMoviesAsList(QString endpoint,
                                                               ApiClient::Params query = {});
};
