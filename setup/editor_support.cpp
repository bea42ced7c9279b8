/*
 * Holds helpers shared by the site editors. Measurement state is read from globals, and
 * EditorDialog sends every window close through reject, returning the keyboard to the record bar.
 */
#include "editor_support.h"

#include "exchange.h"
#include "frm_main.h"
#include "screens.h"
#include "state.h"

#include <QCloseEvent>

namespace Ostrel {

bool MeasurementShowing()
{
    return StatusPanelVisible[7];
}

bool ShotWaiting()
{
    return ShotInProgress || OstrelWindows::InstrumentBusy();
}

bool MeasurementKeepsWindow()
{
    if (MeasurementShowing()) {
        CancelFlag = true;   // ends the measurement
        return true;
    }
    return ShotWaiting();
}

void FocusRecordBar()
{
    if (auto* frm = dynamic_cast<frmMain*>(&screens()))
        frm->Picture1->setFocus();
}

void EditorDialog::closeEvent(QCloseEvent* event)
{
    // The close is ignored so that reject, which each editor may override, decides whether the
    // window goes.
    event->ignore();
    reject();
}

void EditorDialog::done(int r)
{
    QDialog::done(r);
    FocusRecordBar();
}

} // namespace Ostrel
