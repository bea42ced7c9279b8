// Grids whose cells store what is typed into them at once. A value that
// cannot be stored never reaches its cell, so the row stays as it was, and
// the reason is told once the view has closed its editor: a message box
// opened while the view commits an editor takes the focus from that editor,
// and the view then closes and deletes it under its own feet.
#pragma once

#include "prompter.h"

#include <QString>
#include <functional>
#include <memory>
#include <optional>

class QObject;
class QTableWidgetItem;

namespace Ostrel {

// What a window does with text typed into a cell of its grid: stores it and
// returns nothing, or returns why not, in the program's words. A Dao::Error
// or FileError it throws is a failure of the system, told as the program's
// sentence with the system's text as its cause; the cell keeps its value.
using CellStore = std::function<std::optional<QString>(const QTableWidgetItem& cell, const QString& text)>;

// Makes the cells of one grid, each taking a typed value only once store has
// taken it. Text the window sets while it fills the grid is not stored. A
// cell the window makes not editable stores nothing, so it takes no text
// at all.
class StoredCells {
public:
    explicit StoredCells(CellStore store);
    QTableWidgetItem* make(const QString& text) const;

private:
    std::shared_ptr<const CellStore> store;
};

// Runs step once the event that is being handled (a view committing an
// editor among them) is over; not at all when context has gone by then.
void AfterEdit(QObject* context, std::function<void()> step);

// Tells the message once the event that is being handled is over.
void TellAfterEdit(const QString& message, Icon icon = Icon::None);

} // namespace Ostrel
