// One shot as it is stored: its record of the points table, new or stored
// already, and what the units table keeps of it, decided whole before any of
// it is written, so that a shot is committed in one transaction or not at
// all. Needs no window.
#pragma once

#include "point_edits.h"

#include <QList>
#include <QString>
#include <optional>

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
    // The stored record that changes; none: the record is new, numbered
    // when it is stored.
    std::optional<int> recNo;
    // The columns of the record in the order written, each a value its
    // column takes (checked with Recordset::valueAsStored); of a stored
    // record only those that change.
    ColumnValues record;
    QList<UnitRowChange> unitRows;
};

// Writes the record, a new one appended to PointsRS numbered after the
// table's highest or the stored one changed, and changes the units' rows, in
// one transaction: everything or nothing is committed. PointsRS then stands
// on the record; its number is returned. A failure is a Dao::Error "Error
// when writing " + what + ": " + why, and leaves the tables and PointsRS as
// they were.
int StoreShot(const ShotToStore& shot);

// Changes the units' rows as they are given, in the caller's transaction.
void WriteUnitRows(const QList<UnitRowChange>& rows);

// An edit of stored records: values written into records, in order, with
// what the units table keeps of it.
struct RecordWrite {
    QList<int> recNos;
    ColumnValues values;
};
struct EditToStore {
    QList<RecordWrite> writes;
    QList<UnitRowChange> unitRows;
};

// Writes the edit in one transaction: everything or nothing is committed.
// PointsRS stays on the record it stood on. A failure is a Dao::Error as
// StoreShot's.
void StoreEdit(const EditToStore& edit);

} // namespace Ostrel
