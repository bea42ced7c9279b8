// The conditions that the main window's menu items test before they act. An
// item whose condition does not hold answers with its message and does
// nothing else; the items are never greyed out for it.
#pragma once

#include "prompter.h"

#include <QString>
#include <initializer_list>

namespace Ostrel {

enum class Guard {
    Cfg,             // a CFG file is open
    Database,        // a site database is open
    CfgAndDatabase,  // both are open
    CfgWithFields,   // a CFG file with at least one field is open
    PointsTable,     // a points table is open and passed its check
    PointsTableNamed,// a points table is named (the earlier edition's test)
    Station,         // the station is initialised
    InstrumentType,  // the type of total station is set
    Datums,          // the datums table has a row
    Units,           // the units table has a row
};

struct GuardCheck {
    Guard guard;
    QString message;
    Icon icon = Icon::None;
};

bool GuardHolds(Guard guard);

// Tests the guards in order; the first that fails shows its message. True
// when all hold.
bool GuardsPass(std::initializer_list<GuardCheck> guards);

} // namespace Ostrel
