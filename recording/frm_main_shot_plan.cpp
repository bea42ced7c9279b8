// Deciding a shot before it is stored: the unit found for a new object and
// its defaults, a shot button's presets and the unit's last ID, each step as
// it would change the stored record, taken on the plan instead. Whatever is
// asked is asked here, before the shot is written; StoreShot then writes it
// in one transaction. The unit box's move of a shown first shot to another
// unit is planned by the same steps over the shown record.
#include "frm_main.h"
#include "state.h"

#include "current_record.h"
#include "db/database.h"
#include "edition.h"
#include "helpers.h"
#include "reporting.h"
#include "screen_text.h"
#include "unit_queries.h"
#include "value_checks.h"

#include <QComboBox>
#include <QLineEdit>
#include <QScopedValueRollback>

using namespace Ostrel;

std::optional<ShotPlan> frmMain::planShot(bool newObj, int button)
{
    ShotPlan plan = gatherShot(newObj);
    if (!newObj) {
        planLastID(plan, plan.unit, plan.id, UnitRowUpdate::Continuation);
        return plan;
    }
    // The unit lookup compares the unit found with the new object's; the
    // record shown once the shot is stored, or the one shown before, gives
    // LastUnit again.
    QScopedValueRollback<QString> objectUnit(LastUnit, plan.unit);
    if (LimitChecking && LeadingNumber(plan.suffix) == 0) {
        if (!planUnitStep(plan))
            return std::nullopt;
    } else {
        planUnitDefaults(plan);
    }
    planLastID(plan, plan.unit, plan.id, UnitRowUpdate::NewObject);
    if (button >= 1 && button <= MaxButtons)
        for (int k = 1; k <= std::min(ButtonFieldCount[button], MaxButtonPresets); ++k)
            planPreset(plan, ButtonField[button][k].field, ButtonField[button][k].value);
    return plan;
}

// The object as the boxes show it, and the prism in use.
void frmMain::objectFromBoxes(ShotPlan& plan) const
{
    plan.unit = txtUnit->currentText();
    plan.id = txtID->currentText();
    plan.suffix = txtSuffix->text();
    plan.prismName = txtPrism->currentText();
}

ShotPlan frmMain::planOfShownRecord() const
{
    ShotPlan plan = ShotPlan::ofCurrentRecord();
    objectFromBoxes(plan);
    return plan;
}

// The unit of a first shot found from its position, with the unit's
// defaults. False, with nothing to store, when the lookup was cancelled or
// the shot cannot go to the unit found (after its message).
bool frmMain::planUnitStep(ShotPlan& plan)
{
    const std::optional<QString> unit = lookUpUnit(plan.value(QStringLiteral("X")), plan.value(QStringLiteral("Y")));
    if (CancelFlag)
        return false;
    return ReportingFailures(QStringLiteral("The shot was not stored"), [&] {
        if (!unit || !planMove(plan, *unit))
            planUnitDefaults(plan);
    });
}

// The record goes to the unit, as the unit box's Enter moves a first shot: a
// numeric ID becomes the unit's next ID and goes back to the old unit when it
// was that unit's last; the unit's defaults follow and its last ID is
// recorded. False when the record stays: the unit is the same, or the record
// continues a series. A Dao::Error, with the plan unchanged, when the record
// cannot go to the unit.
bool frmMain::planMove(ShotPlan& plan, const QString& unit)
{
    if (unit.isEmpty() || unit == plan.unit || continuesSeries(plan.suffix))
        return false;
    ShotPlan moved = plan;
    const QString oldUnit = moved.unit, oldID = moved.id;
    const std::optional<double> id = NumberIn(oldID);
    const bool numeric = id && *id > 0;
    ColumnValues values{{QStringLiteral("UNIT"), unit}};
    if (numeric)
        values.append({QStringLiteral("ID"), moved.nextUnitID(unit)});
    moved.set(values);
    moved.unit = unit;
    if (numeric) {
        moved.id = values[1].second.toString();
        moved.stepLastIDBack(oldUnit, oldID);
    }
    planUnitDefaults(moved);
    planLastID(moved, unit, moved.id, UnitRowUpdate::LastID);
    plan = std::move(moved);
    return true;
}

// A record with a suffix above 0 continues a series and keeps its object's
// unit: true then, after the message (the earlier edition says nothing).
bool frmMain::continuesSeries(const QString& suffix)
{
    if (LeadingNumber(suffix) <= 0)
        return false;
    if (!Rules().unitChangeOnLastRecordOnly)
        MsgBox(QStringLiteral("You cannot change unit within a series"));
    return true;
}

// What is told when a record cannot go to the unit.
QString frmMain::unitRefusal(const QString& unit)
{
    return QStringLiteral("The record cannot go to unit %1").arg(unit);
}

void frmMain::planUnitDefaults(ShotPlan& plan)
{
    if (!plan.unitHasRow(plan.unit))
        return;
    for (const auto& [j, column] : unitDefaultFields()) {
        if (j == 0) {
            planDefaultPrism(plan);
            continue;
        }
        const QString text = ValueText(plan.unitValue(plan.unit, column));
        if (!HoldsValue(plan.value(FieldName[j]), text))
            offer(plan, {{FieldName[j], text}});
    }
}

void frmMain::planDefaultPrism(ShotPlan& plan)
{
    const QVariant prism = plan.unitValue(plan.unit, QStringLiteral("PRISM"));
    const double current = plannedPoleHeight(plan);
    const std::optional<int> pos = defaultPrismPosition(prism, current);
    if (!pos)
        return;
    if (*pos >= 0)
        planUsePrism(plan, *pos, prism.toDouble());
    else if (useShotPrismAsDefault(plan.prismName, plan.unit))
        plan.setUnitValues(plan.unit, {{QStringLiteral("PRISM"), current}});
}

// The record takes the prism at list position pos, of that pole height: Z
// follows the change of height.
void frmMain::planUsePrism(ShotPlan& plan, int pos, double height)
{
    const double before = plannedPoleHeight(plan);
    const QVariant z = plan.value(QStringLiteral("Z"));
    const double zNow = HasValue(z) ? z.toDouble() : LeadingNumber(txtXYZ[2]->currentText());
    plan.prismName = txtPrism->itemText(pos);
    offer(plan, {{QStringLiteral("PRISM"), ValueText(height)}, {QStringLiteral("Z"), Fixed(before + zNow - height, 3)}});
}

double frmMain::plannedPoleHeight(const ShotPlan& plan) const
{
    if (const QVariant h = plan.value(QStringLiteral("PRISM")); HasValue(h))
        return h.toDouble();
    return LeadingNumber(txtPoleHT->text());
}

// The unit's row keeps the record's ID as its last one and the record's
// unit fields, as the scope says; a unit without a row gets one with the
// object's unit, ID and suffix, and nothing else.
void frmMain::planLastID(ShotPlan& plan, const QString& unitName, const QString& id, UnitRowUpdate scope)
{
    // A row without a name could never be chosen again.
    if (unitName.trimmed().isEmpty())
        return;
    if (!plan.unitHasRow(unitName)) {
        if (UnitsRS)
            plan.addUnitRow(unitName, {{QStringLiteral("Unit"), plan.unit},
                                       {QStringLiteral("ID"), plan.id},
                                       {QStringLiteral("SUFFIX"), plan.suffix}});
        return;
    }
    const double v = LeadingNumber(id);
    if (scope != UnitRowUpdate::UnitFields && v > 0
        && lastIDMoves(unitName, v, LeadingNumber(ValueText(plan.unitValue(unitName, QStringLiteral("ID")))),
                       scope == UnitRowUpdate::Continuation))
        plan.setUnitValues(unitName, {{QStringLiteral("ID"), OstrelWindows::PadID(id)},
                                      {QStringLiteral("SUFFIX"), plan.suffix}});
    if (scope != UnitRowUpdate::LastID)
        plan.setUnitValues(unitName,
                           unitFieldCopies([&plan](const QString& c) { return plan.value(c); }, plan.hasRecord()));
}

void frmMain::planPreset(ShotPlan& plan, int field, const QString& value)
{
    if (field < 1 || field > std::min(FieldCount, MaxFields))
        return;
    const QString name = FieldName[field].toLower();
    if (name == QLatin1String("unit")) {
        ReportingFailures(unitRefusal(value), [&] { planMove(plan, value); });
    } else if (name == QLatin1String("id")) {
        if (value.compare(QLatin1String("alpha"), Qt::CaseInsensitive) == 0)
            planAlphaID(plan);
    } else if (name == QLatin1String("prism")) {
        planPresetPrism(plan, value);
    } else if (const std::optional<QString> refusal = PresetRefusal(field, value)) {
        // A value the field's box would refuse is refused here too.
        MsgBox(*refusal);
    } else {
        offer(plan, {{FieldName[field], value}});
    }
}

// The new object gets an ID of five random letters; a numeric ID it was
// given goes back to its unit.
void frmMain::planAlphaID(ShotPlan& plan)
{
    const std::optional<double> id = NumberIn(plan.id);
    const bool numeric = id && *id > 0;
    const QString newID = numeric ? OstrelWindows::RandomLetters(5) : plan.id;
    if (!offer(plan, {{QStringLiteral("ID"), OstrelWindows::PadID(newID)}, {QStringLiteral("SUFFIX"), 0}}))
        return;
    if (numeric)
        plan.stepLastIDBack(plan.unit, plan.id);
    plan.id = newID;
    plan.suffix = QStringLiteral("0");
}

void frmMain::planPresetPrism(ShotPlan& plan, const QString& name)
{
    int pos = 0;
    while (pos < txtPrism->count() && txtPrism->itemText(pos).compare(name, Qt::CaseInsensitive) != 0)
        ++pos;
    const int k = txtPrism->itemData(pos).toInt();
    if (pos == txtPrism->count() || k < 1 || k > MaxPrisms) {
        MsgBox(QStringLiteral("Prism name not found in current prism list"));
        return;
    }
    planUsePrism(plan, pos, PoleHeights[k]);
}

// The record takes the values, unless it holds them already; a value its
// column refuses is told and the record keeps what it had.
bool frmMain::offer(ShotPlan& plan, const ColumnValues& values)
{
    if (plan.holds(values))
        return true;
    try {
        plan.set(values);
        return true;
    } catch (const Dao::Error& e) {
        MsgBox(e.description());
        return false;
    }
}
