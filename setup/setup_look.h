// What the station windows share: the font, locked boxes, the read-only
// comparison grid, the modal showing.
#pragma once

#include <QFont>
#include <functional>
#include <QStringList>
#include <QVector>

class QDialog;
class QEvent;
class QLineEdit;
class QTableWidget;
class QWidget;

namespace Ostrel {

// The windows' font: a narrow sans serif at the design's 8.25 points.
QFont SetupFont();

// A locked box is grey and takes no typing; an unlocked one has the usual
// background.
void LockBox(QLineEdit* box, bool locked);

// A grid of text cells that the user cannot edit, without headers of its
// own: its first row and column are headings, as filled.
QTableWidget* ReadOnlyGrid(QWidget* parent);
// Fills the grid with the rows given; the first column is 300 twips wide,
// the others share the rest.
void FillGrid(QTableWidget* grid, const QVector<QStringList>& rows);
QString GridText(const QTableWidget* grid, int row, int column);

// Shows the window modally through run when given (tests act on the window
// there), else waits for it.
void ShowModal(QDialog& window, const std::function<int(QDialog&)>& run);

// A focus loss caused by the user moving on within the window (Tab, a click).
bool IsUserFocusOut(const QEvent* event);

} // namespace Ostrel
