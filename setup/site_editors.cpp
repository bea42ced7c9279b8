#include "site_editors.h"

#include "add_units.h"
#include "db/database.h"
#include "frm_datum_sheet.h"
#include "frm_main.h"
#include "frm_polesheet.h"
#include "points_notice.h"
#include "reporting.h"
#include "site_database.h"
#include "state.h"

namespace Ostrel {

namespace {

// Rows written to the site database so far.
qint64 writtenRows()
{
    return SiteDB ? SiteDB->changeCount() : 0;
}

// The units editor run; what it stored is announced when it closes, so that
// the recording screen's unit list and the plot show it.
void runUnitsEditor(AddUnits& editor, const ModalRunner& run)
{
    const qint64 before = writtenRows();
    run(editor);
    if (writtenRows() != before)
        ReportingFailures([] { ReloadUnitList(); });
}

} // namespace

void OpenUnitsEditor(QWidget* parent, const ModalRunner& run)
{
    AddUnits editor(parent);
    runUnitsEditor(editor, run);
}

bool DefineUnitAt(QWidget* parent, const ModalRunner& run, double x1, double y1, double x2, double y2)
{
    AddUnits editor(parent);
    editor.Preset(x1, y1, x2, y2);
    runUnitsEditor(editor, run);
    return !CancelFlag || editor.UnitStored;
}

void InstallUnitsEditor(frmMain& frm)
{
    frm.ShowUnitsEditor = [&frm](double x1, double y1, double x2, double y2) {
        return DefineUnitAt(&frm, frm.runModal, x1, y1, x2, y2);
    };
}

void OpenDatumsEditor(QWidget* parent, const ModalRunner& run)
{
    frmDatumSheet editor(parent);
    const qint64 before = writtenRows();
    run(editor);
    if (writtenRows() != before)
        AnnounceDatumsChange();
}

void OpenPrismsEditor(QWidget* parent, const ModalRunner& run)
{
    frmPolesheet editor(parent);
    run(editor);
}

} // namespace Ostrel
