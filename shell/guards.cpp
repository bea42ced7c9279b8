/*
 * Checks menu preconditions against shared program state. GuardHolds turns each Guard into one
 * test: a file name is set, the CFG has fields, a points table is open or named, the station is
 * initialised, the instrument warning is off, or a recordset has rows. GuardsPass tests the list
 * in order and stops at the first failure, after showing that guard's message.
 */
#include "guards.h"

#include "db/database.h"
#include "state.h"

namespace Ostrel {

namespace {

bool hasRows(const std::unique_ptr<Dao::Recordset>& rs)
{
    // A null recordset counts as having no rows.
    return rs && rs->recordCount() > 0;
}

} // namespace

bool GuardHolds(Guard guard)
{
    switch (guard) {
    case Guard::Cfg: return !CFGFile.isEmpty();
    case Guard::Database: return !SiteDBFile.isEmpty();
    case Guard::CfgAndDatabase: return !CFGFile.isEmpty() && !SiteDBFile.isEmpty();
    case Guard::CfgWithFields: return !CFGFile.isEmpty() && FieldCount > 0;
    case Guard::PointsTable: return PointsTableOpen();
    case Guard::PointsTableNamed: return !PointsTable.isEmpty();
    case Guard::Station: return StationInitialized;
    case Guard::InstrumentType: return !warning(Warning::Ostrel);
    case Guard::Datums: return hasRows(DatumsRS);
    case Guard::Units: return hasRows(UnitsRS);
    }
    return false;
}

bool GuardsPass(std::initializer_list<GuardCheck> guards)
{
    for (const GuardCheck& g : guards) {
        if (!GuardHolds(g.guard)) {
            MsgBox(g.message, Buttons::OK, g.icon);
            return false;
        }
    }
    return true;
}

} // namespace Ostrel
