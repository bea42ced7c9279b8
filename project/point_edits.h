// Changes of stored points records that need no window: the shots of an
// object, writing columns of records, renumbering a series, deleting shots
// and the record to show afterwards. Every change is all or nothing (one
// transaction) and keeps PointsRS on the record it stood on, unless said
// otherwise. Units and IDs are bound to the statements as parameters.
#pragma once

#include "points_table.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <optional>

namespace Ostrel {

// The message that refuses an ID longer than the ID field (right-justifying
// it would cut it); "" for an ID that fits.
QString IDTooLong(const QString& id);

// The record number of the current record of PointsRS; 0 without one.
int CurrentRecNo();

// The shots of an object: the records with that unit and ID as stored, in
// record-number order.
QList<int> ObjectShots(const QString& unit, const QString& id);

// The object's shots whose suffix is above `suffix`, in order of suffix.
QList<int> ShotsAfterSuffix(const QString& unit, const QString& id, int suffix);

// Writes the values into each record. A value that its column refuses is a
// Dao::Error "Error when writing " + the column + ": " + why, and nothing is
// written.
void WriteShots(const QList<int>& recNos, const ColumnValues& values);

// The records, in the order given, take the ID and the suffixes first,
// first + 1, and so on.
void RenumberShots(const QList<int>& recNos, const QString& id, int firstSuffix);

// Deletes the records. PointsRS is left on no record.
void DeleteShots(const QList<int>& recNos);

// The record to show once the shots (in record-number order) are gone: the
// one after the last of them, else the one before the first; 0 when the
// table has neither.
int NeighbourOf(const QList<int>& recNos);

// The first record after recNo, else the table's last; 0 in an empty table.
int RecordAfterOrLast(int recNo);

// The suffix of the record before recNo in record-number order; no value
// when recNo is the table's first record.
std::optional<QVariant> SuffixBefore(int recNo);

} // namespace Ostrel
