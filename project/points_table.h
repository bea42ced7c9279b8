// The points table of the open site database: making one from the field
// model, opening it against the CFG fields, resizing a text column, listing
// the candidate tables, and appending a record of a raw measurement.
#pragma once

#include "db/database.h"
#include "state.h"

#include <QList>
#include <QVariant>
#include <optional>
#include <utility>

namespace Ostrel {

using ColumnValues = QList<std::pair<QString, QVariant>>;

// Makes a points table named name from the field model. The name is trimmed
// and handed back; when a table of that name exists the user is asked
// "Overwrite existing table?", and No hands back "" with nothing changed.
// Throws Dao::Error.
void CreatePointsTable(QString& name);

// A table is a points table when it has this column, its record counter
// (RecNo; in the earlier edition Ostrel_RecCounter, numbered by the database).
QString CounterColumn();
// The primary index "RecordCounter" of a points table, on its counter.
Dao::Index PointsCounterIndex();

// How the columns of the table stored in db under that name stand against
// the CFG fields, compared as the opener compares them: the first column
// that is no field's (the record counter aside) or, with none, the first
// field without a column. None when they match.
// With ColumnKinds::Checked, a table from elsewhere that would replace the
// open points table is also held to what the program's own columns keep: in
// field order, the first field whose column would not hold its values as
// they are typed or measured. A NUMERIC or INSTRUMENT field needs a Double
// column (NotANumberColumn: a text or date column; NarrowNumberColumn: one
// of whole numbers, single precision or Yes/No, which would round) that
// holds no value that is no number (Null is none); a TEXT, MENU or UNIT
// field a text column (NotATextColumn). The opener leaves that out: a
// project whose field became NUMERIC in the field editor keeps its text
// column and still opens, and reading the values takes a pass over the
// whole table.
struct FieldsMismatch {
    enum class Kind { ColumnWithoutField, FieldWithoutColumn, NotANumberColumn, NarrowNumberColumn, NotATextColumn,
                      NotANumber };
    Kind kind;
    QString column;   // the column (or field) at fault
    // NotANumber: the first such value, as text; NarrowNumberColumn and
    // NotATextColumn: the column's type as declared ("INTEGER").
    QString value;
};
enum class ColumnKinds { NotChecked, Checked };
std::optional<FieldsMismatch> CompareWithFields(Dao::Database& db, const QString& table,
                                                ColumnKinds kinds = ColumnKinds::NotChecked);

// Appends to PointsRS a record of the measurement's pole height (PRISM),
// coordinates and raw angles and distance, in the columns the table has. A
// value that its column refuses stores nothing: a Dao::Error "Error when
// writing " + the column + ": " + why.
void AddMeasurementRecord(const ShotData& shot);

// The record number of a new record of the open points table: the highest
// plus 1, or 1 in an empty table. A Dao::Error when it would pass MaxRecords.
int NextRecordNumber();
// Gives a new record of PointsRS its number, unless the database numbers it.
void NumberNewRecord(int number);
// Stores the record that PointsRS is adding (given its number first, when
// one is given) or editing: the values in their columns, then the record.
// A value that its column refuses, or the store, cancels the change: a
// Dao::Error "Error when writing " + the column (or "the record") + ": " + why.
void StorePendingRecord(const ColumnValues& values, std::optional<int> number = std::nullopt);

// The column that field i of the field model gets in a points or units
// table (a length of 0 becomes 20 in the model), or none for a field type
// that has no column. Text columns allow zero-length text as asked.
std::optional<Dao::Field> ColumnForField(int i, bool allowZeroLength);

} // namespace Ostrel

namespace OstrelWindows {

// Opens the table named by PointsTable as PointsRS after checking it against
// the CFG fields in both directions (a mismatch is reported, empties
// PointsTable and sets CancelFlag) and bringing its TEXT and MENU columns to
// the fields' lengths; then refreshes the recording screen. A table that
// cannot be read (another program holds the database) throws Dao::Error and
// leaves the table that was open open, with its name and warnings.
void OpenPointsTable();

// Brings the column of field i to FieldLength(i), keeping its values, in one
// transaction: on any failure the table stays as it was and the user is told.
void ResizePointsField(int field);

// Fills TableNames(1..TableCount) with the lower-cased names of the tables
// that can serve as points tables.
void ListPointsTables();

} // namespace OstrelWindows
