#pragma once

#include "movie.h"

#include <QAbstractListModel>

// The seasons of one series, ascending, each with what its card shows and the argument of
// the episodes screen it opens.
class SeasonListModel : public QAbstractListModel {
    Q_OBJECT
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged)

public:
    enum Role {
        SeasonRole = Qt::UserRole + 1,  // int
        LabelRole,                      // "Saison 2"
        EpisodeCountRole,               // "3 épisodes"
        PictureRole,                    // the season's first episode's picture source
        LocationRole,                   // "/series-episodes"
        ArgumentRole,                   // title, season, sorted episodes, first episode
    };
    Q_ENUM(Role)

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // The episodes may come in any order; seasons are recomputed from them.
    void setSeries(const QString& title, const QList<Movie>& episodes);

    Q_INVOKABLE QVariantMap get(int row) const;

Q_SIGNALS:
    void countChanged();

private:
    struct Season {
        int number;
        QList<Movie> episodes;  // sorted, never empty
    };

    QString m_title;
    QList<Season> m_seasons;
};
