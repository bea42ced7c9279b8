// Taking a shot: the measurement with the chosen prism, shown in the
// instrument boxes, decided by the recording step and stored whole; and
// what the screen shows once a shot or a move to another unit is stored.
#include "frm_main.h"
#include "state.h"

#include "exchange.h"
#include "helpers.h"
#include "points_notice.h"
#include "reporting.h"
#include "screen_text.h"
#include "shot.h"
#include "stored_shot.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

using namespace Ostrel;

void frmMain::refreshShotCommands()
{
    const bool enabled = shotsRunning == 0 && !OstrelWindows::InstrumentBusy();
    for (QPushButton* b : {cmdShoot, cmdPlusShot, Command1})
        b->setEnabled(enabled);
    for (int n = 1; n <= MaxButtons; ++n)
        Button[n]->setEnabled(enabled);
}

// The pole height and offset of the prism chosen in the box; 0 without one.
void frmMain::takePrismFrom(const QComboBox& prisms)
{
    const int k = prisms.currentIndex() >= 0 ? prisms.currentData().toInt() : 0;
    const bool chosen = k >= 1 && k <= MaxPrisms;
    Shot.PoleHeight = chosen ? PoleHeights[k] : 0;
    Shot.PoleOffset = chosen ? PoleOffsets[k] : 0;
}

frmMain::ShotOutcome frmMain::Take_Shot(ScreenValue before, const ShotObject& object, bool newObj, int button)
{
    // The screen shows the shot's object from here until the shot ends.
    showObject(object);
    if (!prismForShot()) {
        CancelFlag = true;
        restoreScreen(before);
        return ShotOutcome::NotTaken;
    }
    // A prism just picked in the prism window is the shot's.
    ScreenValue taken = before;
    taken.prism = chosenPrism();
    taken.poleHeight = taken.prism ? PoleHeights[taken.prism] : 0;
    takePrismFrom(*txtPrism);
    Picture1->setFocus();
    OstrelWindows::MeasureSiteShot(0);
    if (CancelFlag) {
        restoreScreen(before);
        return ShotOutcome::NotTaken;
    }
    showMeasurement();
    RecordingStep shot(RecordingProject::Open(SelectedUnit), taken);
    std::optional<ShotPlan> plan;
    int recNo = 0;
    const bool stored = ReportingFailures(ShotNotStored, [&] {
        plan = settle<ShotPlan>([&](const Replies& r) { return shot.shot(object, newObj, Shot, button, r); });
        takeDefaultUnit(shot);
        if (plan)
            recNo = StoreShot(plan->toStore());
    });
    if (!stored) {
        CancelFlag = true;
        restoreScreen(before);
        return ShotOutcome::NotTaken;
    }
    if (!plan) {
        CancelFlag = true;
        restoreScreen(before);
        showLastRecord();
        return ShotOutcome::NoUnit;
    }
    if (const std::optional<UnitMark>& mark = shot.unitMark())
        markUnit(mark->differs, mark->bold);
    showStoredShot(*plan, recNo);
    return ShotOutcome::Stored;
}

void frmMain::showMeasurement()
{
    const double xyz[] = {Shot.X, Shot.Y, Shot.Z};
    for (int k = 0; k < 3; ++k)
        txtXYZ[k]->setEditText(Fixed(xyz[k], 3));
    txtVangle->setText(SignificantText(Shot.Vangle, 7));
    txtHangle->setText(SignificantText(Shot.Hangle, 7));
    txtSlopeD->setText(SignificantText(Shot.SlopeD, 7));
}

// The shot is stored: what follows tells its own failures, never that the
// shot was not stored, and gives no ID back.
void frmMain::showStoredShot(const ShotPlan& plan, int recNo)
{
    ReportingFailures(QStringLiteral("The shot is stored, but it could not be shown"), [&] {
        const int count = PointsRS->recordCount();
        txtTotalRecords->setText(QString::number(count));
        if (recNo >= 0 && recNo <= MaxRecords)
            RecordPosition[recNo] = count;
        ShowValues();
    });
    ReportingFailures(QStringLiteral("The shot is stored, but the plot and the data grid could not show it"), [&] {
        emit shotStored();
        AnnouncePointsChange();
    });
    if (plan.addsUnitRow())
        listUnitAdded();
}

// The shown record went to another unit: it is shown with its new ID, and
// the other windows follow.
void frmMain::showUnitChanged(const ShotPlan& plan)
{
    ReportingFailures(QStringLiteral("The record was moved, but it could not be shown"), [&] { ShowValues(); });
    ReportingFailures(QStringLiteral("The record was moved, but the plot and the data grid could not show it"),
                      [] { AnnouncePointsChange(); });
    if (plan.addsUnitRow())
        listUnitAdded();
}
