// Tables copied whole from another site database (the source) into the open
// one, so that a new site can start from an existing site's prisms, datums,
// units or points.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace Dao {
class Database;
}

namespace Ostrel {

// The source's tables that can be imported, lower-cased, in the source's
// order: all but the engine's own tables ("msys..." of the older engine,
// "sqlite_...") and, unless withCfgTable, the CFG table Ostrel_CFG.
QStringList ImportableTables(const Dao::Database& source, bool withCfgTable = false);

// Copies the source's table into target under its name in lower case: the
// columns and rows go into a new table first, which takes the place of a
// table of that name (trimmed, any case) only once all rows are in, in one
// transaction. The new
// table gets no index of the source's but those the program relies on: a
// points table (one with RecNo) its RecordCounter, a fixed table its unique
// name index. Throws Dao::Error, and target is then as it was; a value of
// the source that its column in the copy refuses (a number beyond the
// column's range, a text longer than the column) is told in the layer's
// words, which name the column and the value, after the table and the
// source: "The table t of /path was not imported: ...".
void CopyTable(Dao::Database& source, Dao::Database& target, const QString& table);

// What an import of tables ended with.
struct TablesImported {
    int copied = 0;
    // Tables were copied, but the site database could not be opened again
    // (the user has been told why; another program holds it, say): the
    // project has no site database open.
    bool leftClosed = false;
};

// Imports the tables into the open site database: closes its recordsets,
// copies each table (progress is told each table's name before it is
// copied, and "" at the end), tells the user of a table that could not be
// copied and goes on with the next, then opens the database and the points
// table again (ReopenSiteDatabase), asking nothing. Whatever ends the
// import, the recordsets of the tables that no copy replaced are put back
// as they were; when no table was copied (another program held the
// database, say) that is all of them, and the project goes on. A fixed
// table that lacks a column the program reads or has one that would not
// hold what the program keeps there, a table to replace the open points
// table that its opener would refuse, or a points table whose column would
// not hold its field's values (CheckImportedTable) is not copied: the user
// is told the source, the table and the column, and the site's table stays
// as it was.
TablesImported ImportTables(Dao::Database& source, const QStringList& tables,
                            const std::function<void(const QString&)>& progress);

// Opens the site database at path as the project's again, with its points
// table points ("" for none): true once both are open. Otherwise the user
// has been told why, and the project has no site database open, rather
// than one without its recordsets or points table.
bool ReopenSiteDatabase(const QString& path, const QString& points);

} // namespace Ostrel
