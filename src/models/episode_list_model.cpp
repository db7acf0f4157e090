/*
 * Exposes one season's episodes to QML as a list model. setEpisodes replaces the whole list with a
 * model reset. data maps each role to a field or to text and a picture source derived from it. get
 * returns a row as a map through rowValues.
 */
#include "episode_list_model.h"

#include "model_rows.h"

#include "catalogue.h"
#include "core/constants/api_constants.h"
#include "core/media/picture_cache.h"

int EpisodeListModel::rowCount(const QModelIndex& parent) const {
    // A flat list: any valid parent has no children.
    return parent.isValid() ? 0 : int(m_episodes.size());
}

QVariant EpisodeListModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Movie& episode = m_episodes[index.row()];
    switch (role) {
        case TagRole:
            // The position is the row plus one, so the third card of a season with unnumbered
            // episodes reads "Épisode 3".
            return Catalogue::episodeTag(episode, index.row() + 1);
        case Qt::DisplayRole:
        case TitleRole:
            return episode.title;
        case SynopsisRole:
            return episode.synopsis;
        case PictureRole:
            return PictureCache::sourceFor(ApiConstants::moviePictureUrl(episode.image));
        case LocationRole:
            return Catalogue::movieLocation(episode);
        case ArgumentRole:
            return QVariant::fromValue(episode);
        default:
            return {};
    }
}

QHash<int, QByteArray> EpisodeListModel::roleNames() const {
    // Built once and shared by every call; these names are also the keys that get returns.
    static const QHash<int, QByteArray> names{
        {TagRole, "tag"},         {TitleRole, "title"},       {SynopsisRole, "synopsis"},
        {PictureRole, "picture"}, {LocationRole, "location"}, {ArgumentRole, "argument"},
    };
    return names;
}

void EpisodeListModel::setEpisodes(const QList<Movie>& episodes) {
    const int before = rowCount();
    beginResetModel();
    m_episodes = episodes;
    endResetModel();
    // Swapping a season for another of the same size resets the rows but emits no countChanged.
    if (rowCount() != before) Q_EMIT countChanged();
}

QVariantMap EpisodeListModel::get(int row) const {
    return rowValues(*this, row);
}
