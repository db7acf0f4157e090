#include "row_navigation.h"

#include "core/navigation/router.h"

namespace {
int roleNamed(const QAbstractItemModel* model, const QByteArray& name) {
    const auto names = model->roleNames();
    for (auto it = names.begin(); it != names.end(); ++it) {
        if (it.value() == name) return it.key();
    }
    return -1;
}
}  // namespace

void openRow(Router& router, const QAbstractItemModel* model, int row) {
    if (!model || row < 0 || row >= model->rowCount()) return;
    const QModelIndex index = model->index(row, 0);
    const QString location = model->data(index, roleNamed(model, "location")).toString();
    if (location.isEmpty()) return;
    router.push(location, model->data(index, roleNamed(model, "argument")));
}
