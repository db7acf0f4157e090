/*
 * One list model for three shapes of row: plain movies, home-row display items and series entries.
 * Each setter goes through replace, which clears all three lists and records the new shape in
 * m_kind. rowAt turns a row of any shape into one view: movie, series flag, episodes and subtitle.
 * data then answers every role from that view. Series rows lead to the seasons screen with their
 * episodes, and other rows lead to the movie's own page.
 */
#include "movie_list_model.h"

#include "model_rows.h"

#include "core/constants/api_constants.h"
#include "core/media/picture_cache.h"

#include <QColor>

namespace {
const QString& noText() {
    // A function-local static, so RowView can keep a pointer to it for shapes that have no
    // subtitle.
    static const QString empty;
    return empty;
}
}  // namespace

int MovieListModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid()) return 0;
    // Only the list for the current shape is counted; replace leaves the other two empty.
    switch (m_kind) {
        case Kind::Movies:
            return int(m_movies.size());
        case Kind::DisplayItems:
            return int(m_items.size());
        case Kind::SeriesEntries:
            return int(m_entries.size());
    }
    return 0;
}

// The pointers reach into the stored lists and last only until the next setter; callers must pass
// a row in range, which data checks first.
MovieListModel::RowView MovieListModel::rowAt(int row) const {
    switch (m_kind) {
        case Kind::Movies:
            // Plain movies are never series rows, even if they are episodes, so they lead to their
            // own page and need no episode list.
            return {&m_movies[row], false, nullptr, &noText()};
        case Kind::DisplayItems: {
            const auto& item = m_items[row];
            return {&item.movie, item.isSeries, &item.episodes, &noText()};
        }
        case Kind::SeriesEntries: {
            const auto& entry = m_entries[row];
            return {&entry.representative, true, &entry.episodes, &entry.subtitle};
        }
    }
    Q_UNREACHABLE();
}

QVariant MovieListModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const RowView row = rowAt(index.row());
    const Movie& movie = *row.movie;
    switch (role) {
        case MovieRole:
            return QVariant::fromValue(movie);
        case MovieIdRole:
            return movie.id;
        case Qt::DisplayRole:
        case TitleRole:
            return movie.title;
        case TypeRole:
            return movie.type;
        case CategorieRole:
            return movie.categorie;
        case SynopsisRole:
            return movie.synopsis;
        case PictureRole:
            return PictureCache::sourceFor(ApiConstants::moviePictureUrl(movie.image));
        case PriceLineRole:
            // Only rental titles show a price line; all others get empty text.
            return movie.isRental() ? Catalogue::priceLine(movie.prix) : QString();
        case BadgeLabelRole:
        case BadgeColorRole:
        case BadgeIconRole: {
            // Each of the three badge roles calls planBadge again.
            const auto badge = Catalogue::planBadge(movie.forfait);
            if (role == BadgeLabelRole) return badge ? badge->label : QString();
            if (role == BadgeIconRole) return badge ? badge->icon : QString();
            // The colour role always returns a QColor, transparent when the plan has no badge.
            return badge ? QColor::fromRgba(badge->colour) : QColor(Qt::transparent);
        }
        case SubtitleRole:
            return *row.subtitle;
        case IsSeriesRole:
            return row.isSeries;
        case LocationRole:
            // Every series shares one route, and the argument tells the screen which series it is.
            return row.isSeries ? QStringLiteral("/series-seasons")
                                : Catalogue::movieLocation(movie);
        case ArgumentRole:
            if (!row.isSeries) return QVariant::fromValue(movie);
            // Reached only for series rows, whose episodes pointer is never null.
            return Catalogue::seriesSeasonsArgument(movie.title, *row.episodes, movie);
        default:
            return {};
    }
}

QHash<int, QByteArray> MovieListModel::roleNames() const {
    static const QHash<int, QByteArray> names{
        {MovieRole, "movie"},           {MovieIdRole, "movieId"},
        {TitleRole, "title"},           {TypeRole, "type"},
        {CategorieRole, "categorie"},   {SynopsisRole, "synopsis"},
        {PictureRole, "picture"},       {PriceLineRole, "priceLine"},
        {BadgeLabelRole, "badgeLabel"}, {BadgeColorRole, "badgeColor"},
        {BadgeIconRole, "badgeIcon"},   {SubtitleRole, "subtitle"},
        {IsSeriesRole, "isSeries"},     {LocationRole, "location"},
        {ArgumentRole, "argument"},
    };
    return names;
}

void MovieListModel::replace(const std::function<void()>& assign) {
    // The count is taken before the clear so it can be compared after the reset.
    const int before = rowCount();
    beginResetModel();
    m_movies.clear();
    m_items.clear();
    m_entries.clear();
    // The setter runs between begin and end of the reset, after the clear, so views never see the
    // old and new rows mixed.
    assign();
    endResetModel();
    // As in the episode model, countChanged fires only when the number of rows differs, even
    // across a change of shape.
    if (rowCount() != before) Q_EMIT countChanged();
}

void MovieListModel::setMovies(const QList<Movie>& movies) {
    replace([&] {
        m_kind = Kind::Movies;
        m_movies = movies;
    });
}

void MovieListModel::setDisplayItems(const QList<Catalogue::DisplayItem>& items) {
    replace([&] {
        m_kind = Kind::DisplayItems;
        m_items = items;
    });
}

void MovieListModel::setSeriesEntries(const QList<Catalogue::SeriesEntry>& entries) {
    replace([&] {
        m_kind = Kind::SeriesEntries;
        m_entries = entries;
    });
}

QVariantMap MovieListModel::get(int row) const {
    return rowValues(*this, row);
}
