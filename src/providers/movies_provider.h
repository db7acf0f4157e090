#pragma once

#include "core/state/holder.h"
#include "services/movie_service.h"

// The catalogue's shared results. Each lives in ProviderContainer under its function's name
// ("allMoviesProvider", ...), so tests can put a fake holder in its place before the first
// read. A holder's value is a QList<Movie>.
MovieService* movieServiceProvider();
Holder* allMoviesProvider();
Holder* freeMoviesProvider();
Holder* rentalMoviesProvider();
Holder* subscriptionMoviesProvider();
// One holder per user id: rentedMoviesProvider()->at(QVariant::fromValue<qint64>(userId)).
HolderFamily* rentedMoviesProvider();
