// The units table kept in step with the CFG's unit fields.
#pragma once

#include <QStringList>

namespace OstrelWindows {

// Splits UnitFieldsText into UnitFields and, with a site database open,
// compares the units table with the unit fields and the CFG fields. On a
// difference it alters the table: after asking "Units table does not match
// list of required fields in CFG file.  Update now?" while events are
// suspended. When the alteration would drop columns that hold values, the
// question names them, says their values will be deleted and has No as its default;
// No leaves the table, the unit fields and the CFG file as they are.
void CheckUnitsTable();

// Adds a column for each unit field that has none, drops the columns that
// belong to no CFG field (never Unit, ID, SUFFIX or a limit column), rebuilds
// the unit fields from the table's columns, writes them to the CFG file and
// reopens UnitsRS. A failure leaves the table as it was and is reported.
void AlterUnitsTable();

// The units editor's choice of unit default fields. The names become
// UnitFields, in order; each that is a CFG field of a type with a column
// gets one (its text accepts an empty value), and every column that is
// neither Unit, ID, SUFFIX, a limit column nor one of the names is dropped.
// Before dropping columns that hold values the user is asked (Return keeps
// them); No changes nothing. The table changes in one step: a failure is
// reported and changes nothing. UnitsRS is opened again. True when the
// unit fields are the names now.
bool SetUnitDefaultFields(const QStringList& names);

} // namespace OstrelWindows
