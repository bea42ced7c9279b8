// One shot as it is stored: the new record of the points table and what the
// units table keeps of it, decided whole before any of it is written, so
// that a shot is committed in one transaction or not at all. Needs no window.
#pragma once

#include "point_edits.h"

#include <QList>
#include <QString>

namespace Ostrel {

// What a shot changes in the row of one unit.
struct UnitRowChange {
    QString unit;
    // The unit had no row: one is added with the values.
    bool addRow = false;
    // The columns of the row, in the order written (its last ID and suffix,
    // the unit fields, the default prism).
    ColumnValues values;
};

struct ShotToStore {
    // The columns of the new record in the order written, each a value its
    // column takes (checked with Recordset::valueAsStored); the record number
    // is given when the record is stored.
    ColumnValues record;
    QList<UnitRowChange> unitRows;
};

// Appends the record to PointsRS, numbered after the table's highest, and
// changes the units' rows, in one transaction: everything or nothing is
// committed. PointsRS then stands on the new record; the record number is
// returned. A failure is a Dao::Error "Error when writing " + what + ": " +
// why, and leaves the tables and PointsRS as they were.
int StoreShot(const ShotToStore& shot);

} // namespace Ostrel
