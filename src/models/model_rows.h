#pragma once

#include <QAbstractItemModel>
#include <QVariantMap>

// Every role of one row, by role name: what QML and tests read with a model's get(row).
// An empty map outside the rows.
QVariantMap rowValues(const QAbstractItemModel& model, int row);
