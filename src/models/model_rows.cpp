/*
 * Reads one row of any item model at column 0 by asking data for each role in roleNames, keyed by
 * role name.
 */
#include "model_rows.h"

QVariantMap rowValues(const QAbstractItemModel& model, int row) {
    QVariantMap values;
    if (row < 0 || row >= model.rowCount()) return values;
    const QModelIndex at = model.index(row, 0);
    const auto names = model.roleNames();
    for (auto it = names.cbegin(); it != names.cend(); ++it)
        values.insert(QString::fromLatin1(it.value()), model.data(at, it.key()));
    return values;
}
