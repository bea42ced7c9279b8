// The earlier edition's extras, for its program (ostrelwin10) alone: the
// handlers that only that edition has on the windows both editions share,
// and its windows that no menu or code opens (frmConvertCFG, frmDatummap,
// frmFields, frmBrowserecords).
//
// The program calls InstallEarlierEditionExtras once at its start, before
// it makes its main window: from then on each shared window that the
// earlier edition extends gets its handlers as it is made.
#pragma once

#include <QString>

class QAction;
class QLineEdit;
class frmDataGrid;
class frmDatumSheet;
class frmOffSet;
class frmPlot;
class mdiMain;

namespace Ostrel {

void InstallEarlierEditionExtras();
// Takes the handlers away again (tests).
void RemoveEarlierEditionExtras();

// The handlers, as each window gets them.
namespace EarlierHandlers {

// Edit > Delete Current Point before Delete All points, and Plot > Hide Plot
// after a separator below All.
void ExtendMainWindow(mdiMain& main);
// The main window's two commands.
void mnuDeleteLast_Click(mdiMain& main);
void mnuViewHide_Click(mdiMain& main, QAction& item);

// The typed grid size: leaving the box or Enter redraws the plot when it is
// a number above 0, else tells the user.
void ExtendPlot(frmPlot& plot);
bool GridSizeEntered(frmPlot& plot);
// The data grid reads the table again each time its window becomes the active one.
void ExtendDataGrid(frmDataGrid& grid);
// A typed offset that is no number is told at once.
void ExtendOffset(frmOffSet& offset);

// The datum sheet: its grid's column widths (at opening, after Save and
// after the name is checked); the typed name checked when Enter is pressed
// in its box or the box is left, the coordinates when their boxes are left.
void ExtendDatumSheet(frmDatumSheet& sheet);
void SetDatumColumnWidths(frmDatumSheet& sheet);
// A datum of the typed name is stored: the user is asked whether to replace
// it. Yes lets Save replace it (the old datum is kept until then); No puts
// the focus back into the name box with its text selected.
void DatumNameEntered(frmDatumSheet& sheet);
// A coordinate box left with a text that is no number is told; the text stays.
void CoordinateLeft(QLineEdit& box, const QString& axis);

// A public procedure of the recording screen that does nothing and that no
// code calls.
inline void SetCurser() {}

} // namespace EarlierHandlers

} // namespace Ostrel
