// The rules of the prisms editor that need no window: the ranges of a pole
// height and an offset, what a new prism must be to be added, and the
// changes its grid makes to the prisms table.
#pragma once

#include "db/database.h"

#include <QList>
#include <QString>
#include <optional>

namespace Ostrel {

// The longest name the Add box takes by typing, and the Name column's size.
constexpr int PrismNameKeys = 15;
constexpr int PrismNameLength = 20;

// The message for a height or offset box whose leading number (0 for none)
// is out of range, or none.
std::optional<QString> HeightOutOfRange(const QString& text);
std::optional<QString> OffsetOutOfRange(const QString& text);
// The same rule for a value of the grid's column "Height" or "Offset"; none
// for the name column.
std::optional<QString> PrismValueOutOfRange(const QString& column, const QString& text);

// Why name cannot name a prism, whichever box or cell it was typed into: none
// or blanks only, a control character (a line break, a tab), or longer than
// the Name column; or none.
std::optional<QString> PrismNameRefusal(const QString& name);

struct PrismEntry {
    QString name, height, offset;
};

enum class PrismFocus { Stay, Name, Height, Offset };

struct PrismRefusal {
    QString message;
    PrismFocus focus = PrismFocus::Stay;
};

// The checks made before a new prism is added, in their order; the first
// that fails, or none.
std::optional<PrismRefusal> CheckPrismEntry(const PrismEntry& entry);

// Adds the checked prism. Throws Dao::Error.
void AddPrism(const PrismEntry& entry);

// A prism as the grid shows it, with the row that holds it.
struct PrismRow {
    Dao::Bookmark row = 0;
    QString name, height, offset;
};
// Every prism, in name order.
QList<PrismRow> PrismRows();

// Why text cannot be stored in a column of the grid (the table's name
// column, "Height" or "Offset") of the prism in row, or of a new prism (no
// row), or none: a name that PrismNameRefusal refuses or that is held by
// another prism (compared as the name index compares them), a number that is
// missing or is no number. The ranges are PrismValueOutOfRange's.
std::optional<QString> PrismValueRefusal(std::optional<Dao::Bookmark> row, const QString& column, const QString& text);

// One cell of a prism changed in the grid (the table's name column, "Height"
// or "Offset"). A value the table refuses changes nothing: Dao::Error.
void SetPrismValue(Dao::Bookmark row, const QString& column, const QString& text);

void DeletePrism(Dao::Bookmark row);

// Why the prism typed into the grid's last row (the earlier edition's way to
// add one) cannot be added: the first of its values, in the grid's order,
// that PrismValueRefusal refuses; or none.
std::optional<QString> NewPrismRefusal(const PrismEntry& entry);

// Adds the prism typed into the grid's last row, its values as typed, once
// NewPrismRefusal has passed it. nameColumn is the table's name column.
// Throws Dao::Error.
void AddPrismFromGrid(const QString& nameColumn, const PrismEntry& entry);

} // namespace Ostrel
