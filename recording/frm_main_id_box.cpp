// The ID box renames the shown object: a first shot takes its continuation
// shots along, a continuation shot its whole series or the shots from it on,
// and the unit's last ID follows.
#include "frm_main.h"

#include "current_record.h"
#include "db/database.h"
#include "edition.h"
#include "helpers.h"
#include "point_edits.h"
#include "points_notice.h"
#include "reporting.h"
#include "screen_text.h"
#include "site_database.h"
#include "typed_key.h"
#include "unit_queries.h"

#include <QComboBox>
#include <QLineEdit>

using namespace Ostrel;

namespace {

int suffixOf(const QLineEdit* box)
{
    return static_cast<int>(LeadingNumber(box->text()));
}

} // namespace

void frmMain::txtID_GotFocus()
{
    LastUnit = txtUnit->currentText();
    LastID = txtID->currentText();
    LastSuffix = suffixOf(txtSuffix);
    IDEdited = false;
}

void frmMain::txtID_DropDown()
{
    const QString text = txtID->currentText();
    txtID->clear();
    txtID->setEditText(text);
    if (!SiteDB)
        return;
    const QString next = OstrelWindows::PadID(NextUnitNumber(txtUnit->currentText()));
    // Letters as wide as an ID can be, up to five.
    const QString letters = OstrelWindows::RandomLetters(IDLength > 0 ? std::min(IDLength, 5) : 5);
    if (text.trimmed().isEmpty() || LeadingNumber(txtSuffix->text()) > 0)
        txtID->addItems({next, letters});
    else if (LeadingNumber(text) == 0)
        txtID->addItem(next);
    else
        txtID->addItem(letters);
    txtID->setCurrentIndex(-1);
    txtID->setEditText(text);
}

bool frmMain::txtID_KeyPress(const QKeyEvent& key)
{
    switch (const int c = TypedChar(key)) {
    case 0: return false;
    case 27:
        txtID->setEditText(LastID);
        Picture1->setFocus();
        return true;
    case 13: txtID_Enter(); return true;
    default:
        picksWaitForEnter = false;
        if (!IDEdited) {
            LastID = txtID->currentText();
            IDEdited = true;
        }
        if (UpperCaseEntries && QString(QChar(c)).toUpper() != QString(QChar(c))) {
            txtID->lineEdit()->insert(key.text().toUpper());
            return true;
        }
        return false;
    }
}

void frmMain::txtID_Enter()
{
    if (idRefused())
        return;
    txtID->setEditText(OstrelWindows::PadID(txtID->currentText()));
    picksWaitForEnter = false;
    txtID_Change();
}

// An ID the field cannot hold is refused before anything changes:
// right-justified it would lose its first characters.
bool frmMain::idRefused()
{
    const QString tooLong = IDTooLong(txtID->currentText());
    if (tooLong.isEmpty())
        return false;
    MsgBox(tooLong);
    txtID->setEditText(LastID);
    return true;
}

// Two objects never share a unit and ID: renamed onto an ID in use, the
// shown shots would join another object's and repeat its suffixes.
bool frmMain::idInUse(const QString& unit, const QString& newID)
{
    bool inUse = false;
    if (!ReportingFailures(QStringLiteral("The ID could not be checked"), [&] { inUse = !ObjectShots(unit, OstrelWindows::PadID(newID)).isEmpty(); }) || inUse) {
        if (inUse)
            MsgBox(QStringLiteral("%1-%2 already exists.  Choose another ID.").arg(unit.trimmed(), newID.trimmed()));
        txtID->setEditText(LastID);
        return true;
    }
    return false;
}

// The ID in the box becomes the shown record's; an unchanged ID changes nothing.
void frmMain::txtID_Change()
{
    if (!PointsTableOpen()) {
        MsgBox(QStringLiteral("Open point table first"));
        txtID->setEditText(LastID);
        return;
    }
    if (picksQuiet())
        return;
    const QString newID = txtID->currentText();
    if (editingLocked() || !HasCurrentRecord() || OstrelWindows::PadID(newID) == OstrelWindows::PadID(LastID)) {
        txtID->setEditText(LastID);
        Picture1->setFocus();
        return;
    }
    if (idRefused())
        return;
    const QString unit = txtUnit->currentText();
    if (idInUse(unit, newID))
        return;
    bool renamed = false;
    if (LeadingNumber(txtSuffix->text()) <= 0) {
        renamed = renameFirstShot(unit, newID);
    } else {
        switch (MsgBox(QStringLiteral("Change ID for all points in this series?"), Buttons::YesNoCancel)) {
        case Answer::Yes: renamed = renameSeries(unit, newID); break;
        case Answer::No: renamed = splitSeries(unit, newID); break;
        default: break;
        }
    }
    if (!renamed) {
        txtID->setEditText(LastID);
        return;
    }
    txtID->setEditText(newID);
    LastSuffix = suffixOf(txtSuffix);
    ShowValues();
    Picture1->setFocus();
}

// Every key since the box got the focus counts: a list stepped through with
// the arrow keys is asked about too.
void frmMain::txtID_LostFocus()
{
    if (txtID->currentText() != LastID) {
        if (MsgBox(QStringLiteral("Update ID to '") + txtID->currentText() + QStringLiteral("'?"), Buttons::YesNo)
            == Answer::Yes) {
            txtID_Enter();
        } else {
            txtID->setEditText(LastID);
        }
    }
    IDEdited = false;
}

void frmMain::tellResequencing(const QString& unit, const QString& newID, const QList<int>& shots)
{
    // The earlier edition ends the words with a question mark.
    if (!shots.isEmpty())
        MsgBox(QStringLiteral("Resequencing subsequent shot(s) from ") + unit + u'-' + LastID.trimmed()
               + QStringLiteral(" as continuation shots for ") + unit + u'-' + newID.trimmed()
               + (Edition10() ? QStringLiteral("?") : QString()));
}

// A first shot: the old ID goes back to its unit, the shot takes the new one
// and its continuation shots follow it with the suffixes 1, 2 and so on.
bool frmMain::renameFirstShot(const QString& unit, const QString& newID)
{
    const QList<int> later = ShotsAfterSuffix(unit, LastID, 0);
    tellResequencing(unit, newID, later);
    int changed = 0;
    const bool done = ReportingFailures(QStringLiteral("The ID was not changed"), [&] {
        Dao::Transaction transaction(OpenDatabase());
        if (LeadingNumber(LastID.trimmed()) > 0)
            DecrementID(LastUnit, LastID, LastSuffix);
        changed = writePoints({{QStringLiteral("ID"), newID}}, 0);
        if (changed == 0)
            return;
        RenumberShots(later, OstrelWindows::PadID(newID), 1);
        transaction.commit();
    });
    if (!done || changed == 0)
        return false;
    tellChange(changed);
    if (!later.isEmpty())
        MsgBox(QString::number(later.size() + 1) + QStringLiteral(" records changed"));
    AnnouncePointsChange();
    return true;
}

// Every shot of the series takes the new ID; an alphabetic one gives the old
// ID back to its unit.
bool frmMain::renameSeries(const QString& unit, const QString& newID)
{
    int changed = 0;
    const bool done = ReportingFailures(QStringLiteral("The ID was not changed"), [&] {
        Dao::Transaction transaction(OpenDatabase());
        changed = writePoints({{QStringLiteral("ID"), newID}}, 1);
        if (changed == 0)
            return;
        if (LeadingNumber(newID.trimmed()) == 0)
            DecrementID(LastUnit, LastID, LastSuffix);
        transaction.commit();
    });
    if (!done || changed == 0)
        return false;
    tellChange(changed);
    AnnouncePointsChange();
    return true;
}

// The shown continuation shot starts a new object under the new ID, and the
// later shots of its series follow it; the earlier ones keep the old ID.
bool frmMain::splitSeries(const QString& unit, const QString& newID)
{
    const QList<int> later = ShotsAfterSuffix(unit, LastID, suffixOf(txtSuffix));
    tellResequencing(unit, newID, later);
    int changed = 0;
    const bool done = ReportingFailures(QStringLiteral("The ID was not changed"), [&] {
        Dao::Transaction transaction(OpenDatabase());
        RenumberShots(later, OstrelWindows::PadID(newID), 1);
        changed = writePoints({{QStringLiteral("ID"), newID}, {QStringLiteral("SUFFIX"), 0}}, 0);
        if (changed > 0)
            transaction.commit();
    });
    if (!done || changed == 0)
        return false;
    if (!later.isEmpty())
        MsgBox(QString::number(later.size() + 1) + QStringLiteral(" records changed"));
    txtSuffix->setText(QStringLiteral("0"));
    tellChange(changed);
    AnnouncePointsChange();
    return true;
}
