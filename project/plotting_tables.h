// The tables Context and XYZ in the layout of the outside plotting program,
// made from the field model in the open site database.
#pragma once

namespace Ostrel {

// Each makes its table with its indexes in SiteDB; neither tests whether the
// table exists (an existing one is a Dao::Error).
void CreateContextTable();
void CreateXYZTable();

} // namespace Ostrel
