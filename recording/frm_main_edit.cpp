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
#include "typed_key.h"
#include "unit_queries.h"

#include <QComboBox>
#include <QLineEdit>

using namespace Ostrel;

namespace {

bool isUnitField(const QString& name)
{
    for (int i = 1; i <= std::min(UnitFieldCount, MaxUnitFields); ++i)
        if (UnitFields[i].compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

bool isID(const QString& column)
{
    return column.compare(QLatin1String("ID"), Qt::CaseInsensitive) == 0;
}

} // namespace

bool frmMain::UpdatePointsTable(const QString& variable, const QString& value, int showMessage, int scope)
{
    return updatePoints({{variable, value}}, showMessage, scope);
}

bool frmMain::updatePoints(const ColumnValues& values, int showMessage, int scope)
{
    // The flag silences the message of this call only, however it ends.
    const bool quiet = std::exchange(SuppressChangeMessage, false);
    int changed = 0;
    try {
        changed = writePoints(values, scope);
    } catch (const Dao::Error& e) {
        TellChangeNotStored(e);
        return false;
    }
    if (changed == 0)
        return false;
    if (showMessage == 1 && !quiet)
        tellChange(changed);
    AnnouncePointsChange();
    return true;
}

// Writes the values into the shown record (scope 0) or into every shot of
// the shown object, found under its unit and its ID as last shown, and keeps
// the units table in step: all of it or nothing. The number of shots
// changed; 0 when there was none to change. A Dao::Error tells what could
// not be written.
int frmMain::writePoints(ColumnValues values, int scope)
{
    if (!PointsTableOpen() || !HasCurrentRecord())
        return 0;
    const QString unit = txtUnit->currentText();
    const QList<int> shots = scope == 0 ? QList<int>{CurrentRecNo()} : ObjectShots(unit, LastID);
    if (shots.isEmpty())
        return 0;
    std::optional<QString> id;
    for (auto& [column, value] : values)
        if (isID(column)) {
            if (const QString tooLong = IDTooLong(value.toString()); !tooLong.isEmpty())
                throw Dao::Error(tooLong);
            id = OstrelWindows::PadID(value.toString());
            value = *id;
        }
    // A unit field edited on the unit's newest object becomes its default.
    const double shownID = LeadingNumber(txtID->currentText());
    const bool newestObject = scope != 0 && shownID > 0 && SeekUnit(unit)
        && shownID == LeadingNumber(ValueText(UnitsRS->value(QStringLiteral("ID")))) + 1;
    const bool unitDefaults = newestObject
        && std::any_of(values.begin(), values.end(), [](const auto& v) { return isUnitField(v.first); });

    Dao::Transaction transaction(OpenDatabase());
    WriteShots(shots, values);
    bool rowAdded = false;
    try {
        if (id)
            rowAdded = UpdateUnitTable(unit, *id, UnitRowUpdate::LastID);
        if (unitDefaults)
            rowAdded = UpdateUnitTable(unit, txtID->currentText(), UnitRowUpdate::UnitFields) || rowAdded;
    } catch (const Dao::Error& e) {
        ThrowWritingError(QStringLiteral("the units table"), e);
    }
    transaction.commit();
    if (rowAdded)
        listUnitAdded();
    return int(shots.size());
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
        return !(c == 8 || (c >= '0' && c <= '9'));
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
    if (continuesSeries(txtSuffix->text())) {
        if (lastOnly)
            Picture1->setFocus();
        return true;
    }
    if (!HasCurrentRecord() || (lastOnly && !shownIsLastRecord())) {
        Picture1->setFocus();
        return true;
    }
    ShotPlan plan = planOfShownRecord();
    plan.unit = LastUnit;
    if (!ReportingFailures(unitRefusal(unit), [&] {
            if (planMove(plan, unit))
                storePlanned(plan);
        }))
        return false;
    Picture1->setFocus();
    return true;
}
