/*
 * Reads a row's roles by name and pushes its location with its argument; a null model or an empty
 * location pushes nothing.
 */
#include "row_navigation.h"

#include "core/navigation/router.h"
#include "models/model_rows.h"

void openRow(Router& router, const QAbstractItemModel* model, int row) {
    if (!model) return;
    const QVariantMap values = rowValues(*model, row);
    const QString location = values.value(QStringLiteral("location")).toString();
    if (location.isEmpty()) return;
    router.push(location, values.value(QStringLiteral("argument")));
}
