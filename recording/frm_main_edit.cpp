// Changing a stored record from the screen: the writer every edit goes
// through, the suffix box and the unit box, which moves a first shot to
// another unit as planned with the shots' rules.
#include "frm_main.h"

#include "current_record.h"
#include "db/database.h"
#include "edition.h"
#include "helpers.h"
#include "points_notice.h"
#include "reporting.h"
#include "screen_text.h"
#include "site_database.h"
#include "stored_shot.h"
#include "typed_key.h"
#include "unit_queries.h"

#include <QComboBox>
#include <QLineEdit>

using namespace Ostrel;

bool frmMain::UpdatePointsTable(const QString& variable, const QString& value, int showMessage, int scope)
{
    return updatePoints({{variable, value}}, showMessage, scope);
}

// The values go into the shown record (scope 0) or into every shot of the
// shown object, with the units table kept in step, all of it or nothing;
// what the step asks is asked before anything is written. False when there
// was nothing to write or it could not be written (told as "Error when
// writing <column>: ...").
bool frmMain::updatePoints(const ColumnValues& values, int showMessage, int scope, bool unitFields)
{
    // The flag silences the message of this call only, however it ends.
    const bool quiet = std::exchange(SuppressChangeMessage, false);
    if (!PointsTableOpen() || !HasCurrentRecord())
        return false;
    std::optional<RecordEdit> edit;
    try {
        RecordingStep s = step();
        edit = settle<RecordEdit>([&](const Replies& r) { return s.write(values, scope, unitFields, r); });
        if (edit)
            StoreEdit(edit->store);
    } catch (const Dao::Error& e) {
        // A refused value is told as "Error when writing <column>: ..."; any
        // other failure says that the change was not stored, and why.
        TellChangeNotStored(e);
        return false;
    }
    if (!edit)
        return false;
    if (edit->addsUnitRow)
        listUnitAdded();
    if (showMessage == 1 && !quiet)
        tellChange(edit->changed);
    AnnouncePointsChange();
    return true;
}

bool frmMain::shownIsLastRecord()
{
    if (!HasCurrentRecord())
        return false;
    const Dao::Bookmark shown = PointsRS->bookmark();
    PointsRS->moveLast();
    const bool last = PointsRS->bookmark() == shown;
    PointsRS->setBookmark(shown);
    return last;
}

void frmMain::tellChange(int count)
{
    if (!NoUpdateAlert)
        MsgBox(QStringLiteral("%1 shot(s) on %2-%3 changed")
                   .arg(count)
                   .arg(txtUnit->currentText(), txtID->currentText().trimmed()));
}

void frmMain::txtSuffix_GotFocus()
{
    txtSuffix->selectAll();
    LastSuffix = static_cast<int>(LeadingNumber(txtSuffix->text()));
}

// Each digit typed replaces the whole suffix. The suffix to compare with at
// Enter is the record's, whatever was typed before.
bool frmMain::txtSuffix_KeyPress(const QKeyEvent& key)
{
    // The earlier edition's suffix box only shows the suffix.
    if (!Rules().suffixEditable) {
        if (TypedChar(key) == 27)
            Picture1->setFocus();
        return TypedChar(key) != 0;
    }
    switch (const int c = TypedChar(key)) {
    case 0: return false;
    case 27:
        txtSuffix->setText(QString::number(LastSuffix));
        Picture1->setFocus();
        return true;
    case 13: txtSuffix_Enter(); return true;
    default:
        txtSuffix->selectAll();
        return c != 8 && typedKeyUsed(txtSuffix, key);
    }
}

void frmMain::txtSuffix_Enter()
{
    const QString shown = QString::number(LastSuffix);
    if (editingLocked() || !PointsTableOpen() || !HasCurrentRecord()) {
        txtSuffix->setText(shown);
        return;
    }
    const int v = static_cast<int>(LeadingNumber(txtSuffix->text()));
    const QString first = QStringLiteral("First record on a point must have suffix=0");
    if (v != LastSuffix && v == 0) {
        MsgBox(first);
        txtSuffix->setText(QStringLiteral("0"));
        if (!UpdatePointsTable(QStringLiteral("suffix"), QStringLiteral("0"), 1, 0))
            txtSuffix->setText(shown);
    } else if (v != LastSuffix) {
        const std::optional<QVariant> before = SuffixBefore(CurrentRecNo());
        if (!before) {
            MsgBox(first);
            txtSuffix->setText(shown);
        } else if (HasValue(*before) && before->toDouble() > v) {
            MsgBox(QStringLiteral("Cannot reverse Suffix sequence -- reenter"));
            txtSuffix->setText(shown);
        } else if (!UpdatePointsTable(QStringLiteral("suffix"), QString::number(v), 1, 0)) {
            txtSuffix->setText(shown);
        }
    }
    LastSuffix = static_cast<int>(LeadingNumber(txtSuffix->text()));
    txtSuffix->selectAll();
}

// A suffix typed but not committed disappears.
void frmMain::txtSuffix_LostFocus()
{
    if (HasCurrentRecord() && LeadingNumber(txtSuffix->text()) != LastSuffix)
        txtSuffix->setText(QString::number(LastSuffix));
}

void frmMain::txtUnit_DropDown()
{
    txtUnit->setEditText(LastUnit);
    if (!SiteDB)
        return;
    const QStringList units = UnitNames();
    if (units.isEmpty())
        return;
    UnitNameList = units;
    txtUnit->clear();
    txtUnit->addItems(units);
    txtUnit->setCurrentIndex(-1);
    txtUnit->setEditText(LastUnit);
}

// While keys are previewed with a table of records open, a unit is only
// taken from the list: what is typed is shown until the box is left.
bool frmMain::txtUnit_KeyPress(const QKeyEvent& key)
{
    const int c = TypedChar(key);
    if (c == 0 || picksQuiet())
        return false;
    if (c == 27)
        Picture1->setFocus();
    else if (c == 13)
        txtUnit_Enter();
    return true;
}

// A pick from the opened list; the arrow keys only step through a closed one.
void frmMain::txtUnit_Click()
{
    if (picksQuiet())
        return;
    txtUnit_Enter();
}

void frmMain::txtUnit_LostFocus()
{
    txtUnit->setEditText(LastUnit);
    if (!HasCurrentRecord())
        return;
    txtID->setEditText(LastID);
    txtSuffix->setText(QString::number(LastSuffix));
}

bool frmMain::txtUnit_Enter()
{
    const QString unit = txtUnit->currentText();
    if (unit.isEmpty() || !PointsTableOpen() || !PointsRS)
        return true;
    if (editingLocked()) {
        txtUnit->setEditText(LastUnit);
        return true;
    }
    if (PointsRS->recordCount() == 0) {
        LastUnit = unit;
        return true;
    }
    if (unit == LastUnit) {
        Picture1->setFocus();
        return true;
    }
    // The earlier edition moves only the table's last record, a first shot,
    // to another unit, and says nothing otherwise.
    const bool lastOnly = Rules().unitChangeOnLastRecordOnly;
    if (lastOnly && LeadingNumber(txtSuffix->text()) > 0) {
        Picture1->setFocus();
        return true;
    }
    if (!HasCurrentRecord() || (lastOnly && !shownIsLastRecord())) {
        Picture1->setFocus();
        return true;
    }
    std::optional<ShotPlan> plan;
    if (!ReportingFailures(RecordingStep::unitRefusal(unit), [&] {
            RecordingStep s = step();
            plan = settle<ShotPlan>([&](const Replies& r) { return s.moveToUnit(unit, r); });
            if (plan)
                StoreShot(plan->toStore());
        })) {
        txtUnit->setEditText(LastUnit);
        return false;
    }
    // A continuation shot keeps its unit (told): the box keeps the unit
    // chosen until it is left.
    if (!plan)
        return true;
    showUnitChanged(*plan);
    Picture1->setFocus();
    return true;
}
