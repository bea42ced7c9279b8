/*
 * Edits shots of the open points table through PointsRS and the open database. Queries pick record
 * numbers by the table's counter column. The write and delete helpers seek each number and then
 * edit or delete it, all in one transaction. WriteShots and RenumberShots put the recordset back
 * on the record it showed. DeleteShots leaves it where the deletes left it, and NeighbourOf or
 * RecordAfterOrLast name a record to show next.
 */
#include "point_edits.h"

#include "db/database.h"
#include "points_table.h"
#include "reporting.h"
#include "site_database.h"
#include "state.h"

#include <optional>

namespace Ostrel {

namespace {

QString table()
{
    return Dao::quoteName(PointsTable);
}

// A statement on the open points table: %1 is the table, %2 its record counter.
QString onPoints(const char* sql)
{
    // Both names are quoted, so "SELECT %2 FROM %1" selects the counter column from the points
    // table.
    return QString::fromLatin1(sql).arg(table(), Dao::quoteName(CounterColumn()));
}

QList<int> recordNumbers(const QString& sql, const QVariantList& params)
{
    QList<int> out;
    OpenDatabase().forEach(sql, params, [&out](const Dao::Row& row) { out << row.value(0).toInt(); });
    return out;
}

int number(const QVariant& v)
{
    // An absent or null value counts as 0, which the callers below read as no record.
    return v.isValid() && !v.isNull() ? v.toInt() : 0;
}

bool onRecord()
{
    return PointsRS && !PointsRS->bof() && !PointsRS->eof();
}

void seekRecord(int recNo)
{
    PointsRS->seek({recNo});
    // A record deleted since its number was read stops the whole change with a Dao::Error.
    if (PointsRS->noMatch())
        throw Dao::Error(QStringLiteral("Record %1 is no longer in points table %2.").arg(recNo).arg(PointsTable));
}

void writeRecord(int recNo, const ColumnValues& values)
{
    seekRecord(recNo);
    PointsRS->edit();
    StorePendingRecord(values);
}

// Runs change in one transaction and puts PointsRS back on the record it
// stood on, whatever the outcome.
template <typename Change>
void keepingCurrentRecord(Change change)
{
    if (!PointsRS)
        throw Dao::Error(QStringLiteral("No points table is open."));
    // A bookmark is taken only when the recordset stands on a record; at BOF or EOF nothing is
    // restored.
    const std::optional<Dao::Bookmark> shown = onRecord() ? std::optional(PointsRS->bookmark()) : std::nullopt;
    auto restore = [&shown] {
        if (shown)
            PointsRS->setBookmark(*shown);
    };
    try {
        Dao::Transaction transaction(OpenDatabase());
        change();
        transaction.commit();
    } catch (...) {
        // The record is put back before rethrowing, so a failed change leaves the same record
        // shown, and its transaction is never committed.
        restore();
        throw;
    }
    restore();
}

} // namespace

QString IDTooLong(const QString& id)
{
    const QString trimmed = id.trimmed();
    // A length of 0 or less sets no limit. With IDLength 6, " ABCDEFG " (7 after trimming) is
    // refused and "ABCDEF " passes.
    if (IDLength <= 0 || trimmed.size() <= IDLength)
        return QString();
    return QStringLiteral("ID %1 is longer than the ID field (%2 characters).").arg(trimmed, QString::number(IDLength));
}

int CurrentRecNo()
{
    if (!onRecord())
        return 0;
    return number(PointsRS->value(CounterColumn()));
}

QList<int> ObjectShots(const QString& unit, const QString& id)
{
    return recordNumbers(onPoints("SELECT %2 FROM %1 WHERE UNIT = ? AND ID = ? ORDER BY %2"),
                         {unit, id});
}

QList<int> ShotsAfterSuffix(const QString& unit, const QString& id, int suffix)
{
    return recordNumbers(
        onPoints("SELECT %2 FROM %1 WHERE UNIT = ? AND ID = ? AND SUFFIX > ? ORDER BY SUFFIX, %2"),
        {unit, id, suffix});
}

void WriteShots(const QList<int>& recNos, const ColumnValues& values)
{
    keepingCurrentRecord([&] {
        for (int recNo : recNos)
            writeRecord(recNo, values);
    });
}

void RenumberShots(const QList<int>& recNos, const QString& id, int firstSuffix)
{
    keepingCurrentRecord([&] {
        // Suffixes count up from firstSuffix in the order recNos gives: three records and
        // firstSuffix 2 get 2, 3 and 4.
        int suffix = firstSuffix;
        for (int recNo : recNos)
            writeRecord(recNo, {{QStringLiteral("ID"), id}, {QStringLiteral("SUFFIX"), suffix++}});
    });
}

void DeleteShots(const QList<int>& recNos)
{
    if (!PointsRS)
        throw Dao::Error(QStringLiteral("No points table is open."));
    Dao::Transaction transaction(OpenDatabase());
    for (int recNo : recNos) {
        seekRecord(recNo);
        PointsRS->deleteCurrent();
    }
    transaction.commit();
}

int NeighbourOf(const QList<int>& recNos)
{
    // Uses the list's last entry to look after and its first to look before, so it expects
    // ascending numbers. It prefers the next record, then the previous one, and gives 0 when
    // neither exists.
    if (recNos.isEmpty())
        return 0;
    Dao::Database& db = OpenDatabase();
    const QVariant after = db.scalar(onPoints("SELECT min(%2) FROM %1 WHERE %2 > ?"),
                                     {recNos.last()});
    if (number(after))
        return number(after);
    return number(db.scalar(onPoints("SELECT max(%2) FROM %1 WHERE %2 < ?"), {recNos.first()}));
}

int RecordAfterOrLast(int recNo)
{
    Dao::Database& db = OpenDatabase();
    const QVariant after = db.scalar(onPoints("SELECT min(%2) FROM %1 WHERE %2 > ?"), {recNo});
    // Gives the record after recNo, else the table's last record; an empty table gives 0.
    return number(after) ? number(after) : number(db.scalar(onPoints("SELECT max(%2) FROM %1")));
}

std::optional<QVariant> SuffixBefore(int recNo)
{
    Dao::Database& db = OpenDatabase();
    const QVariant before = db.scalar(onPoints("SELECT max(%2) FROM %1 WHERE %2 < ?"), {recNo});
    // With no record before recNo, there is nothing; otherwise it gives that record's SUFFIX,
    // which may itself be null.
    if (!before.isValid() || before.isNull())
        return std::nullopt;
    return db.scalar(onPoints("SELECT SUFFIX FROM %1 WHERE %2 = ?"), {before});
}

} // namespace Ostrel
