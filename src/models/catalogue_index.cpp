/*
 * Builds, once per catalogue list, the search-independent data that list searches reuse, and hands
 * it out as a shared, read-only index. CatalogueIndex::of keeps a small per-thread cache of recent
 * indexes, matched on the list's shared data. The constructor makes one pass over the movies to
 * fill per-row lower-cased texts, film rows and per-title episode lists. It then sorts the series
 * by title and picks each series' highest-numbered episode to build the unfiltered series entries.
 * entriesFor turns one chosen row per series into title-ordered entries.
 */
#include "catalogue_index.h"

#include <QHash>
#include <QSet>

#include <algorithm>

// Text that is not a whole number counts as 0, so such an episode sorts before episode 1 of its
// season.
EpisodeNumbers EpisodeNumbers::of(const Movie& movie) {
    return {Catalogue::wholeNumber(movie.saison), Catalogue::wholeNumber(movie.episode)};
}

std::shared_ptr<const CatalogueIndex> CatalogueIndex::of(const QList<Movie>& movies) {
    // A screen has two tabs over one list, and the home screen's rows lead to a second
    // screen: a few recent lists cover every keystroke.
    constexpr std::size_t kKept = 3;
    // Each thread has its own cache, kept most recently used first.
    thread_local std::vector<std::shared_ptr<const CatalogueIndex>> recent;
    for (auto it = recent.begin(); it != recent.end(); ++it) {
        const QList<Movie>& known = (*it)->m_movies;
        // Same data pointer and size means the same list; the index's own copy keeps that data
        // alive, so the pointer cannot come back for another list while cached.
        if (known.constData() == movies.constData() && known.size() == movies.size()) {
            // Moves the hit to the front and keeps the others in order: a hit on C in [A, B, C]
            // gives [C, A, B].
            std::rotate(recent.begin(), it, it + 1);
            return recent.front();
        }
    }
    recent.insert(recent.begin(), std::make_shared<const CatalogueIndex>(movies));
    // A fourth index pushes out the least recently used one, releasing its copy of the list.
    if (recent.size() > kKept) recent.pop_back();
    return recent.front();
}

CatalogueIndex::CatalogueIndex(const QList<Movie>& movies) : m_movies(movies) {
    // Sized up front so row i always describes movies[i]; a title that is neither film nor series
    // keeps numbers 0/0 and series -1.
    m_rows.resize(movies.size());
    // Genres repeat across a catalogue: lower each distinct one once.
    QHash<QString, QString> lowerGenres;
    QHash<QString, int> seriesOf;
    std::vector<QList<Movie>> episodes;
    for (qsizetype i = 0; i < movies.size(); ++i) {
        const Movie& movie = movies[i];
        Row& row = m_rows[i];
        row.lowerTitle = movie.title.toLower();
        // Each distinct genre text is lowered only once: a hundred "Action" titles lower it a
        // single time.
        auto genre = lowerGenres.constFind(movie.categorie);
        if (genre == lowerGenres.cend())
            genre = lowerGenres.insert(movie.categorie, movie.categorie.toLower());
        row.lowerCategorie = *genre;
        if (movie.isFilm()) {
            m_filmRows.push_back(i);
            m_films.append(movie);
        } else if (movie.isSerie()) {
            row.numbers = EpisodeNumbers::of(movie);
            auto found = seriesOf.constFind(movie.title);
            if (found == seriesOf.cend()) {
                // Series are grouped by exact, case-sensitive title; a new title takes the next
                // index, so indexes follow first appearance.
                found = seriesOf.insert(movie.title, int(episodes.size()));
                episodes.emplace_back();
            }
            row.series = *found;
            episodes[*found].append(movie);
            m_episodeRows.push_back(i);
        }
    }

    m_series.reserve(episodes.size());
    for (QList<Movie>& list : episodes) {
        // Distinct texts as written: seasons "1" and "01" count as two, and a series whose
        // episodes all have an empty saison counts as one.
        QSet<QString> seasonTexts;
        for (const Movie& episode : list) seasonTexts.insert(episode.saison);
        m_series.push_back(Series{Catalogue::sortedEpisodes(std::move(list)),
                                  Catalogue::seasonCountText(int(seasonTexts.size()))});
    }
    m_seriesByTitle.resize(m_series.size());
    for (int s = 0; s < int(m_series.size()); ++s) m_seriesByTitle[s] = s;
    // QString's ordering compares UTF-16 code units: "Z" < "a" < "É".
    std::sort(m_seriesByTitle.begin(), m_seriesByTitle.end(), [this](int a, int b) {
        // All episodes of a series share one title, and no two series share a title, so this order
        // has no ties for std::sort to scramble.
        return m_series[a].episodes.constFirst().title < m_series[b].episodes.constFirst().title;
    });

    std::vector<qsizetype> chosen(m_series.size(), -1);
    for (const qsizetype i : m_episodeRows) {
        qsizetype& current = chosen[m_rows[i].series];
        // The strict comparison keeps the first row met on equal numbers: of two S2E5 rows, the
        // earlier one stays.
        if (current < 0 || m_rows[current].numbers < m_rows[i].numbers) current = i;
    }
    // Every series has at least one episode, so here every series is chosen.
    m_allSeriesEntries = entriesFor(chosen);
}

QList<Catalogue::SeriesEntry> CatalogueIndex::entriesFor(
    const std::vector<qsizetype>& chosen) const {
    QList<Catalogue::SeriesEntry> entries;
    for (const int s : m_seriesByTitle) {
        // A series with no chosen row, for example no matching episode, is left out.
        if (chosen[s] < 0) continue;
        entries.append(Catalogue::SeriesEntry{m_movies[chosen[s]], m_series[s].episodes,
                                              m_series[s].subtitle});
    }
    return entries;
}
