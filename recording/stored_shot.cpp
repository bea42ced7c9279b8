/*
 * Writes a shot, or an edit of stored records, into the points and units tables inside one Dao
 * transaction, which is committed only after every write has succeeded. Unit rows are either added
 * or sought and then edited through UnitsRS. An error cancels the pending update before it is
 * rethrown.
 */
#include "stored_shot.h"

#include "db/database.h"
#include "edition.h"
#include "point_edits.h"
#include "points_table.h"
#include "reporting.h"
#include "site_database.h"
#include "state.h"
#include "unit_queries.h"

namespace Ostrel {

namespace {

void writeUnitRow(const UnitRowChange& change)
{
    if (!UnitsRS)
        throw Dao::Error(QStringLiteral("The units table is not open."));
    // A unit without a row gets one through addNew; otherwise SeekUnit must find the row before
    // edit, and a unit that is gone fails the whole write.
    if (change.addRow) {
        UnitsRS->addNew();
    } else {
        if (!SeekUnit(change.unit))
            throw Dao::Error(QStringLiteral("Unit %1 is no longer in the units table.").arg(change.unit));
        UnitsRS->edit();
    }
    for (const auto& [column, value] : change.values)
        UnitsRS->setValue(column, value);
    UnitsRS->update();
}

// Appends the record, numbered after the table's highest: its number, or
// none where the engine numbers the records itself.
std::optional<int> appendRecord(const ColumnValues& record)
{
    const int recNo = NextRecordNumber();
    PointsRS->addNew();
    StorePendingRecord(record, recNo);
    // Where the engine numbers the records, no number is returned, and StoreShot then reads it
    // from the record that PointsRS moves to.
    return Rules().engineNumbersRecords ? std::nullopt : std::optional<int>(recNo);
}

} // namespace

void WriteUnitRows(const QList<UnitRowChange>& rows)
{
    try {
        for (const UnitRowChange& change : rows)
            writeUnitRow(change);
    } catch (const Dao::Error&) {
        // Cancels a pending addNew or edit so that a failed change leaves no half-written row,
        // then passes the error on to the caller.
        if (UnitsRS)
            UnitsRS->cancelUpdate();
        throw;
    }
}

int StoreShot(const ShotToStore& shot)
{
    if (!PointsRS)
        throw Dao::Error(QStringLiteral("No points table is open."));
    Dao::Transaction transaction(OpenDatabase());
    std::optional<int> numbered;
    if (!shot.recNo)
        numbered = appendRecord(shot.record);
    else if (!shot.record.isEmpty())
        WriteShots({*shot.recNo}, shot.record);
    // Unit errors are rethrown through ThrowWritingError, which names the units table; a throw
    // here skips commit, so the transaction ends uncommitted.
    try {
        WriteUnitRows(shot.unitRows);
    } catch (const Dao::Error& e) {
        ThrowWritingError(QStringLiteral("the units table"), e);
    }
    transaction.commit();
    if (shot.recNo)
        return *shot.recNo;
    // The record numbers ascend with the table's order: the new one is last.
    PointsRS->moveLast();
    return numbered ? *numbered : CurrentRecNo();
}

void StoreEdit(const EditToStore& edit)
{
    if (!PointsRS)
        throw Dao::Error(QStringLiteral("No points table is open."));
    Dao::Transaction transaction(OpenDatabase());
    for (const RecordWrite& w : edit.writes)
        WriteShots(w.recNos, w.values);
    try {
        WriteUnitRows(edit.unitRows);
    } catch (const Dao::Error& e) {
        ThrowWritingError(QStringLiteral("the units table"), e);
    }
    transaction.commit();
}

} // namespace Ostrel
