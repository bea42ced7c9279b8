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
        return e.description();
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
    ReportingFailures([this] {
        if (!shootNewObject())
            return;
        ShowValues();
        UpdateUnitTable(txtUnit->currentText(), txtID->currentText(), 2);
        focusFirstBlank(true);
    });
}

void frmMain::Button_Click(int index)
{
    ReportingFailures([this, index] {
        if (index < 1 || index > MaxButtons || !shootNewObject())
            return;
        UpdateUnitTable(txtUnit->currentText(), txtID->currentText(), 2);
        for (int k = 1; k <= std::min(ButtonFieldCount[index], MaxButtonPresets); ++k)
            applyPreset(ButtonField[index][k].field, ButtonField[index][k].value);
        ShowValues();
        focusFirstBlank(true);
    });
}

// The shot that starts an object: the unit's next ID, suffix 0, the
// measurement, and the unit found or its defaults copied. False when nothing
// is left to finish: the shot was refused or cancelled (the screen shows what
// it showed before), or the unit lookup was cancelled (the record is gone and
// the last record is shown).
bool frmMain::shootNewObject()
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
    Take_Shot(true);
    if (CancelFlag) {
        DecrementID(txtUnit->currentText(), txtID->currentText(), 0);
        txtID->setEditText(previousID);
        txtSuffix->setText(previousSuffix);
        return false;
    }
    // The object's unit and ID are those of the new record from here on.
    LastUnit = txtUnit->currentText();
    LastID = txtID->currentText();
    LastSuffix = 0;
    if (findUnitOrDelete())
        return true;
    if (PointsRS->recordCount() == 0)
        EmptyShotBoxes();
    ShowValues();
    Picture1->setFocus();
    return false;
}

// The unit of a first shot: found when Auto-Find Unit is on, and its
// defaults copied once (moving the record to the unit found copies them
// already, and a second copy would ask about the default prism again). A
// cancelled lookup deletes the record just stored.
bool frmMain::findUnitOrDelete()
{
    const int fillsBefore = unitFieldFills;
    if (LimitChecking && LeadingNumber(txtSuffix->text()) == 0) {
        FindUnit();
        if (CancelFlag) {
            PointsRS->deleteCurrent();
            AnnouncePointsChange();
            if (PointsRS->recordCount() > 0)
                PointsRS->moveLast();
            return false;
        }
    }
    if (unitFieldFills == fillsBefore)
        FillUnitFields();
    return true;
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
    ReportingFailures([this] {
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
        Take_Shot(false);
        if (CancelFlag) {
            txtSuffix->setText(previousSuffix);
            return;
        }
        UpdateUnitTable(unit, id, 2, true);
        ShowValues();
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
