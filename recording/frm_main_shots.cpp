// The commands that record points: New Object, +-Shot and the shot buttons.
#include "frm_main.h"
#include "state.h"

#include "current_record.h"
#include "db/database.h"
#include "edition.h"
#include "exchange.h"
#include "helpers.h"
#include "points_notice.h"
#include "points_table.h"
#include "protocol.h"
#include "reporting.h"
#include "screen_text.h"
#include "serial_link.h"
#include "site_database.h"
#include "speech.h"

#include <QComboBox>
#include <QLineEdit>

using namespace Ostrel;

namespace {

// Why the instrument cannot measure now, or "".
QString instrumentRefusal()
{
    if (!StationInitialized)
        return QStringLiteral("Total Station not initialized.  Initialize before recording points");
    if (!PolesRS || PolesRS->recordCount() == 0)
        return QStringLiteral("No prisms defined.  Define before taking a shot");
    if (OstrelWindows::IsSimulate(Instrument))
        return QString();
    // A device that was lost is opened again, or the user is told why not.
    if (const auto failed = OstrelWindows::ReopenLostPort())
        return *failed;
    if (!OstrelWindows::PortOpen())
        return QStringLiteral("Total Station not cabled.  Connect its cable to the computer, then choose the "
                              "instrument and its port with Station > Select Total Station Type and COM port "
                              "settings.");
    return QString();
}

// Why no shot can be stored now, or "". A full points table refuses before
// anything is measured.
QString shotRefusal()
{
    if (!PointsTableOpen() || !PointsRS)
        return QStringLiteral("Point table must be opened.");
    if (const QString refusal = instrumentRefusal(); !refusal.isEmpty())
        return refusal;
    try {
        NextRecordNumber();
    } catch (const Dao::Error& e) {
        return e.inUse() ? FailureText(ShotNotTaken, e.cause()) : e.description();
    }
    return QString();
}

// Why no measure-only shot can be taken now, or "": it needs no points table.
// The earlier edition asks for no database (without one there are no prisms).
QString xShotRefusal()
{
    if (SiteDBFile.isEmpty() && Rules().xShotDatabaseAndUnit)
        return QStringLiteral("Open Site Database and define prisms before recording points");
    return instrumentRefusal();
}

} // namespace

// A shot started (from a key or the X-Shot window) while another exchange
// with the instrument runs would take that one's answers: it is refused
// without a word (its commands show disabled).
bool frmMain::shotRefused(bool storing)
{
    if (OstrelWindows::InstrumentBusy())
        return true;
    const QString refusal = storing ? shotRefusal() : xShotRefusal();
    if (!refusal.isEmpty())
        MsgBox(refusal);
    return !refusal.isEmpty();
}

bool frmMain::CheckStatus()
{
    return shotRefused(true);
}

void frmMain::cmdShoot_Click()
{
    if (shootNewObject(0))
        focusFirstBlank(true);
}

void frmMain::Button_Click(int index)
{
    if (index >= 1 && index <= MaxButtons && shootNewObject(index))
        focusFirstBlank(true);
}

// The shot that starts an object: the unit's next ID, suffix 0, then the
// shot stored whole with its unit and a button's presets. False when nothing
// was stored: the screen shows what it showed before, or the table's last
// record after a unit lookup that came to no unit.
bool frmMain::shootNewObject(int button)
{
    if (CheckStatus())
        return false;
    // A box left now is left before the shot begins.
    Picture1->setFocus();
    ShotLock locked(*this);
    const ScreenValue before = screenValue();
    std::optional<ShotObject> object;
    if (!ReportingFailures(QStringLiteral("The shot was not stored"), [&] {
            RecordingStep s(RecordingProject::Open(SelectedUnit), before);
            object = settle<ShotObject>([&](const Replies& r) { return s.newObject(r); });
        })
        || !object) {
        restoreScreen(before);
        return false;
    }
    return Take_Shot(before, *object, true, button) == ShotOutcome::Stored;
}

// After a shot that found no unit the table's last record is shown, as
// after the deletion of a shot.
void frmMain::showLastRecord()
{
    if (PointsRS->recordCount() == 0)
        EmptyShotBoxes();
    else
        PointsRS->moveLast();
    ShowValues();
    Picture1->setFocus();
}

void frmMain::focusFirstBlank(bool announce)
{
    if (announce && SpeakUnitID)
        AnnounceUnitID(txtUnit->currentText(), txtID->currentText());
    Picture1->setFocus();
    // The earlier edition leaves the focus on the record bar.
    if (Rules().placeCursorAfterShot)
        FindBlankField();
}

// The continuation goes on with the object on the screen or, when that is
// not the object of the table's last record, with the one the user names,
// which the screen then shows.
void frmMain::cmdPlusShot_Click()
{
    if (CheckStatus())
        return;
    Picture1->setFocus();
    ShotLock locked(*this);
    ScreenValue before = screenValue();
    std::optional<ShotObject> object;
    if (!ReportingFailures(QStringLiteral("The shot was not stored"), [&] {
            RecordingStep s(RecordingProject::Open(SelectedUnit), before);
            object = settle<ShotObject>([&](const Replies& r) { return s.continuation(r); });
        })
        || !object) {
        // The record shown had gone: the screen shows the table as it now is.
        if (PointsRS && PointsRS->currentDeleted())
            ShowValues();
        return;
    }
    if (object->lastRecord) {
        PointsRS->moveLast();
        ShowValues();
        before = screenValue();
    }
    if (Take_Shot(before, *object, false) == ShotOutcome::Stored)
        focusFirstBlank(false);
}
