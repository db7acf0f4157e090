#pragma once

#include "core/state/holder.h"
#include "models/movie_list_model.h"

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointer>
#include <QVariantMap>

class Router;

// The three full lists of the catalogue (free titles, streaming, rental catalogue): one
// search text shared by the films grid and the series list, both rebuilt from the holder's
// list on every change of either.
class CatalogueListController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Kind kind READ kind WRITE setKind NOTIFY kindChanged)
    Q_PROPERTY(QString search READ search WRITE setSearch NOTIFY searchChanged)
    Q_PROPERTY(Holder* holder READ holder NOTIFY kindChanged)
    Q_PROPERTY(QString title READ title NOTIFY kindChanged)
    Q_PROPERTY(bool tabbed READ tabbed NOTIFY kindChanged)
    Q_PROPERTY(bool refreshable READ tabbed NOTIFY kindChanged)
    Q_PROPERTY(QString filmsEmptyText READ filmsEmptyText NOTIFY kindChanged)
    Q_PROPERTY(QString seriesEmptyText READ seriesEmptyText CONSTANT)
    Q_PROPERTY(MovieListModel* films READ films CONSTANT)
    Q_PROPERTY(MovieListModel* series READ series CONSTANT)

public:
    enum class Kind { Free, Streaming, RentalCatalog };
    Q_ENUM(Kind)

    explicit CatalogueListController(QObject* parent = nullptr);
    CatalogueListController(Router* router, QObject* parent);

    Kind kind() const { return m_kind; }
    void setKind(Kind kind);
    QString search() const { return m_search; }
    void setSearch(const QString& search);
    Holder* holder() const { return m_holder; }
    QString title() const;
    bool tabbed() const { return m_kind != Kind::Free; }
    QString filmsEmptyText() const;
    QString seriesEmptyText() const { return QStringLiteral("Aucune série disponible"); }
    MovieListModel* films() { return &m_films; }
    MovieListModel* series() { return &m_series; }

    // Columns, picture height and row height of the films grid for a window width.
    Q_INVOKABLE QVariantMap gridMetrics(qreal windowWidth) const;
    // Pull-to-refresh of the tabbed lists; completes at once.
    Q_INVOKABLE void refresh();
    Q_INVOKABLE void open(QAbstractItemModel* model, int row);

Q_SIGNALS:
    void kindChanged();
    void searchChanged();

private:
    void attach();
    void rebuild();

    QPointer<Router> m_router;
    Kind m_kind = Kind::Free;
    bool m_attached = false;
    QString m_search;
    Holder* m_holder = nullptr;
    QMetaObject::Connection m_connection;
    MovieListModel m_films;
    MovieListModel m_series;
};
