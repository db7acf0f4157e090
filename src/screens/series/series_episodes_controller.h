/*
 * QML sets pageId, the base class fetches that page's route argument, and setArgument derives the
 * header title, picture and episode list from it. The three text properties share the changed
 * signal, while episodes stays the same model object throughout. open(row) leaves through
 * openRowOf with that row's location and argument.
 */
#pragma once

#include "models/episode_list_model.h"

#include "screens/route_page_controller.h"

#include <QtQml/qqmlregistration.h>

class Router;

// The episodes of one season, in the order handed over by the seasons screen.
class SeriesEpisodesController : public RoutePageController {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString headerTitle READ headerTitle NOTIFY changed)
    Q_PROPERTY(QString picture READ picture NOTIFY changed)
    Q_PROPERTY(QString countText READ countText NOTIFY changed)
    Q_PROPERTY(EpisodeListModel* episodes READ episodes CONSTANT)

public:
    explicit SeriesEpisodesController(QObject* parent = nullptr);
    SeriesEpisodesController(Router* router, QObject* parent);

    void setArgument(const QVariant& argument) override;

    QString headerTitle() const { return m_headerTitle; }
    QString picture() const { return m_picture; }
    QString countText() const;
    EpisodeListModel* episodes() { return &m_episodes; }

    Q_INVOKABLE void open(int row);

Q_SIGNALS:
    void changed();

private:
    QString m_headerTitle;
    QString m_picture;
    EpisodeListModel m_episodes;
};
