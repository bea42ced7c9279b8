// The rules of units in a recording step: the unit found for a new object
// from its position, the move of a first shot to another unit with the
// unit's next ID, the unit's defaults (its unit fields and default prism),
// and the unit's last ID with the unit fields its row keeps.
#include "recording_step.h"

#include "current_record.h"
#include "db/database.h"
#include "edition.h"
#include "helpers.h"
#include "screen_layout.h"
#include "screen_text.h"
#include "unit_queries.h"

#include <cmath>

namespace Ostrel {

// The unit of a first shot found from its position, with the unit's
// defaults. False, with nothing to store, when the user cancelled.
bool RecordingStep::planUnitStep(ShotPlan& plan)
{
    const std::optional<QString> unit = lookUpUnit(plan.value(QStringLiteral("X")), plan.value(QStringLiteral("Y")));
    if (cancelled)
        return false;
    const Move move = unit ? planMove(plan, *unit) : Move::Stays;
    if (move == Move::Cancelled)
        return false;
    if (move == Move::Stays)
        planUnitDefaults(plan);
    return true;
}

// The unit that holds the point, or the one the user gives where no unit
// with limits holds it. No value when the record keeps its unit (the user
// answered No), or when the user cancelled (cancelled is set).
std::optional<QString> RecordingStep::lookUpUnit(const QVariant& x, const QVariant& y)
{
    // The earlier edition: a point on any edge of a rectangle is outside
    // it, and the unit found is not marked.
    const bool earlier = Rules().earlierUnitLookup;
    for (std::size_t round = 0;; ++round) {
        if (round == rounds.size()) {
            LookupRound r;
            r.rectangle = RectangleUnitAt(*proj.db, x, y, !earlier);
            if (!r.rectangle)
                r.circle = CircleUnitAt(*proj.db, x, y);
            r.withoutLimits = UnitsWithoutLimits(*proj.db);
            rounds.push_back(std::move(r));
        }
        const LookupRound& r = rounds[round];
        if (r.rectangle) {
            if (HasValue(*r.rectangle)) {
                if (!earlier)
                    mark = UnitMark{r.rectangle->toString() != shown.unit, std::nullopt};
                return r.rectangle->toString();
            }
        } else if (r.circle) {
            const bool differs = *r.circle != shown.unit;
            if (!earlier)
                mark = UnitMark{differs, differs};
            return r.circle;
        }
        if (!defaultUnit.isEmpty())
            return defaultUnit;
        Answer answer = Answer::Cancel;
        if (r.withoutLimits.isEmpty()) {
            answer = ask(Question::message(QStringLiteral("Object in undefined unit.  Define now?"), Buttons::YesNoCancel))
                         .answer;
        } else {
            Question pick;
            pick.kind = Question::Kind::PickUnit;
            pick.choices = r.withoutLimits;
            const Reply reply = ask(pick);
            if (!reply.unit.isEmpty()) {
                if (reply.asDefault)
                    defaultUnitAfter = defaultUnit = reply.unit;
                return reply.unit;
            }
            // Left without a unit: no default unit from now on.
            defaultUnit.clear();
            defaultUnitAfter = QString();
            answer = reply.answer;
        }
        if (answer == Answer::No)
            return std::nullopt;
        if (answer == Answer::Cancel) {
            cancelled = true;
            return std::nullopt;
        }
        // A 1 m square from the point taken down to whole metres; the search
        // starts again once the editor is closed.
        Question define;
        define.kind = Question::Kind::DefineUnit;
        define.x1 = std::floor(x.toDouble());
        define.y1 = std::floor(y.toDouble());
        define.x2 = define.x1 + 1;
        define.y2 = define.y1 + 1;
        if (ask(define).answer != Answer::Yes) {
            cancelled = true;
            return std::nullopt;
        }
    }
}

// The record goes to the unit, as the unit box's Enter moves a first shot: a
// numeric ID becomes the unit's next ID (or what the user chooses when that
// ID has records already) and goes back to the old unit when it was that
// unit's last; the unit's defaults follow and its last ID is recorded. Stays
// when the unit is the same, or the record continues a series. A Dao::Error,
// with the plan unchanged, when the record cannot go to the unit.
RecordingStep::Move RecordingStep::planMove(ShotPlan& plan, const QString& unit)
{
    if (unit.isEmpty() || unit == plan.unit || continuesSeries(plan.suffix))
        return Move::Stays;
    ShotPlan moved = plan;
    const QString oldUnit = moved.unit, oldID = moved.id;
    const std::optional<double> id = NumberIn(oldID);
    const bool numeric = id && *id > 0;
    ColumnValues values{{QStringLiteral("UNIT"), unit}};
    std::optional<ShotObject> object;
    if (numeric) {
        object = freeID({unit, proposedID(moved, unit), QStringLiteral("0")});
        if (!object)
            return Move::Cancelled;
        values.append({QStringLiteral("ID"), object->id});
        if (object->suffix != moved.suffix)
            values.append({QStringLiteral("SUFFIX"), object->suffix});
    }
    moved.set(values);
    moved.unit = unit;
    if (object) {
        moved.id = object->id;
        moved.suffix = object->suffix;
        moved.stepLastIDBack(oldUnit, oldID);
    }
    planUnitDefaults(moved);
    planLastID(moved, unit, moved.id, UnitRowUpdate::LastID);
    plan = std::move(moved);
    return Move::Moved;
}

// A record with a suffix above 0 continues a series and keeps its object's
// unit: true then, after the message (the earlier edition says nothing).
bool RecordingStep::continuesSeries(const QString& suffix)
{
    if (LeadingNumber(suffix) <= 0)
        return false;
    if (!Rules().unitChangeOnLastRecordOnly)
        tell(QStringLiteral("You cannot change unit within a series"));
    return true;
}

// The unit's defaults fill the record. A default of blanks only is none
// (earlier runs stored one blank for an empty default): the record keeps no
// value for it, as the unit's row keeps none.
void RecordingStep::planUnitDefaults(ShotPlan& plan)
{
    if (!plan.unitHasRow(plan.unit))
        return;
    for (const auto& [j, column] : unitDefaultFields()) {
        if (j == 0) {
            planDefaultPrism(plan);
            continue;
        }
        const QString text = ValueText(plan.unitValue(plan.unit, column));
        const QString& name = proj.fields.field(j).name;
        // An empty text would hold the same as no value for offer.
        if (text.trimmed().isEmpty()) {
            if (HasValue(plan.value(name)))
                put(plan, {{name, QVariant()}});
        } else {
            offer(plan, {{name, text}});
        }
    }
}

void RecordingStep::planDefaultPrism(ShotPlan& plan)
{
    const QVariant prism = plan.unitValue(plan.unit, QStringLiteral("PRISM"));
    const double current = plannedPoleHeight(plan);
    const std::optional<int> pos = defaultPrismPosition(prism, current);
    if (!pos)
        return;
    if (*pos >= 0) {
        planUsePrism(plan, *pos, prism.toDouble());
        return;
    }
    // The prism in use becomes the unit's default prism when the user says so.
    if (ask(Question::message(QStringLiteral("Invalid default prism.  Use ") + plan.prismName + u'?', Buttons::YesNo))
            .answer
        == Answer::Yes)
        plan.setUnitValues(plan.unit, {{QStringLiteral("PRISM"), current}});
    else
        tell(QStringLiteral("Please select default prism for ") + plan.unit);
}

// The record takes the prism at list position pos, of that pole height: Z
// follows the change of height.
void RecordingStep::planUsePrism(ShotPlan& plan, int pos, double height)
{
    const double before = plannedPoleHeight(plan);
    const QVariant z = plan.value(QStringLiteral("Z"));
    const double zNow = HasValue(z) ? z.toDouble() : LeadingNumber(shown.xyz[2]);
    plan.prismName = proj.prisms[pos].name;
    offer(plan, {{QStringLiteral("PRISM"), ValueText(height)}, {QStringLiteral("Z"), Fixed(before + zNow - height, 3)}});
}

// The pole height the record has: a stored record without one has none, a
// new one was measured with the prism the screen shows.
double RecordingStep::plannedPoleHeight(const ShotPlan& plan) const
{
    if (const QVariant h = plan.value(QStringLiteral("PRISM")); HasValue(h))
        return h.toDouble();
    return plan.ofStoredRecord() ? 0 : shown.poleHeight;
}

// The unit's row keeps the record's ID as its last one and the record's
// unit fields, as the scope says; a unit without a row gets one with the
// object's unit, ID and suffix, and nothing else.
void RecordingStep::planLastID(ShotPlan& plan, const QString& unitName, const QString& id, UnitRowUpdate scope)
{
    // A row without a name could never be chosen again.
    if (unitName.trimmed().isEmpty())
        return;
    if (!plan.unitHasRow(unitName)) {
        if (proj.units())
            plan.addUnitRow(unitName, {{QStringLiteral("Unit"), plan.unit},
                                       {QStringLiteral("ID"), plan.id},
                                       {QStringLiteral("SUFFIX"), plan.suffix}});
        return;
    }
    const double v = LeadingNumber(id);
    if (scope != UnitRowUpdate::UnitFields && v > 0
        && lastIDMoves(unitName, v, LeadingNumber(ValueText(plan.unitValue(unitName, QStringLiteral("ID")))),
                       scope == UnitRowUpdate::Continuation))
        plan.setUnitValues(unitName, {{QStringLiteral("ID"), proj.fields.padID(id)},
                                      {QStringLiteral("SUFFIX"), plan.suffix}});
    if (scope != UnitRowUpdate::LastID)
        plan.setUnitValues(unitName, unitFieldCopies(plan));
}

// The next ID moves on; a jump forward, or more than one step back but for a
// continuation, is asked.
bool RecordingStep::lastIDMoves(const QString& unitName, double v, double last, bool continuation)
{
    if (v == last + 1)
        return true;
    if (v > last || (v + 1 < last && !continuation))
        return ask(Question::message(QStringLiteral("Reset Last ID in Unit ") + unitName + QStringLiteral(" to ")
                                         + GeneralNumber(v) + u'?',
                                     Buttons::YesNo))
                   .answer
            == Answer::Yes;
    return false;
}

// The unit fields of the record as its unit's row keeps them: an empty text
// as no value, so that the unit's next object finds the field empty.
ColumnValues RecordingStep::unitFieldCopies(const ShotPlan& plan) const
{
    ColumnValues values;
    if (!proj.units())
        return values;
    for (const QString& name : proj.fields.unitFields) {
        const QString upper = name.toUpper();
        if (upper == QLatin1String("ID") || upper == QLatin1String("UNIT") || !proj.units()->hasField(name))
            continue;
        if (upper == QLatin1String("PRISM")) {
            const QVariant height = plan.value(QStringLiteral("PRISM"));
            values.append({name, HasValue(height) ? height : QVariant(shown.poleHeight)});
        } else if (plan.hasRecord() && proj.points() && proj.points()->hasField(name)) {
            const QVariant value = plan.value(name);
            const bool emptyText = value.typeId() == QMetaType::QString && value.toString().isEmpty();
            values.append({name, emptyText ? QVariant() : value});
        }
    }
    return values;
}

// The unit fields that a unit's defaults fill, in order: the CFG field and
// the unit field's column, with field 0 for the default prism. Only a field
// with a box on the screen is filled.
QList<std::pair<int, QString>> RecordingStep::unitDefaultFields() const
{
    QList<std::pair<int, QString>> fields;
    if (!proj.units())
        return fields;
    for (const QString& unitField : proj.fields.unitFields) {
        const QString upper = unitField.toUpper();
        if (upper == QLatin1String("PRISM")) {
            if (proj.units()->hasField(QStringLiteral("PRISM")))
                fields.append({0, unitField});
            continue;
        }
        const int j = proj.fields.indexOf(upper);
        if (!j || FixedControlOf(upper) != FixedControl::None || !shown.fields.contains(j)
            || !proj.units()->hasField(unitField))
            continue;
        const QString type = proj.fields.field(j).type.toUpper();
        if (type == QLatin1String("TEXT") || type == QLatin1String("NUMERIC") || type == QLatin1String("MENU"))
            fields.append({j, unitField});
    }
    return fields;
}

// Where the unit's default prism is in the prism list, for a record of pole
// height `current`: no value when the record has that height already, -1
// when the default is missing or not in the list.
std::optional<int> RecordingStep::defaultPrismPosition(const QVariant& prism, double current) const
{
    if (!HasValue(prism))
        return -1;
    if (SameHeight(prism.toDouble(), current))
        return std::nullopt;
    for (int p = 0; p < proj.prisms.size(); ++p)
        if (SameHeight(proj.prisms[p].height, prism.toDouble()))
            return p;
    return -1;
}

QList<UnitRowChange> RecordingStep::idGivenBack(const QString& unit, const QString& id) const
{
    ShotPlan plan(proj);
    plan.stepLastIDBack(unit, id);
    return plan.toStore().unitRows;
}

} // namespace Ostrel
