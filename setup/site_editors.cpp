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

// Runs the editor; when it wrote to the site database, follow runs once it
// has closed: the lists are read again and the change announced, so that the
// recording screen and the plot show it. An editor looked at and closed
// changes nothing, not even a zoomed plot.
void runEditor(QDialog& editor, const ModalRunner& run, void (*follow)())
{
    const qint64 before = writtenRows();
    run(editor);
    if (writtenRows() != before)
        follow();
}

void followUnits()
{
    ReportingFailures(QStringLiteral("The units could not be listed again"), [] { ReloadUnitList(); });
}

void followPrisms(PrismNotice notice)
{
    // The screen keeps its prism chosen (the earlier edition chose the first,
    // and the next shot took another pole's height without a word).
    ReportingFailures(QStringLiteral("The prisms could not be listed again"), [notice] { ReloadPrismList(notice); });
}

} // namespace

void OpenUnitsEditor(QWidget* parent, const ModalRunner& run)
{
    AddUnits editor(parent);
    runEditor(editor, run, followUnits);
}

bool DefineUnitAt(QWidget* parent, const ModalRunner& run, double x1, double y1, double x2, double y2)
{
    AddUnits editor(parent);
    editor.Preset(x1, y1, x2, y2);
    runEditor(editor, run, followUnits);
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
    runEditor(editor, run, AnnounceDatumsChange);
}

// The prism list is read again after every closing, also when the editor
// wrote nothing: a height or an offset left empty by another program is
// then told and mended before a shot takes it. Only what changed is
// announced then.
void OpenPrismsEditor(QWidget* parent, const ModalRunner& run)
{
    frmPolesheet editor(parent);
    const qint64 before = writtenRows();
    run(editor);
    followPrisms(writtenRows() != before ? PrismNotice::Always : PrismNotice::OnlyChanges);
}

} // namespace Ostrel
