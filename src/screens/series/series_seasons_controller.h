/*
 * QML sets pageId, the base class fetches the route argument, and setArgument keeps the title,
 * derives the picture from the representative and regroups the episodes into the seasons model.
 * title, picture and availableText share the changed signal. open(row) pushes the chosen season's
 * location and argument through openRowOf.
 */
#pragma once

#include "models/season_list_model.h"

#include "screens/route_page_controller.h"

#include <QtQml/qqmlregistration.h>

class Router;

// The seasons of one series, derived from the episodes its opener handed over; no request.
class SeriesSeasonsController : public RoutePageController {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString picture READ picture NOTIFY changed)
    Q_PROPERTY(QString availableText READ availableText NOTIFY changed)
    Q_PROPERTY(SeasonListModel* seasons READ seasons CONSTANT)

public:
    explicit SeriesSeasonsController(QObject* parent = nullptr);
    SeriesSeasonsController(Router* router, QObject* parent);

    void setArgument(const QVariant& argument) override;

    QString title() const { return m_title; }
    QString picture() const { return m_picture; }
    QString availableText() const;
    SeasonListModel* seasons() { return &m_seasons; }

    Q_INVOKABLE void open(int row);

Q_SIGNALS:
    void changed();

private:
    QString m_title;
    QString m_picture;
    // Kept across arguments and refilled by each setArgument.
    SeasonListModel m_seasons;
};
