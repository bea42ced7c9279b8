// Rows of the open site database's points table "points", read by tests.
#pragma once

#include <QVariantMap>

// The record with that RecNo, keys upper-case; empty when there is none.
QVariantMap PointsRow(int recNo);
int PointsRowCount();
