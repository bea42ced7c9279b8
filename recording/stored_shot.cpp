#include "stored_shot.h"

#include "db/database.h"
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

} // namespace

int StoreShot(const ShotToStore& shot)
{
    if (!PointsRS)
        throw Dao::Error(QStringLiteral("No points table is open."));
    Dao::Transaction transaction(OpenDatabase());
    QString writing = CounterColumn();
    try {
        const int recNo = NextRecordNumber();
        PointsRS->addNew();
        NumberNewRecord(recNo);
        for (const auto& [column, value] : shot.record) {
            writing = column;
            PointsRS->setValue(column, value);
        }
        writing = QStringLiteral("the record");
        PointsRS->update();
        writing = QStringLiteral("the units table");
        for (const UnitRowChange& change : shot.unitRows)
            writeUnitRow(change);
        transaction.commit();
    } catch (const Dao::Error& e) {
        PointsRS->cancelUpdate();
        if (UnitsRS)
            UnitsRS->cancelUpdate();
        throw Dao::Error(WritingError(writing, e.description()));
    }
    // The record numbers ascend with the table's order: the new one is last.
    PointsRS->moveLast();
    return CurrentRecNo();
}

} // namespace Ostrel
