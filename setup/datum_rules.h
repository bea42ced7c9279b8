// The rules of the datums editor that need no window: what a datum must be
// to be stored, storing and deleting one, and the rows its grid shows.
#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

namespace Ostrel {

// The Name column's size.
constexpr int DatumNameLength = 20;

// A datum as the editor's boxes hold it.
struct DatumEntry {
    QString name, x, y, z;
};

// Why name cannot name a datum (none, a control character such as a line
// break, or blanks at its ends, which the CFG file would lose when the datum
// is the station), or none.
std::optional<QString> DatumNameRefusal(const QString& name);

// The checks made before a datum is stored, in their order: the message of
// the first that fails, or none. Nothing is stored or deleted before them.
std::optional<QString> CheckDatumEntry(const DatumEntry& entry);

// A datum of that name (any case) is stored.
bool DatumExists(const QString& name);

// Stores the checked datum, made at `created`, in place of every datum of
// the same name (any case), in one step: a failure keeps the datum that was
// there. Throws Dao::Error.
void ReplaceDatum(const DatumEntry& entry, const QDateTime& created);

void DeleteDatum(const QString& name);

// Why text cannot be stored in a column of the earlier edition's grid (the
// table's name column nameColumn, "X", "Y" or "Z") of the datum named
// datum, or none: a name that DatumNameRefusal refuses, that is longer than
// its column or that another datum holds (compared as the name index
// compares them); a coordinate that is no number (an empty one is stored
// empty).
std::optional<QString> DatumValueRefusal(const QString& nameColumn, const QString& datum, const QString& column,
                                         const QString& text);

// One cell of a datum changed in the earlier edition's grid: its name
// (nameColumn, the table's name column) or a coordinate ("X", "Y", "Z"),
// the name as typed, a coordinate as the number it reads as, an empty
// coordinate stored empty. A value the table refuses, or a coordinate that
// is no number, changes nothing: Dao::Error.
void SetDatumValue(const QString& nameColumn, const QString& name, const QString& column, const QString& text);

// A datum as the grid shows it: the creation day as yyyy-mm-dd, the
// coordinates with three decimals; an empty value as an empty text.
struct DatumGridRow {
    QString name, creation, x, y, z;
};
// Every datum, in name order.
QList<DatumGridRow> DatumGridRows();

} // namespace Ostrel
