/*
 * Serves one series' seasons to QML: setSeries regroups the episodes into seasons and resets the
 * model, data derives each card's texts, picture and destination from a season's stored episodes,
 * and get gives a row as a name-keyed map.
 */
#include "season_list_model.h"

#include "model_rows.h"

#include "catalogue.h"
#include "core/constants/api_constants.h"
#include "core/media/picture_cache.h"

int SeasonListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_seasons.size());
}

QVariant SeasonListModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Season& season = m_seasons[index.row()];
    // The season's first episode supplies both the picture and the representative in the argument;
    // constFirst needs every stored season to hold at least one episode.
    const Movie& first = season.episodes.constFirst();
    switch (role) {
        case SeasonRole:
            return season.number;
        case Qt::DisplayRole:
        case LabelRole:
            return Catalogue::seasonLabel(season.number);
        case EpisodeCountRole:
            return Catalogue::episodeCountText(int(season.episodes.size()));
        case PictureRole:
            return PictureCache::sourceFor(ApiConstants::moviePictureUrl(first.image));
        case LocationRole:
            return QStringLiteral("/series-episodes");
        case ArgumentRole:
            // Together with the location role, this is what openRow pushes, so the episodes screen
            // gets its episodes without a new request.
            return Catalogue::seriesEpisodesArgument(m_title, season.number, season.episodes,
                                                     first);
        default:
            return {};
    }
}

QHash<int, QByteArray> SeasonListModel::roleNames() const {
    static const QHash<int, QByteArray> names{
        {SeasonRole, "season"},   {LabelRole, "label"},       {EpisodeCountRole, "episodeCount"},
        {PictureRole, "picture"}, {LocationRole, "location"}, {ArgumentRole, "argument"},
    };
    return names;
}

void SeasonListModel::setSeries(const QString& title, const QList<Movie>& episodes) {
    const int before = rowCount();
    beginResetModel();
    m_title = title;
    m_seasons.clear();
    const auto seasons = Catalogue::buildSeasons(episodes);
    for (auto it = seasons.cbegin(); it != seasons.cend(); ++it)
        m_seasons.append(Season{it.key(), it.value()});
    endResetModel();
    // The reset alone refreshes the rows; countChanged fires only when the count moves. For
    // example, 3 seasons replaced by 3 emit nothing, and 3 replaced by 4 emit once.
    if (rowCount() != before) Q_EMIT countChanged();
}

QVariantMap SeasonListModel::get(int row) const {
    return rowValues(*this, row);
}
