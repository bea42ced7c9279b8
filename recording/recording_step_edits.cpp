// The edits of the shown record in a recording step: values written into it
// or into its object, its move to another unit, and the renaming of its
// object, each with the units' last IDs kept in step.
#include "recording_step.h"

#include "current_record.h"
#include "db/database.h"
#include "edition.h"
#include "helpers.h"
#include "point_edits.h"
#include "screen_text.h"

#include <algorithm>

namespace Ostrel {

namespace {

bool isID(const QString& column)
{
    return column.compare(QLatin1String("ID"), Qt::CaseInsensitive) == 0;
}

} // namespace

// A plan over the shown record, as the screen showed it.
ShotPlan RecordingStep::planOfShown() const
{
    ShotPlan plan = ShotPlan::ofCurrentRecord(proj);
    plan.unit = shown.unit;
    plan.id = shown.id;
    plan.suffix = shown.suffix;
    plan.prismName = prismOfHeight(plan.value(QStringLiteral("PRISM")));
    return plan;
}

Decided<ShotPlan> RecordingStep::moveToUnit(const QString& unit, const Replies& replies)
{
    return decide<ShotPlan>(replies, [&, this]() -> std::optional<ShotPlan> {
        ShotPlan plan = planOfShown();
        plan.unit = shown.shownUnit;
        if (!plan.hasRecord() || planMove(plan, unit) != Move::Moved)
            return std::nullopt;
        return plan;
    });
}

Decided<RecordEdit> RecordingStep::write(const ColumnValues& values, int scope, bool unitFields,
                                         const Replies& replies)
{
    return decide<RecordEdit>(replies, [&, this] { return planWrite(values, scope, unitFields); });
}

std::optional<RecordEdit> RecordingStep::planWrite(const ColumnValues& given, int scope, bool unitFields)
{
    ShotPlan plan = planOfShown();
    if (!plan.hasRecord())
        return std::nullopt;
    const QString unit = shown.unit;
    const QList<int> shots = scope == 0 ? QList<int>{*plan.toStore().recNo} : ObjectShots(unit, shown.shownID);
    if (shots.isEmpty())
        return std::nullopt;
    ColumnValues values = given;
    std::optional<QString> id;
    for (auto& [column, value] : values)
        if (isID(column)) {
            if (const QString tooLong = IDTooLong(value.toString()); !tooLong.isEmpty())
                throw Dao::Error(tooLong);
            id = proj.fields.padID(value.toString());
            value = *id;
        }
    const bool ofUnitField = std::any_of(values.begin(), values.end(),
                                         [this](const auto& v) { return proj.fields.isUnitField(v.first); });
    // A unit field edited on the unit's newest object becomes its default.
    const double shownID = LeadingNumber(shown.id);
    const bool newestObject = scope != 0 && shownID > 0 && plan.unitHasRow(unit)
        && shownID == LeadingNumber(ValueText(plan.unitValue(unit, QStringLiteral("ID")))) + 1;
    // The unit's row takes the record as the write leaves it.
    plan.set(values);
    if (id)
        planLastID(plan, unit, *id, UnitRowUpdate::LastID);
    if (ofUnitField && (newestObject || unitFields))
        planLastID(plan, unit, shown.id, UnitRowUpdate::UnitFields);
    RecordEdit edit;
    edit.store.writes = {{shots, values}};
    edit.store.unitRows = plan.toStore().unitRows;
    edit.changed = int(shots.size());
    edit.addsUnitRow = plan.addsUnitRow();
    return edit;
}

Decided<RecordEdit> RecordingStep::renameID(const QString& newID, const Replies& replies)
{
    return decide<RecordEdit>(replies, [&, this]() -> std::optional<RecordEdit> {
        if (const QString tooLong = IDTooLong(newID); !tooLong.isEmpty()) {
            tell(tooLong);
            return std::nullopt;
        }
        // Two objects never share a unit and ID: renamed onto an ID in use,
        // the shown shots would join another object's and repeat its suffixes.
        if (!ObjectShots(shown.unit, proj.fields.padID(newID)).isEmpty()) {
            tell(QStringLiteral("%1-%2 already exists.  Choose another ID.").arg(shown.unit.trimmed(), newID.trimmed()));
            return std::nullopt;
        }
        if (LeadingNumber(shown.suffix) <= 0)
            return renameFirstShot(newID);
        switch (ask(Question::message(QStringLiteral("Change ID for all points in this series?"), Buttons::YesNoCancel))
                    .answer) {
        case Answer::Yes: return renameSeries(newID);
        case Answer::No: return splitSeries(newID);
        default: return std::nullopt;
        }
    });
}

QString RecordingStep::resequencing(const QString& newID) const
{
    // The earlier edition ends the words with a question mark.
    return QStringLiteral("Resequencing subsequent shot(s) from ") + shown.unit + u'-' + shown.shownID.trimmed()
        + QStringLiteral(" as continuation shots for ") + shown.unit + u'-' + newID.trimmed()
        + (Edition10() ? QStringLiteral("?") : QString());
}

namespace {

// The shots take the ID and the suffixes from `first` on, one write each.
void renumber(RecordEdit& edit, const QList<int>& shots, const QString& id, int first)
{
    for (int recNo : shots)
        edit.store.writes.append({{recNo}, {{QStringLiteral("ID"), id}, {QStringLiteral("SUFFIX"), first++}}});
}

QString changeMessage(int count, const QString& unit, const QString& id)
{
    return QStringLiteral("%1 shot(s) on %2-%3 changed").arg(count).arg(unit, id.trimmed());
}

} // namespace

// A first shot: the old ID goes back to its unit, the shot takes the new one
// and its continuation shots follow it with the suffixes 1, 2 and so on.
std::optional<RecordEdit> RecordingStep::renameFirstShot(const QString& newID)
{
    ShotPlan plan = planOfShown();
    if (!plan.hasRecord())
        return std::nullopt;
    const QList<int> later = ShotsAfterSuffix(shown.unit, shown.shownID, 0);
    if (!later.isEmpty())
        tell(resequencing(newID));
    const QString id = proj.fields.padID(newID);
    if (LeadingNumber(shown.shownID.trimmed()) > 0)
        plan.stepLastIDBack(shown.shownUnit, shown.shownID);
    plan.set({{QStringLiteral("ID"), id}});
    planLastID(plan, shown.unit, id, UnitRowUpdate::LastID);
    RecordEdit edit;
    edit.store.writes = {{{*plan.toStore().recNo}, {{QStringLiteral("ID"), id}}}};
    renumber(edit, later, id, 1);
    edit.store.unitRows = plan.toStore().unitRows;
    edit.changed = 1;
    edit.addsUnitRow = plan.addsUnitRow();
    if (!proj.noUpdateAlert)
        edit.toldAfter << changeMessage(1, shown.unit, newID);
    if (!later.isEmpty())
        edit.toldAfter << QString::number(later.size() + 1) + QStringLiteral(" records changed");
    return edit;
}

// Every shot of the series takes the new ID; an alphabetic one gives the old
// ID back to its unit.
std::optional<RecordEdit> RecordingStep::renameSeries(const QString& newID)
{
    ShotPlan plan = planOfShown();
    const QList<int> shots = ObjectShots(shown.unit, shown.shownID);
    if (!plan.hasRecord() || shots.isEmpty())
        return std::nullopt;
    const QString id = proj.fields.padID(newID);
    plan.set({{QStringLiteral("ID"), id}});
    planLastID(plan, shown.unit, id, UnitRowUpdate::LastID);
    if (LeadingNumber(newID.trimmed()) == 0)
        plan.stepLastIDBack(shown.shownUnit, shown.shownID);
    RecordEdit edit;
    edit.store.writes = {{shots, {{QStringLiteral("ID"), id}}}};
    edit.store.unitRows = plan.toStore().unitRows;
    edit.changed = int(shots.size());
    edit.addsUnitRow = plan.addsUnitRow();
    if (!proj.noUpdateAlert)
        edit.toldAfter << changeMessage(edit.changed, shown.unit, newID);
    return edit;
}

// The shown continuation shot starts a new object under the new ID, and the
// later shots of its series follow it; the earlier ones keep the old ID.
std::optional<RecordEdit> RecordingStep::splitSeries(const QString& newID)
{
    ShotPlan plan = planOfShown();
    if (!plan.hasRecord())
        return std::nullopt;
    const QList<int> later =
        ShotsAfterSuffix(shown.unit, shown.shownID, static_cast<int>(LeadingNumber(shown.suffix)));
    if (!later.isEmpty())
        tell(resequencing(newID));
    const QString id = proj.fields.padID(newID);
    plan.suffix = QStringLiteral("0");
    plan.set({{QStringLiteral("ID"), id}, {QStringLiteral("SUFFIX"), 0}});
    planLastID(plan, shown.unit, id, UnitRowUpdate::LastID);
    RecordEdit edit;
    renumber(edit, later, id, 1);
    edit.store.writes.append({{*plan.toStore().recNo}, {{QStringLiteral("ID"), id}, {QStringLiteral("SUFFIX"), 0}}});
    edit.store.unitRows = plan.toStore().unitRows;
    edit.changed = 1;
    edit.addsUnitRow = plan.addsUnitRow();
    if (!later.isEmpty())
        edit.toldAfter << QString::number(later.size() + 1) + QStringLiteral(" records changed");
    if (!proj.noUpdateAlert)
        edit.toldAfter << changeMessage(1, shown.unit, newID);
    return edit;
}

} // namespace Ostrel
