// The units editor's commands: choosing, storing and deleting a unit, its
// last ID, and a corner or centre recorded with the instrument.
#include "add_units.h"

#include "disabled_widgets.h"
#include "fixed_tables.h"
#include "helpers.h"
#include "prompter.h"
#include "reporting.h"
#include "screen_text.h"
#include "setup_edition.h"
#include "shot.h"
#include "site_database.h"
#include "state.h"
#include "unit_queries.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

using namespace Ostrel;

namespace {

const QString Overlap = QStringLiteral("Unit boundaries overlap with another unit.  Re-enter coordinates.");
const QString CannotStore = QStringLiteral("The unit could not be stored");
const QString CannotRead = QStringLiteral("The unit could not be read");
const QString CannotStoreLastID = QStringLiteral("The last ID could not be stored");

QStringList sortedUnitNames()
{
    QStringList names;
    if (SiteDB)
        OpenDatabase().forEach(QStringLiteral("SELECT Unit FROM %1").arg(SqlName(OpenDatabase(), UnitsTable)), {},
                               [&](const Dao::Row& row) {
            if (row.value(0).isValid())
                names << row.value(0).toString();
        });
    names.sort(Qt::CaseInsensitive);
    return names;
}

} // namespace

void AddUnits::fillNameList()
{
    const QString text = txtUnit->currentText();
    const QSignalBlocker blocker(txtUnit);
    txtUnit->clear();
    ReportingFailures(QStringLiteral("The units could not be read"), [this] { txtUnit->addItems(sortedUnitNames()); });
    txtUnit->setEditText(text);
}

void AddUnits::txtUnit_DropDown()
{
    fillNameList();
}

void AddUnits::txtUnit_Change()
{
    if (txtUnit->currentText().isEmpty())
        clearShape();
}

void AddUnits::txtUnit_Click()
{
    if (SiteDBFile.isEmpty()) {
        MsgBox(QStringLiteral("Open or create a site file before adding or editing Units."), Buttons::OK,
               Icon::Information);
        return;
    }
    std::optional<StoredUnit> unit;
    if (!ReportingFailures(CannotRead, [&] { unit = ReadUnit(txtUnit->currentText()); }) || !unit)
        return;
    shownUnit = txtUnit->currentText();
    chooseShape(unit->shape);
    if (unit->shape == UnitShape::Circle) {
        XY[7]->setText(unit->centerX);
        XY[6]->setText(unit->centerY);
        txtRadius->setText(unit->radius);
    } else if (unit->shape == UnitShape::Rectangle) {
        const QString corners[] = {unit->x1, unit->y1, unit->x2, unit->y2};
        for (int i = 0; i < 4; ++i)
            XY[i]->setText(corners[i]);
    }
    showLastID(unit->lastID);
    setStoreButton(QStringLiteral("Update"), true);
    fillFieldValues();
}

// A key typed into X1 or Y1 puts the opposite corner one size away.
void AddUnits::typedCorner(int index)
{
    XY[index + 2]->setText(ValueText(LeadingNumber(XY[index]->text()) + LeadingNumber(txtSize->text())));
}

void AddUnits::txtSize_Change()
{
    const std::optional<double> size = NumberIn(txtSize->text());
    if (!size)
        return;
    for (int i : {0, 1})
        if (const std::optional<double> corner = NumberIn(XY[i]->text()))
            XY[i + 2]->setText(ValueText(*corner + *size));
}

UnitEntry AddUnits::entry() const
{
    return {txtUnit->currentText().trimmed(),
            shape(),
            XY[0]->text(),
            XY[1]->text(),
            XY[2]->text(),
            XY[3]->text(),
            XY[7]->text(),
            XY[6]->text(),
            txtRadius->text(),
            txtLastID->text()};
}

void AddUnits::cmdAddUpdate_Click()
{
    storeUnit();
}

// The outcome is in CancelFlag: set when the store was refused. Whether it
// adds, replaces or updates a unit is decided by the name as it stands.
bool AddUnits::storeUnit()
{
    CancelFlag = false;
    txtUnit->setEditText(txtUnit->currentText().trimmed());
    UnitEntry e = entry();
    int nameLimit = 0, lastIDLimit = 0;
    UnitStore store = UnitStore::Add;
    if (!ReportingFailures(CannotStore, [&] { nameLimit = UnitNameLimit(), lastIDLimit = LastIDLimit(); })) {
        CancelFlag = true;
        return false;
    }
    if (const std::optional<UnitRefusal> refusal = CheckUnitEntry(e, nameLimit, lastIDLimit)) {
        refuse(*refusal);
        return false;
    }
    e.name = e.name.toUpper();
    if (!ReportingFailures(CannotStore, [&] { store = UnitStoreFor(e.name, shownUnit); })) {
        CancelFlag = true;
        return false;
    }
    const bool stored = storeAs(store, e);
    if (stored)
        afterStore();
    return stored;
}

bool AddUnits::storeAs(UnitStore store, const UnitEntry& e)
{
    switch (store) {
    case UnitStore::ShownUnitGone:
        MsgBox(QStringLiteral("Unit not found"));
        shownUnit.clear();
        cmdAddUpdate->setText(QStringLiteral("Add"));
        return false;
    case UnitStore::Update:
        return storeUnlessOverlapping(e, [&] { UpdateUnit(e, StoredLastID(txtLastID->text()), fieldValues()); });
    case UnitStore::Replace:
        // Replacing a unit changes its shape: Return keeps it.
        if (MsgBox(QStringLiteral("Unit already defined -- overwrite?"), Buttons::YesNo, Answer::No) != Answer::Yes) {
            shownUnit.clear();
            txtUnit->setEditText(QString());
            return false;
        }
        return addUnit(e, true);
    case UnitStore::Add:
        break;
    }
    return addUnit(e, false);
}

void AddUnits::refuse(const UnitRefusal& refusal)
{
    MsgBox(refusal.message);
    CancelFlag = true;
    if (refusal.focus == UnitFocus::Name)
        txtUnit->setFocus();
    else if (refusal.focus == UnitFocus::Rectangle)
        optType[0]->setFocus();
    else if (refusal.focus == UnitFocus::LastID)
        txtLastID->setFocus();
}

// A rectangle that overlaps another unit is refused; otherwise store runs. A
// refusal or a failure (told) leaves CancelFlag set.
bool AddUnits::storeUnlessOverlapping(const UnitEntry& e, const std::function<void()>& store)
{
    bool overlaps = false;
    const bool done = ReportingFailures(CannotStore, [&] {
        overlaps = e.shape == UnitShape::Rectangle && OverlapsAnotherUnit(BoundsOf(e), e.name);
        if (!overlaps)
            store();
    });
    if (overlaps)
        MsgBox(Overlap);
    if (overlaps || !done) {
        CancelFlag = true;
        return false;
    }
    UnitStored = true;
    return true;
}

// A new unit, or one in place of the unit of that name, which keeps its
// defaults, and its last ID unless the user gave one.
bool AddUnits::addUnit(const UnitEntry& e, bool replacing)
{
    std::optional<QString> lastID;
    if (!replacing || lastIDGiven)
        lastID = StoredLastID(txtLastID->text());
    if (!storeUnlessOverlapping(e, [&] { ReplaceUnit(e, lastID); }))
        return false;
    if (UnitFieldCount > 0 && SetupEdition().storeWritesUnitValues)
        CheckUnitFields();
    for (int i = 0; i < 4; ++i)
        XY[i]->clear();
    if (txtUnit->findText(e.name, Qt::MatchFixedString) < 0)
        txtUnit->addItem(e.name);
    return true;
}

void AddUnits::afterStore()
{
    shownUnit.clear();
    txtUnit->setEditText(QString());
    showLastID(QStringLiteral("0"));
    txtUnit->setFocus();
    cmdAddUpdate->setEnabled(false);
    Editing = false;
}

void AddUnits::Command2_Click()
{
    const QString cannotDelete = QStringLiteral("The unit could not be deleted");
    const QString name = txtUnit->currentText().trimmed();
    bool found = false;
    if (!ReportingFailures(cannotDelete, [&] { found = SeekUnit(name); }))
        return;
    if (!found) {
        MsgBox(QStringLiteral("Unit not found."));
        Editing = false;
        return;
    }
    // The unit's last ID and defaults go with it: Return keeps it.
    if (MsgBox(QStringLiteral("Permanently remove unit ") + name + u'?', Buttons::YesNo, Answer::No) != Answer::Yes)
        return;
    if (!ReportingFailures(cannotDelete, [&] { DeleteUnit(name); }))
        return;
    shownUnit.clear();
    if (const int at = txtUnit->findText(name, Qt::MatchFixedString); at >= 0)
        txtUnit->removeItem(at);
    {
        // The earlier edition keeps the button, the shape and its frame.
        const QSignalBlocker keepShape(SetupEdition().deleteResetsShape ? nullptr : txtUnit);
        txtUnit->setEditText(QString());
    }
    showLastID(QStringLiteral("0"));
    if (SetupEdition().deleteResetsShape) {
        setStoreButton(QStringLiteral("Add"), true);
        clearShape();
    }
    Editing = false;
    txtUnit->setFocus();
}

void AddUnits::Command4_Click()
{
    const QString name = txtUnit->currentText().trimmed();
    if (name.isEmpty()) {
        MsgBox(QStringLiteral("Select or Add Unit first"));
        return;
    }
    int limit = 0;
    if (!ReportingFailures(CannotStoreLastID, [&] { limit = LastIDLimit(); }))
        return;
    if (const std::optional<QString> refusal = LastIDRefusal(txtLastID->text(), limit)) {
        MsgBox(*refusal);
        return;
    }
    // No unit of that name yet: the box keeps its value for the next Add.
    ReportingFailures(CannotStoreLastID, [&] { SetLastID(name, txtLastID->text()); });
}

void AddUnits::showLastID(const QString& id)
{
    txtLastID->setText(id);
    lastIDGiven = false;
}

// Leaving the box stores it, unless the program filled it and the unit was
// named by typing: the box then holds no last ID of that unit, and storing
// it would put 0 over the unit's own.
void AddUnits::txtLastID_LostFocus()
{
    const bool speaksForUnit = lastIDGiven || !shownUnit.isEmpty() || txtUnit->currentText().trimmed().isEmpty();
    if (SetupEdition().lastIDStored && speaksForUnit)
        Command4_Click();
}

void AddUnits::Command3_Click()
{
    const QString name = txtUnit->currentText().trimmed();
    if (name.isEmpty()) {
        MsgBox(QStringLiteral("Select or enter a unit name first."));
        return;
    }
    long long best = 0;
    if (!ReportingFailures(QStringLiteral("The last ID could not be looked up"), [&] { best = LookupLastID(name); }))
        return;
    txtLastID->setText(QString::number(best));
    lastIDGiven = true;
    // The earlier edition shows the last ID without storing it.
    if (SetupEdition().lastIDStored)
        Command4_Click();
    Editing = true;
}

void AddUnits::cmdOstrel_Click(int index)
{
    CancelFlag = false;
    {
        const DisabledWidgets measuring{cmdOstrel[0], cmdOstrel[1], cmdOstrel[2]};
        OstrelWindows::MeasureSiteShot(SetupEdition().prismWindowForCorner ? 1 : 0);
    }
    if (!CancelFlag) {
        const int x = index == 2 ? 7 : 2 * index, y = index == 2 ? 6 : 2 * index + 1;
        XY[x]->setText(Fixed(Shot.X, 3));
        XY[y]->setText(Fixed(Shot.Y, 3));
    }
}
