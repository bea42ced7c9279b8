// A shot being decided, before anything of it is written: the object it
// belongs to, the values of its record as their columns will hold them (a
// new record, or a stored one that changes), and the rows of the units it
// changes (read from the units table, changed here). Every step of a shot
// (the unit found, its defaults, a button's presets, the unit's last ID), and
// of moving a stored first shot to another unit, works on the plan;
// StoreShot then writes it whole. Needs no window.
#pragma once

#include "recording_project.h"
#include "stored_shot.h"

#include <QHash>
#include <QString>
#include <QVariant>

namespace Ostrel {

class ShotPlan {
public:
    // A plan over a new record of the project's points table, with the
    // project's units table.
    explicit ShotPlan(const RecordingProject& project) : project(&project) {}
    // A plan over the current record of the points table, which its values
    // start from; the table stays on it while the plan is made. Without a
    // current record the plan has no record and changes units' rows only.
    static ShotPlan ofCurrentRecord(const RecordingProject& project);
    // The plan has a record, new or stored.
    bool hasRecord() const { return !ofStored || shot.recNo.has_value(); }
    // The plan is over a stored record (or none), not a new one.
    bool ofStoredRecord() const { return ofStored; }

    // The object as the screen shows it: its unit, its ID (right-justified),
    // its suffix; and the name of the prism in use.
    QString unit, id, suffix, prismName;

    // The record's columns take the values, all or none: a value its column
    // refuses is a Dao::Error "Error when writing " + column + ": " + why,
    // and the record keeps what it had.
    void set(const ColumnValues& values);
    // What the column will hold; Null when the shot does not write it.
    QVariant value(const QString& column) const;
    // The record holds every one of the values already.
    bool holds(const ColumnValues& values) const;

    // The unit's row as the shot leaves it: whether there is one, and a
    // column of it (no value without the row).
    bool unitHasRow(const QString& unitName) const;
    QVariant unitValue(const QString& unitName, const QString& column) const;
    // The unit's row takes the values; those it holds already are left out.
    void setUnitValues(const QString& unitName, const ColumnValues& values);
    // A row is added for the unit, with the values.
    void addUnitRow(const QString& unitName, const ColumnValues& values);
    // The ID after the unit's last one as the plan leaves it, right-justified
    // (a Dao::Error as FittedUnitID's when it is too long).
    QString nextUnitID(const QString& unitName) const;
    // A row is added for a unit that had none.
    bool addsUnitRow() const;
    // The unit's last ID steps back by one when id is that last ID.
    void stepLastIDBack(const QString& unitName, const QString& id);

    const ShotToStore& toStore() const { return shot; }

private:
    UnitRowChange* changeOf(const QString& unitName);
    const UnitRowChange* changeOf(const QString& unitName) const;

    const RecordingProject* project;
    ShotToStore shot;
    bool ofStored = false;
    QHash<QString, qsizetype> columnAt;   // upper-case column -> its place in shot.record
    QHash<QString, QVariant> held;        // upper-case column -> the value as stored
};

} // namespace Ostrel
