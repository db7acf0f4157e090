#pragma once

#include "movie.h"

#include <QAbstractListModel>

// The episodes of one season, in the order they were handed over.
class EpisodeListModel : public QAbstractListModel {
    Q_OBJECT
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged)

public:
    enum Role {
        TagRole = Qt::UserRole + 1,  // "Épisode N"; N is the card's position when not a number
        TitleRole,
        SynopsisRole,
        PictureRole,
        LocationRole,  // "/movie/<id>"
        ArgumentRole,  // the Movie
    };
    Q_ENUM(Role)

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    void setEpisodes(const QList<Movie>& episodes);

    Q_INVOKABLE QVariantMap get(int row) const;

Q_SIGNALS:
    void countChanged();

private:
    QList<Movie> m_episodes;
};
