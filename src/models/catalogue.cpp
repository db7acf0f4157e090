#include "catalogue.h"

#include "json_fields.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <limits>
#include <vector>

namespace Catalogue {

namespace {
bool isAscii(QStringView text) {
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
}

// A search typed by the viewer, lower-cased once for the whole list.
class Search {
public:
    explicit Search(const QString& text) : m_lower(text.toLower()), m_ascii(isAscii(m_lower)) {}
    bool isEmpty() const { return m_lower.isEmpty(); }

    // Whether `text` lower-cased contains the search. Most titles are plain ASCII, where a
    // case-insensitive search is the same test without a lower-cased copy per title.
    bool foundIn(const QString& text) const {
        if (isAscii(text)) {
            return m_ascii && QStringView(text).contains(m_lower, Qt::CaseInsensitive);
        }
        return text.toLower().contains(m_lower);
    }

private:
    QString m_lower;
    bool m_ascii;
};

struct EpisodeKey {
    int season;
    int episode;
};
EpisodeKey keyOf(const Movie& movie) {
    return {wholeNumber(movie.saison), wholeNumber(movie.episode)};
}
bool before(EpisodeKey a, EpisodeKey b) {
    return a.season < b.season || (a.season == b.season && a.episode < b.episode);
}
}  // namespace

std::optional<int> parseWholeNumber(const QString& text) {
    const auto value = JsonFields::parseWhole(text);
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
    std::vector<std::pair<EpisodeKey, qsizetype>> order;
    order.reserve(episodes.size());
    for (qsizetype i = 0; i < episodes.size(); ++i) order.emplace_back(keyOf(episodes[i]), i);
    const auto less = [](const auto& a, const auto& b) { return before(a.first, b.first); };
    if (std::is_sorted(order.begin(), order.end(), less)) return episodes;
    std::stable_sort(order.begin(), order.end(), less);
    QList<Movie> sorted;
    sorted.reserve(episodes.size());
    for (const auto& entry : order) sorted.append(std::as_const(episodes)[entry.second]);
    return sorted;
}

QList<DisplayItem> buildDisplayItems(const QList<Movie>& movies) {
    QList<DisplayItem> items;
    QList<QList<Movie>> groups;
    QHash<QString, qsizetype> groupOf;
    for (const Movie& movie : movies) {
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
    items.reserve(items.size() + groups.size());
    for (QList<Movie>& group : groups) {
        QList<Movie> episodes = sortedEpisodes(std::move(group));
        Movie representative = episodes.constLast();
        items.append(DisplayItem{std::move(representative), true, std::move(episodes)});
    }
    return items;
}

QList<Movie> getRepresentatives(const QList<Movie>& episodes) {
    QList<Movie> chosen;
    std::vector<EpisodeKey> chosenKeys;
    QHash<QString, qsizetype> chosenFor;
    for (const Movie& episode : episodes) {
        const EpisodeKey key = keyOf(episode);
        const auto found = chosenFor.constFind(episode.title);
        if (found == chosenFor.cend()) {
            chosenFor.insert(episode.title, chosen.size());
            chosen.append(episode);
            chosenKeys.push_back(key);
        } else if (before(chosenKeys[*found], key)) {
            chosen[*found] = episode;
            chosenKeys[*found] = key;
        }
    }
    return chosen;
}

QMap<int, QList<Movie>> buildSeasons(const QList<Movie>& episodes) {
    QMap<int, QList<Movie>> seasons;
    for (const Movie& episode : episodes) seasons[wholeNumber(episode.saison)].append(episode);
    for (QList<Movie>& season : seasons) season = sortedEpisodes(std::move(season));
    return seasons;
}

QList<Movie> filterFree(const QList<Movie>& movies, const QString& search) {
    if (search.isEmpty()) return movies;
    const Search wanted(search);
    QList<Movie> found;
    for (const Movie& movie : movies) {
        if (wanted.foundIn(movie.title)) found.append(movie);
    }
    return found;
}

QList<Movie> filterFilms(const QList<Movie>& movies, const QString& search) {
    const Search wanted(search);
    QList<Movie> found;
    for (const Movie& movie : movies) {
        if (!movie.isFilm()) continue;
        if (search.isEmpty() || wanted.foundIn(movie.title) || wanted.foundIn(movie.categorie))
            found.append(movie);
    }
    return found;
}

QList<SeriesEntry> seriesList(const QList<Movie>& movies, const QString& search) {
    const Search wanted(search);
    QHash<QString, QList<Movie>> seriesOf;
    QList<Movie> candidates;
    for (const Movie& movie : movies) {
        if (!movie.isSerie()) continue;
        seriesOf[movie.title].append(movie);
        if (search.isEmpty() || wanted.foundIn(movie.title) || wanted.foundIn(movie.categorie))
            candidates.append(movie);
    }
    QList<Movie> representatives = getRepresentatives(candidates);
    // QString's ordering compares UTF-16 code units: "Z" < "a" < "É".
    std::stable_sort(representatives.begin(), representatives.end(),
                     [](const Movie& a, const Movie& b) { return a.title < b.title; });

    QList<SeriesEntry> entries;
    entries.reserve(representatives.size());
    for (Movie& representative : representatives) {
        const QList<Movie>& episodes = seriesOf[representative.title];
        QSet<QString> seasonTexts;
        for (const Movie& episode : episodes) seasonTexts.insert(episode.saison);
        entries.append(SeriesEntry{std::move(representative), sortedEpisodes(episodes),
                                   seasonCountText(int(seasonTexts.size()))});
    }
    return entries;
}

}  // namespace Catalogue
