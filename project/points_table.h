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

// Why a column made elsewhere would not hold what the program keeps in a
// column of its own of the type made (Text, Double or Date; another type is
// not judged), as the database layer stores it; none when it would. A text
// column needs a text or memo column (NoText). A number column needs one
// that keeps its numbers: a column of whole numbers (declared SMALLINT or
// INTEGER), which the layer rounds them to, or of Yes/No (BOOLEAN) changes
// them (ChangesNumbers); a SINGLE column keeps the double it is given, as a
// DOUBLE one does, only their declarations differ; another column holds no
// numbers (NoNumbers). A date column needs one that takes a date: a date,
// text or memo column (NoDates).
enum class ColumnMisfit { NoText, NoNumbers, ChangesNumbers, NoDates };
std::optional<ColumnMisfit> MisfitOf(const Dao::Field& found, Dao::Type made);
// What a column that changes numbers, declared as given
// (Dao::typeDeclaration), does to them, for a message: "would round" or
// "would make Yes or No of".
QString NumbersChange(const QString& declared);

// How the columns of the table stored in db under that name stand against
// the CFG fields: the first column that is no field's (the record counter
// aside) or, with none, the first field without a column; then, in field
// order, the first field whose column does not hold its values as they are
// typed or measured, as far as kinds asks. None when they match.
// A column of another kind than its field's is told as a ColumnKind
// mismatch, with how it does not fit (MisfitOf).
// With ColumnKinds::Declared, what the opener asks: only a NUMERIC or
// INSTRUMENT field whose column would change its numbers
// (ColumnMisfit::ChangesNumbers, the rule the import holds tables to as
// well), read from the declarations alone. Other kinds the opener takes: a
// project whose field became NUMERIC in the field editor keeps its text
// column and still opens, and reading the values takes a pass over the
// whole table.
// With ColumnKinds::Checked, a table from elsewhere is held to what the
// program's own columns keep: a NUMERIC or INSTRUMENT field needs a number
// column that keeps its numbers and holds no value that is no number
// (NotANumber; Null is none); a TEXT, MENU or UNIT field a text column.
struct FieldsMismatch {
    enum class Kind { ColumnWithoutField, FieldWithoutColumn, ColumnKind, NotANumber };
    Kind kind;
    QString column;   // the column (or field) at fault
    // NotANumber: the first such value, as text; ColumnKind: the column's
    // type as declared ("INTEGER").
    QString value;
    ColumnMisfit misfit{};   // ColumnKind: how the column does not fit

    bool ofNames() const { return kind == Kind::ColumnWithoutField || kind == Kind::FieldWithoutColumn; }
};
enum class ColumnKinds { Declared, Checked };
std::optional<FieldsMismatch> CompareWithFields(Dao::Database& db, const QString& table,
                                                ColumnKinds kinds = ColumnKinds::Declared);

// Why a column that changes numbers does not serve the CFG field of its
// name: "its column X is declared INTEGER and would round the numbers of
// the CFG file's field X, which is NUMERIC".
QString ChangedNumbersWhy(const QString& column, const QString& declared);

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
// the fields' lengths; then refreshes the recording screen. A table whose
// column would change the numbers of its field (CompareWithFields) is
// refused before anything is changed: the message names the table, the
// column and its declared type, CancelFlag is set, and the table that was
// open stays open, with its name and warnings. A table that cannot be read
// (another program holds the database) throws Dao::Error and leaves the
// table that was open open, with its name and warnings.
void OpenPointsTable();

// Brings the column of field i to FieldLength(i), keeping its values, in one
// transaction: on any failure the table stays as it was and the user is told.
void ResizePointsField(int field);

// Fills TableNames(1..TableCount) with the lower-cased names of the tables
// that can serve as points tables.
void ListPointsTables();

} // namespace OstrelWindows
