/*
 * Setting the page id fetches that page's argument from the router for the subclass's setArgument;
 * without a router, only the id changes.
 */
#include "route_page_controller.h"

#include "core/navigation/router.h"
#include "row_navigation.h"

RoutePageController::RoutePageController(Router* router, QObject* parent)
    : QObject(parent), m_router(router) {}

void RoutePageController::setPageId(int pageId) {
    m_pageId = pageId;
    if (m_router) setArgument(m_router->argumentOf(pageId));
    Q_EMIT pageIdChanged();
}

void RoutePageController::openRowOf(const QAbstractItemModel* model, int row) {
    if (m_router) openRow(*m_router, model, row);
}
