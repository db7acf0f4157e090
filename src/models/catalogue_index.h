#pragma once

#include "catalogue.h"

#include <QList>

#include <memory>
#include <vector>

// Season and episode numbers of one title, the key that orders a series' episodes.
struct EpisodeNumbers {
    int season = 0;
    int episode = 0;

    static EpisodeNumbers of(const Movie& movie);
    auto operator<=>(const EpisodeNumbers&) const = default;
};

// Everything the searches of one catalogue list need that does not depend on the search
// text: lower-cased titles and genres, the films, and each series with its sorted episodes
// and season count. A list screen searches the same list on every keystroke, so this is
// built the first time a list is searched and reused while the same list comes back.
class CatalogueIndex {
public:
    struct Row {
        QString lowerTitle;
        QString lowerCategorie;
        EpisodeNumbers numbers;
        int series = -1;  // index into series() for a series episode, else -1
    };
    struct Series {
        QList<Movie> episodes;  // sorted
        QString subtitle;
    };

    // The index of `movies`. Lists are recognised by their shared data: the index keeps a
    // copy of the list, so that data cannot be changed or freed and reused while it is known.
    static std::shared_ptr<const CatalogueIndex> of(const QList<Movie>& movies);

    explicit CatalogueIndex(const QList<Movie>& movies);

    const QList<Movie>& movies() const { return m_movies; }
    const std::vector<Row>& rows() const { return m_rows; }
    const std::vector<qsizetype>& filmRows() const { return m_filmRows; }
    const std::vector<qsizetype>& episodeRows() const { return m_episodeRows; }
    const QList<Movie>& films() const { return m_films; }
    const std::vector<Series>& series() const { return m_series; }
    const QList<Catalogue::SeriesEntry>& allSeriesEntries() const { return m_allSeriesEntries; }

    // The series list for the series whose matching episodes are `chosen` (a row per series,
    // -1 for none), ordered by title.
    QList<Catalogue::SeriesEntry> entriesFor(const std::vector<qsizetype>& chosen) const;

private:
    QList<Movie> m_movies;
    std::vector<Row> m_rows;
    std::vector<qsizetype> m_filmRows;
    std::vector<qsizetype> m_episodeRows;
    QList<Movie> m_films;
    std::vector<Series> m_series;
    std::vector<int> m_seriesByTitle;
    QList<Catalogue::SeriesEntry> m_allSeriesEntries;
};
