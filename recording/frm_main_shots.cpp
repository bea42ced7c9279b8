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

std::optional<Dao::Bookmark> currentRecord()
{
    if (!HasCurrentRecord())
        return std::nullopt;
    return PointsRS->bookmark();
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
    ReportingFailures(QStringLiteral("The shot was not stored"), [this] {
        if (shootNewObject(0))
            focusFirstBlank(true);
    });
}

void frmMain::Button_Click(int index)
{
    ReportingFailures(QStringLiteral("The shot was not stored"), [this, index] {
        if (index >= 1 && index <= MaxButtons && shootNewObject(index))
            focusFirstBlank(true);
    });
}

// The shot that starts an object: the unit's next ID, suffix 0, then the
// shot stored whole with its unit and a button's presets. False when nothing
// was stored: the screen shows what it showed before, or the table's last
// record after a unit lookup that came to no unit.
bool frmMain::shootNewObject(int button)
{
    if (CheckStatus())
        return false;
    const QString previousID = txtID->currentText();
    const QString previousSuffix = txtSuffix->text();
    Picture1->setFocus();
    // Suffix 0 before the ID: the duplicate check may make the shot a
    // continuation of the object that has the ID already.
    txtSuffix->setText(QStringLiteral("0"));
    if (!IncrementID()) {
        txtSuffix->setText(previousSuffix);
        return false;
    }
    switch (Take_Shot(true, button)) {
    case ShotOutcome::Stored: return true;
    case ShotOutcome::NoUnit: return false;
    case ShotOutcome::NotTaken: break;
    }
    DecrementID(txtUnit->currentText(), txtID->currentText(), 0);
    txtID->setEditText(previousID);
    txtSuffix->setText(previousSuffix);
    return false;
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

void frmMain::cmdPlusShot_Click()
{
    ReportingFailures(QStringLiteral("The shot was not stored"), [this] {
        if (CheckStatus())
            return;
        if (PointsRS->recordCount() == 0) {
            MsgBox(QStringLiteral("No initial record in this series has been recorded.  Shoot as new object"));
            return;
        }
        if (txtID->currentText().trimmed().isEmpty() || txtUnit->currentText().trimmed().isEmpty()) {
            MsgBox(QStringLiteral("You cannot continue with an object unless it has a valid Unit and ID."));
            return;
        }
        Picture1->setFocus();
        if (!continueWhichObject())
            return;
        const QString unit = txtUnit->currentText(), id = txtID->currentText();
        const QVariant highest = OpenDatabase().scalar(
            QStringLiteral("SELECT max(SUFFIX) FROM %1 WHERE UNIT = ? AND ID = ?").arg(Dao::quoteName(PointsTable)),
            {unit, id});
        if (!highest.isValid() || highest.isNull()) {
            MsgBox(QStringLiteral("Internal error"));
            return;
        }
        const QString previousSuffix = txtSuffix->text();
        txtSuffix->setText(QString::number(highest.toLongLong() + 1));
        if (Take_Shot(false) != ShotOutcome::Stored) {
            txtSuffix->setText(previousSuffix);
            return;
        }
        focusFirstBlank(false);
    });
}

// The continuation goes on with the object on the screen or, when that is
// not the object of the table's last record, with the one the user names.
// False when the user cancels; the shown record then stays current.
bool frmMain::continueWhichObject()
{
    const std::optional<Dao::Bookmark> shown = currentRecord();
    PointsRS->moveLast();
    const QString lastUnit = ValueText(PointsRS->value(QStringLiteral("UNIT")));
    const QString lastID = ValueText(PointsRS->value(QStringLiteral("ID")));
    const QString unit = txtUnit->currentText(), id = txtID->currentText();
    if (unit == lastUnit && id == OstrelWindows::PadID(lastID))
        return true;
    // The earlier edition asks only when an earlier record is shown, in its own words.
    const bool earlier = Rules().earlierContinuationQuestion;
    if (earlier && shown == currentRecord())
        return true;
    const QString question = earlier
        ? QStringLiteral("       Continue with object ") + unit + u'-' + id
            + QStringLiteral("?\n(Press Yes to continue, No to continue with ") + lastUnit + u'-' + lastID + u')'
        : QStringLiteral("Continue with object ") + unit + u'-' + id.trimmed()
            + QStringLiteral("?\n(Press No to continue with ") + lastUnit + u'-' + lastID + u')';
    switch (MsgBox(question, Buttons::YesNoCancel)) {
    case Answer::Yes: return true;
    case Answer::No: ShowValues(); return true;
    default:
        if (shown)
            PointsRS->setBookmark(*shown);
        return false;
    }
}
