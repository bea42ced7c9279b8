// The points table of the open site database.
#pragma once

namespace OstrelWindows {

// Opens the table named by PointsTable as PointsRS after checking it against
// the CFG fields.
void OpenPointsTable();

} // namespace OstrelWindows
