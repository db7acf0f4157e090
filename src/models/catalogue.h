#pragma once

#include "movie.h"

#include <QList>
#include <QMap>
#include <QRgb>
#include <QString>
#include <QVariantMap>

#include <optional>

// The catalogue's rules as pure functions: how titles are grouped into series, sorted,
// searched and labelled. Screens and list models only show what these return.
namespace Catalogue {

// The whole-number value of a season or episode text, 0 when it is not a whole number.
int wholeNumber(const QString& text);
// The same, telling "not a whole number" apart from a written 0.
std::optional<int> parseWholeNumber(const QString& text);

// By season number then episode number; episodes with equal numbers keep their order.
QList<Movie> sortedEpisodes(QList<Movie> episodes);

struct DisplayItem {
    Movie movie;  // the film, or the series' representative episode
    bool isSeries = false;
    QList<Movie> episodes;  // the series' episodes, sorted; empty for a film
};
// A home row: every film in list order, then one entry per series (exact title) in order of
// first appearance, represented by its highest-numbered episode. Other kinds are left out;
// keeping the first 15 entries is the row's business.
QList<DisplayItem> buildDisplayItems(const QList<Movie>& movies);

// One episode per exact title, in order of first appearance: the highest season, then the
// highest episode; on equal numbers the first one met.
QList<Movie> getRepresentatives(const QList<Movie>& episodes);

// Season number → that season's episodes sorted by episode number, seasons ascending.
QMap<int, QList<Movie>> buildSeasons(const QList<Movie>& episodes);

// The free list searches titles only; the films grids search titles and genres.
QList<Movie> filterFree(const QList<Movie>& movies, const QString& search);
QList<Movie> filterFilms(const QList<Movie>& movies, const QString& search);

struct SeriesEntry {
    Movie representative;
    QList<Movie> episodes;  // every episode of the series, search or not, sorted
    QString subtitle;       // number of distinct season texts: "1 saison", "3 saisons"
};
// The series lists: series with an episode whose title or genre matches, ordered by title
// compared code unit by code unit (capitals, then small letters, then accented letters).
QList<SeriesEntry> seriesList(const QList<Movie>& movies, const QString& search);

QString plural(int count);
QString seasonCountText(int count);
QString seasonsAvailableText(int count);
QString episodeCountText(int count);
QString seasonLabel(int season);                         // "Saison 2"
QString episodeTag(const Movie& episode, int position);  // "Épisode 3"; position counts from 1

// "2500 FCFA · $4.17": the amount rounded half away from zero, then dollars at 600 FCFA.
QString priceLine(double prix);

struct PlanBadge {
    QString label;
    QRgb colour;
    QString icon;  // "premium" or "star-outline"
};
// PREMIUM wins over CLASSIQUE; plan names are matched in capitals only.
std::optional<PlanBadge> planBadge(const QString& forfait);

struct GridMetrics {
    int columns;
    int pictureHeight;
    int rowHeight;
};
GridMetrics gridMetrics(qreal windowWidth, bool rentalGrid);

// Route arguments of the series screens, in the shape those screens read.
QVariantMap seriesSeasonsArgument(const QString& title, const QList<Movie>& episodes,
                                  const Movie& representative);
QVariantMap seriesEpisodesArgument(const QString& title, int season, const QList<Movie>& episodes,
                                   const Movie& representative);
QString movieLocation(const Movie& movie);  // "/movie/<id>"

}  // namespace Catalogue
