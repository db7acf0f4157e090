/*
 * Helpers that turn a flat list of movies into what the screens show: films as they are, series
 * grouped by title with their episodes ordered by EpisodeNumbers, and seasons keyed by number. The
 * searches read a shared CatalogueIndex of the list, whose rows line up with the list's positions.
 * They look for the lowercase search text inside lowercase titles and, for films and series,
 * inside categories.
 */
#include "catalogue.h"

#include "catalogue_index.h"
#include "json_fields.h"

#include <QHash>

#include <algorithm>
#include <limits>
#include <vector>

namespace Catalogue {

std::optional<int> parseWholeNumber(const QString& text) {
    const auto value = JsonFields::parseWhole(text);
    // Values outside int, such as 3000000000, count as unreadable, like text that is not a whole
    // number.
    if (!value || *value < std::numeric_limits<int>::min() ||
        *value > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(*value);
}

int wholeNumber(const QString& text) {
    return parseWholeNumber(text).value_or(0);
}

QList<Movie> sortedEpisodes(QList<Movie> episodes) {
    // Numbers are read once per episode, not once per comparison.
    std::vector<std::pair<EpisodeNumbers, qsizetype>> order;
    order.reserve(episodes.size());
    for (qsizetype i = 0; i < episodes.size(); ++i)
        order.emplace_back(EpisodeNumbers::of(episodes[i]), i);
    const auto less = [](const auto& a, const auto& b) { return a.first < b.first; };
    // An already ordered list comes back untouched, with no reordered copy built.
    if (std::is_sorted(order.begin(), order.end(), less)) return episodes;
    std::stable_sort(order.begin(), order.end(), less);
    QList<Movie> sorted;
    sorted.reserve(episodes.size());
    for (const auto& entry : order) sorted.append(std::as_const(episodes)[entry.second]);
    return sorted;
}

QList<DisplayItem> buildDisplayItems(const QList<Movie>& movies) {
    QList<DisplayItem> items;
    items.reserve(movies.size());
    QList<QList<Movie>> groups;
    QHash<QString, qsizetype> groupOf;
    for (const Movie& movie : movies) {
        // Films keep their input order; a movie that is neither film nor series is left out.
        if (movie.isFilm()) {
            items.append(DisplayItem{movie, false, {}});
        } else if (movie.isSerie()) {
            const auto found = groupOf.constFind(movie.title);
            if (found != groupOf.cend()) {
                groups[*found].append(movie);
            } else {
                groupOf.insert(movie.title, groups.size());
                groups.append(QList<Movie>{movie});
            }
        }
    }
    // Series come after every film, in the order their titles were first met, each shown by its
    // last episode after sorting, the one with the highest numbers.
    for (QList<Movie>& group : groups) {
        QList<Movie> episodes = sortedEpisodes(std::move(group));
        Movie representative = episodes.constLast();
        items.append(DisplayItem{std::move(representative), true, std::move(episodes)});
    }
    return items;
}

QList<Movie> getRepresentatives(const QList<Movie>& episodes) {
    QList<Movie> chosen;
    std::vector<EpisodeNumbers> chosenKeys;
    QHash<QString, qsizetype> chosenFor;
    // One entry per title, in order of first appearance, holding the episode with the highest
    // numbers.
    for (const Movie& episode : episodes) {
        const EpisodeNumbers key = EpisodeNumbers::of(episode);
        const auto found = chosenFor.constFind(episode.title);
        if (found == chosenFor.cend()) {
            chosenFor.insert(episode.title, chosen.size());
            chosen.append(episode);
            chosenKeys.push_back(key);
        } else if (chosenKeys[*found] < key) {  // on equal numbers the first one met stays
            chosen[*found] = episode;
            chosenKeys[*found] = key;
        }
    }
    return chosen;
}

QMap<int, QList<Movie>> buildSeasons(const QList<Movie>& episodes) {
    QMap<int, QList<Movie>> seasons;
    // A season that does not read as a whole number goes under 0; QMap keeps seasons in ascending
    // order.
    for (const Movie& episode : episodes) seasons[wholeNumber(episode.saison)].append(episode);
    for (QList<Movie>& season : seasons) season = sortedEpisodes(std::move(season));
    return seasons;
}

// The searches run on every keystroke, over an index of the list built on its first search.
QList<Movie> filterFree(const QList<Movie>& movies, const QString& search) {
    // Only titles are searched here; an empty search returns the list unchanged.
    if (search.isEmpty()) return movies;
    const auto index = CatalogueIndex::of(movies);
    const QString wanted = search.toLower();
    QList<Movie> found;
    for (qsizetype i = 0; i < movies.size(); ++i) {
        if (index->rows()[i].lowerTitle.contains(wanted)) found.append(movies[i]);
    }
    return found;
}

QList<Movie> filterFilms(const QList<Movie>& movies, const QString& search) {
    const auto index = CatalogueIndex::of(movies);
    // With no search the index's own film list is returned.
    if (search.isEmpty()) return index->films();
    const QString wanted = search.toLower();
    QList<Movie> found;
    for (const qsizetype i : index->filmRows()) {
        const auto& row = index->rows()[i];
        if (row.lowerTitle.contains(wanted) || row.lowerCategorie.contains(wanted))
            found.append(movies[i]);
    }
    return found;
}

QList<SeriesEntry> seriesList(const QList<Movie>& movies, const QString& search) {
    const auto index = CatalogueIndex::of(movies);
    if (search.isEmpty()) return index->allSeriesEntries();
    const QString wanted = search.toLower();
    // The representative of each series among its matching episodes, as getRepresentatives
    // picks it; the entry still carries every episode of the series.
    std::vector<qsizetype> chosen(index->series().size(), -1);
    for (const qsizetype i : index->episodeRows()) {
        const auto& row = index->rows()[i];
        if (!row.lowerTitle.contains(wanted) && !row.lowerCategorie.contains(wanted)) continue;
        qsizetype& current = chosen[row.series];
        // A later row replaces the current one only when its numbers are higher, so on a tie the
        // first match met stays.
        if (current < 0 || index->rows()[current].numbers < row.numbers) current = i;
    }
    return index->entriesFor(chosen);
}

}  // namespace Catalogue
