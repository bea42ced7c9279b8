// Deciding a shot before it is stored: the unit found for a new object and
// its defaults, a shot button's presets and the unit's last ID, each step as
// it would change the stored record, taken on the plan instead. Whatever is
// asked is asked here, before the shot is written; StoreShot then writes it
// in one transaction.
#include "frm_main.h"
#include "state.h"

#include "current_record.h"
#include "db/database.h"
#include "edition.h"
#include "helpers.h"
#include "screen_text.h"
#include "unit_queries.h"

#include <QComboBox>
#include <QLineEdit>
#include <QScopedValueRollback>

using namespace Ostrel;

std::optional<ShotPlan> frmMain::planShot(bool newObj, int button)
{
    ShotPlan plan = gatherShot(newObj);
    if (!newObj) {
        planLastID(plan, plan.unit, plan.id, 2, true);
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
    planLastID(plan, plan.unit, plan.id, 2);
    if (button >= 1 && button <= MaxButtons)
        for (int k = 1; k <= std::min(ButtonFieldCount[button], MaxButtonPresets); ++k)
            planPreset(plan, ButtonField[button][k].field, ButtonField[button][k].value);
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
    try {
        if (!unit || !planMove(plan, *unit))
            planUnitDefaults(plan);
    } catch (const Dao::Error& e) {
        MsgBox(e.description());
        return false;
    }
    return true;
}

// The new record goes to the unit, as the unit box's Enter moves a first
// shot: a numeric ID becomes the unit's next ID and goes back to the old
// unit when it was that unit's last; the unit's defaults follow and its last
// ID is recorded. False when the record stays: the unit is the same, or the
// shot continues a series. A Dao::Error, with the plan unchanged, when the
// record cannot go to the unit.
bool frmMain::planMove(ShotPlan& plan, const QString& unit)
{
    if (unit.isEmpty() || unit == plan.unit)
        return false;
    if (LeadingNumber(plan.suffix) > 0) {
        // The earlier edition says nothing.
        if (!Rules().unitChangeOnLastRecordOnly)
            MsgBox(QStringLiteral("You cannot change unit within a series"));
        return false;
    }
    const QString oldUnit = plan.unit, oldID = plan.id;
    const std::optional<double> id = NumberIn(oldID);
    const bool numeric = id && *id > 0;
    ColumnValues values{{QStringLiteral("UNIT"), unit}};
    if (numeric)
        values.append({QStringLiteral("ID"), plan.nextUnitID(unit)});
    plan.set(values);
    plan.unit = unit;
    if (numeric) {
        plan.id = values[1].second.toString();
        plan.stepLastIDBack(oldUnit, oldID);
    }
    planUnitDefaults(plan);
    planLastID(plan, unit, plan.id, 1);
    return true;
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

// The unit's last ID and unit fields as UpdateUnitTable keeps them.
void frmMain::planLastID(ShotPlan& plan, const QString& unitName, const QString& id, int scope, bool continuation)
{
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
    if (scope != 3 && v > 0
        && lastIDMoves(unitName, v, LeadingNumber(ValueText(plan.unitValue(unitName, QStringLiteral("ID")))),
                       continuation))
        plan.setUnitValues(unitName, {{QStringLiteral("ID"), OstrelWindows::PadID(id)},
                                      {QStringLiteral("SUFFIX"), plan.suffix}});
    if (scope != 1)
        plan.setUnitValues(unitName, unitFieldCopies([&plan](const QString& c) { return plan.value(c); }, true));
}

void frmMain::planPreset(ShotPlan& plan, int field, const QString& value)
{
    if (field < 1 || field > std::min(FieldCount, MaxFields))
        return;
    const QString name = FieldName[field].toLower();
    if (name == QLatin1String("unit")) {
        try {
            planMove(plan, value);
        } catch (const Dao::Error& e) {
            MsgBox(e.description());
        }
    } else if (name == QLatin1String("id")) {
        if (value.compare(QLatin1String("alpha"), Qt::CaseInsensitive) == 0)
            planAlphaID(plan);
    } else if (name == QLatin1String("prism")) {
        planPresetPrism(plan, value);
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
