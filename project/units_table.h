// The units table kept in step with the CFG's unit fields.
#pragma once

namespace OstrelWindows {

// Splits UnitFieldsText into UnitFields and, with a site database open,
// brings the units table's columns in step with them.
void CheckUnitsTable();

} // namespace OstrelWindows
