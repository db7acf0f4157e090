#pragma once

#include <QAbstractItemModel>

class Router;

// Opens what a row of a list model points at (its "location" and "argument" roles), so a
// record or a series map goes from the model to the router without passing through JS.
void openRow(Router& router, const QAbstractItemModel* model, int row);
