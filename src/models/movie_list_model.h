#pragma once

#include "catalogue.h"

#include <QAbstractListModel>

#include <functional>

// What the title lists, grids and rows show: one row per title or per series, with every
// text, colour and destination already decided, so a card only lays them out.
class MovieListModel : public QAbstractListModel {
    Q_OBJECT
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged)

public:
    enum Role {
        MovieRole = Qt::UserRole + 1,
        MovieIdRole,
        TitleRole,
        TypeRole,
        CategorieRole,
        SynopsisRole,
        PictureRole,     // image://media/… source of the title's picture
        PriceLineRole,   // "" unless the title is a rental
        BadgeLabelRole,  // "" when the title has no plan badge
        BadgeColorRole,  // QColor; transparent without a badge
        BadgeIconRole,
        SubtitleRole,  // season count of a series list entry, else ""
        IsSeriesRole,
        LocationRole,  // "/movie/<id>" or "/series-seasons"
        ArgumentRole,  // the Movie, or the series' map for the seasons screen
    };
    Q_ENUM(Role)

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // Plain titles, each opening its own page (grids, carousel, rentals).
    void setMovies(const QList<Movie>& movies);
    // Home rows: films and folded series.
    void setDisplayItems(const QList<Catalogue::DisplayItem>& items);
    // Series lists: one entry per series with its season count.
    void setSeriesEntries(const QList<Catalogue::SeriesEntry>& entries);

    // Every role of one row by name; an empty map outside the rows.
    Q_INVOKABLE QVariantMap get(int row) const;

Q_SIGNALS:
    void countChanged();

private:
    enum class Kind { Movies, DisplayItems, SeriesEntries };
    struct RowView {
        const Movie* movie;
        bool isSeries;
        const QList<Movie>* episodes;
        const QString* subtitle;
    };

    RowView rowAt(int row) const;
    void replace(const std::function<void()>& assign);

    // Only the list of the current kind is filled; rows are read from it as they are shown,
    // so a reset costs nothing per title.
    Kind m_kind = Kind::Movies;
    QList<Movie> m_movies;
    QList<Catalogue::DisplayItem> m_items;
    QList<Catalogue::SeriesEntry> m_entries;
};
