/*
 * Implements ShotPlan's bookkeeping. Record values are kept twice: once as given, in shot.record
 * with one entry per upper-cased column in first-set order, and once as the points table stores
 * them, in held. Reads fall back to the points table's current row when the plan has a stored
 * record. Unit rows are changed through UnitRowChange entries in shot.unitRows, matched without
 * case. Their values override the units table, and unitValue, setUnitValues, nextUnitID and
 * stepLastIDBack all read through that overlay.
 */
#include "shot_plan.h"

#include "current_record.h"
#include "db/database.h"
#include "helpers.h"
#include "reporting.h"
#include "screen_text.h"
#include "state.h"
#include "unit_queries.h"

#include <algorithm>
#include <utility>

namespace Ostrel {

namespace {

QVariant columnValue(const ColumnValues& values, const QString& column)
{
    // The search runs from the end so the latest entry for a column wins, because setUnitValues
    // appends to a change instead of replacing.
    for (auto it = values.crbegin(); it != values.crend(); ++it)
        if (it->first.compare(column, Qt::CaseInsensitive) == 0)
            return it->second;
    return QVariant();
}

bool hasColumn(const ColumnValues& values, const QString& column)
{
    return std::any_of(values.begin(), values.end(),
                       [&column](const auto& v) { return v.first.compare(column, Qt::CaseInsensitive) == 0; });
}

} // namespace

ShotPlan ShotPlan::ofCurrentRecord(const RecordingProject& project)
{
    ShotPlan plan(project);
    plan.ofStored = true;
    Dao::Recordset* points = project.points();
    // recNo is set only when the table sits on a record; otherwise hasRecord is false and the plan
    // changes unit rows only.
    if (points && points->recordCount() > 0 && !points->bof() && !points->eof())
        plan.shot.recNo = points->value(CounterColumn()).toInt();
    return plan;
}

void ShotPlan::set(const ColumnValues& values)
{
    if (!project->points())
        throw Dao::Error(QStringLiteral("No points table is open."));
    QList<QVariant> stored;
    // Every value is converted before anything is changed, so one refusal throws and leaves the
    // record as it was.
    for (const auto& [column, value] : values) {
        try {
            stored << project->points()->valueAsStored(column, value);
        } catch (const Dao::Error& e) {
            throw Dao::Error(WritingError(column, e.description()));
        }
    }
    for (qsizetype i = 0; i < values.size(); ++i) {
        const QString key = values[i].first.toUpper();
        // A column set again replaces its value in place and keeps its first position; upper-cased
        // keys make "z" and "Z" one column.
        if (const auto at = columnAt.constFind(key); at != columnAt.cend())
            shot.record[*at].second = values[i].second;
        else
            columnAt.insert(key, shot.record.size()), shot.record.append(values[i]);
        held.insert(key, stored[i]);
    }
}

QVariant ShotPlan::value(const QString& column) const
{
    if (const auto it = held.constFind(column.toUpper()); it != held.cend())
        return *it;
    // A new record has only what was set: nothing is read from the table without recNo.
    if (!shot.recNo || !project->points()->hasField(column))
        return QVariant();
    return project->points()->value(column);
}

bool ShotPlan::holds(const ColumnValues& values) const
{
    return std::all_of(values.begin(), values.end(), [this](const auto& v) {
        return project->points() && project->points()->hasField(v.first) && HoldsValue(value(v.first), v.second);
    });
}

UnitRowChange* ShotPlan::changeOf(const QString& unitName)
{
    // The non-const overload reuses the const search instead of repeating it.
    return const_cast<UnitRowChange*>(std::as_const(*this).changeOf(unitName));
}

const UnitRowChange* ShotPlan::changeOf(const QString& unitName) const
{
    for (const UnitRowChange& c : shot.unitRows)
        if (c.unit.compare(unitName, Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

bool ShotPlan::unitHasRow(const QString& unitName) const
{
    return changeOf(unitName) || SeekUnit(project->units(), unitName);
}

QVariant ShotPlan::unitValue(const QString& unitName, const QString& column) const
{
    // A change entry answers when it adds the row (a column it lacks is then no value) or when it
    // set that column; otherwise the units table's row is read.
    if (const UnitRowChange* c = changeOf(unitName); c && (c->addRow || hasColumn(c->values, column)))
        return columnValue(c->values, column);
    if (!SeekUnit(project->units(), unitName) || !project->units()->hasField(column))
        return QVariant();
    return project->units()->value(column);
}

void ShotPlan::setUnitValues(const QString& unitName, const ColumnValues& values)
{
    ColumnValues changed;
    // Values the row holds already are dropped: setting ID "12" on a row holding 12 records no
    // change.
    for (const auto& v : values)
        if (!HoldsValue(unitValue(unitName, v.first), v.second))
            changed.append(v);
    if (changed.isEmpty())
        return;
    if (UnitRowChange* c = changeOf(unitName))
        c->values.append(changed);
    else
        shot.unitRows.append({unitName, false, changed});
}

void ShotPlan::addUnitRow(const QString& unitName, const ColumnValues& values)
{
    shot.unitRows.append({unitName, true, values});
}

QString ShotPlan::nextUnitID(const QString& unitName) const
{
    return FittedUnitID(unitName, NextNumberAfter(unitValue(unitName, QStringLiteral("ID"))),
                        project->fields.idLength);
}

bool ShotPlan::addsUnitRow() const
{
    return std::any_of(shot.unitRows.begin(), shot.unitRows.end(), [](const UnitRowChange& c) { return c.addRow; });
}

void ShotPlan::stepLastIDBack(const QString& unitName, const QString& id)
{
    // Only a unit with a row, planned or stored, is touched; when SteppedBackID gives no ID the
    // row stays as it is.
    if (!unitHasRow(unitName))
        return;
    if (const std::optional<QString> back =
            SteppedBackID(id, unitValue(unitName, QStringLiteral("ID")), project->fields.idLength))
        setUnitValues(unitName, {{QStringLiteral("ID"), *back}});
}

} // namespace Ostrel
