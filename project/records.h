// Record numbering of the open points table.
#pragma once

namespace Ostrel {

// RecordPosition(RecNo) := 1-based position of every record of PointsRS in
// record-number order.
void RenumberRecords();

// Numbers the records again when PointsRS has found its table's records
// other than it held them (another program added or deleted records, a
// change was rolled back) since they were numbered last.
void FollowRecordPositions();

} // namespace Ostrel
