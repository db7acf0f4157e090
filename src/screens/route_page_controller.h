#pragma once

#include <QtQml/qqmlregistration.h>
#include "core/navigation/router.h"

#include <QAbstractItemModel>
#include <QObject>
#include <QPointer>
#include <QVariant>

// A controller built from its page's route argument. QML hands it the page's id; the
// argument is read from the router as it was given, so records and maps never pass through
// JS on the way.
class RoutePageController : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(int pageId READ pageId WRITE setPageId NOTIFY pageIdChanged)

public:
    RoutePageController(Router* router, QObject* parent);

    int pageId() const { return m_pageId; }
    void setPageId(int pageId);
    virtual void setArgument(const QVariant& argument) = 0;

Q_SIGNALS:
    void pageIdChanged();

protected:
    Router* router() const { return m_router; }
    // Opens what a row of one of the page's lists points at.
    void openRowOf(const QAbstractItemModel* model, int row);

private:
    QPointer<Router> m_router;
    int m_pageId = 0;
};
