// Record numbering of the open points table.
#pragma once

namespace Ostrel {

// RecordPosition(RecNo) := 1-based position of every record of PointsRS in
// record-number order.
void RenumberRecords();

} // namespace Ostrel
