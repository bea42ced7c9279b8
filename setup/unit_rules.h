// The rules of the units editor that need no window: what a unit must be to
// be stored, how units may lie beside each other, how a row of the units
// table holds a unit's shape, and the unit's last ID.
#pragma once

#include <QList>
#include <QString>
#include <QVariant>
#include <optional>
#include <utility>

namespace Ostrel {

enum class UnitShape { None, Rectangle, Circle, NoLimits };

// A unit as the editor's boxes hold it.
struct UnitEntry {
    QString name;                    // trimmed
    UnitShape shape = UnitShape::None;
    QString x1, y1, x2, y2;          // rectangle: south-west and north-east corners
    QString centerX, centerY, radius;
    QString lastID;
};

// Where the editor puts the focus after a refusal.
enum class UnitFocus { Stay, Name, Rectangle, LastID };

struct UnitRefusal {
    QString message;
    UnitFocus focus = UnitFocus::Stay;
};

// The longest unit name and last ID that can be stored: the CFG's lengths
// of the fields UNIT and ID, within the units table's columns (a CFG
// without an ID field: the column's width).
int UnitNameLimit();
int LastIDLimit();

// The checks made before a unit is stored, in their order; the first that
// fails, or none. The name holds no control character; a used coordinate or
// radius must be a number, a radius above 0; the last ID as LastIDRefusal
// says.
std::optional<UnitRefusal> CheckUnitEntry(const UnitEntry& entry, int nameLimit, int lastIDLimit);

// Why the text cannot be stored as a unit's last ID, or none: it must be a
// whole number (the blanks it is right-justified with aside, no other
// character that is no digit) of at most limit digits.
std::optional<QString> LastIDRefusal(const QString& text, int limit);

// The last ID as Add and Update store it: right-justified to the ID field;
// as typed when the CFG has no ID field.
QString StoredLastID(const QString& text);

// What storing a unit of that name (upper-cased, checked) does. shown is the
// unit the editor shows, chosen from its list (empty: none); that unit is
// updated. A unit of that name (any case) stored otherwise would be
// replaced: the user is asked first.
enum class UnitStore { Add, Replace, Update, ShownUnitGone };
UnitStore UnitStoreFor(const QString& name, const QString& shown);

struct Bounds {
    double minX = 0, minY = 0, maxX = 0, maxY = 0;
};

// The rectangles share ground: a shared edge or corner is no overlap, a
// rectangle inside or across the other is.
bool RectanglesOverlap(const Bounds& a, const Bounds& b);

// The rectangle overlaps the rectangle of a unit other than `except`; rows
// without all four bounds, circles and units without limits never count.
bool OverlapsAnotherUnit(const Bounds& rectangle, const QString& except);

// The rectangle of a checked entry.
Bounds BoundsOf(const UnitEntry& entry);

// Every shape column of a row holding the entry's shape (checked): the
// columns of the other shapes are empty.
QList<std::pair<QString, QVariant>> ShapeColumns(const UnitEntry& entry);

// Stores the unit (name upper-cased by the caller, checked) with suffix 0 in
// place of the unit of that name, if any, in one step, so a failure keeps the
// unit that was there. What the user did not give stays as that unit had
// it: its unit default values, and its last ID when lastID is none (a new
// unit then starts at 0). Throws Dao::Error.
void ReplaceUnit(const UnitEntry& entry, const std::optional<QString>& lastID);

// Changes the stored unit's row: last ID, suffix 0, shape, and the values
// of unit default fields (an empty text is no value). Throws Dao::Error.
void UpdateUnit(const UnitEntry& entry, const QString& lastID,
                const QList<std::pair<QString, QString>>& fieldValues);

// Sets the unit's last ID as it stands; false when there is no such unit.
bool SetLastID(const QString& unit, const QString& id);

// Removes the unit's row (its points stay).
void DeleteUnit(const QString& unit);

// A stored unit as the editor loads it into its boxes.
struct StoredUnit {
    UnitShape shape = UnitShape::Rectangle;
    QString x1, y1, x2, y2, centerX, centerY, radius;   // numbers in shortest form, "0" when empty
    QString lastID;                                     // "0" when empty
};
std::optional<StoredUnit> ReadUnit(const QString& unit);

// The highest numeric object ID of the unit in the plotting program's
// tables and every points table, rounded to a whole number; 0 when none.
long long LookupLastID(const QString& unit);

} // namespace Ostrel
