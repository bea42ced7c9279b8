#include "site_editors.h"

#include "add_units.h"
#include "frm_datum_sheet.h"
#include "frm_main.h"
#include "frm_polesheet.h"
#include "state.h"

namespace Ostrel {

void OpenUnitsEditor(QWidget* parent, const ModalRunner& run)
{
    AddUnits editor(parent);
    run(editor);
}

bool DefineUnitAt(QWidget* parent, const ModalRunner& run, double x1, double y1, double x2, double y2)
{
    AddUnits editor(parent);
    editor.Preset(x1, y1, x2, y2);
    run(editor);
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
    run(editor);
}

void OpenPrismsEditor(QWidget* parent, const ModalRunner& run)
{
    frmPolesheet editor(parent);
    run(editor);
}

} // namespace Ostrel
