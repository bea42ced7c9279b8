// The site database: making a new one, opening one, its fixed tables.
#pragma once

#include <QString>
#include <memory>
#include <optional>

namespace Dao {
class Database;
struct Index;
}

namespace Ostrel {

// The open site database; a Dao::Error when none is open.
Dao::Database& OpenDatabase();

// Makes a new database file at path with the four fixed tables and returns
// it; nothing of the project changes. Throws Dao::Error, for instance when a
// file of that name exists.
std::unique_ptr<Dao::Database> CreateSiteDatabase(const QString& path);

// Makes a new site database at path and opens it in place of the open one
// (SwitchToSiteDatabase). The new file is made whole under a name of its own
// beside path and only then takes path's name, in place of a file there (the
// caller has asked the user). False: told, and the open project and the file
// at path are as they were.
bool NewSiteDatabase(const QString& path);

// Opens the database at path as the project's site database: checks that
// the program can use it (site_database_check.h), records it in the state
// and the open CFG file, makes missing fixed tables, rebuilds a lost name
// index, opens DatumsRS, UnitsRS and PolesRS, fills the unit and prism
// lists and announces the project replaced. False when it could not be
// opened (the user has been told; nothing changed). Reopening the open
// database keeps its connection, so PointsRS stays as it is.
bool OpenSiteDatabase(const QString& path);

// Opens the database at path in place of the project's open one: only once
// it is checked, open and repaired does the open database go, with its
// points table and the screen's record (ClearDBfields). False: told, and the
// open project is as it was.
bool SwitchToSiteDatabase(const QString& path);

// Closes the open site database, with its points table and the screen's
// record, and announces it: the windows that show the project let go of it.
void CloseSiteDatabase();

// The site database's path with the extension ".mdb": a name that has it, in
// any case, stays as it is written; another extension of the file-name part
// is replaced, and a name without one gets it.
QString WithMdbExtension(const QString& path);

// The open database has a table of that name (both trimmed, any case).
bool TableExists(const QString& name);
// The name under which the database keeps the table that name stands for
// (both trimmed, any case), or none. Every look for a fixed table goes
// through it, so that the check, the opener and the recordsets find the same.
std::optional<QString> StoredTableName(const Dao::Database& db, const QString& name);

// The unique name index of a fixed table that has one (datums, prisms,
// units; trimmed, any case), or none.
std::optional<Dao::Index> NameIndexOf(const QString& table);

// Lists the prisms of PolesRS again after they were edited: every row, in
// name order, a height or offset left empty written as 0 (told once); the
// prism warning follows. Announced as a change of the prisms; with
// OnlyChanges, only when the list or a row differs from before (a look at
// the prisms that changed nothing moves nothing on the screens).
enum class PrismNotice { Always, OnlyChanges };
void ReloadPrismList(PrismNotice notice = PrismNotice::Always);

// Lists the units of UnitsRS again after they were edited, and announces
// the change of the units.
void ReloadUnitList();

// The fixed tables, each made in SiteDB with its name index.
void CreateDatumsTable();
void CreatePolesTable();
void CreateUnitsTable();
void CreateCfgTable();

} // namespace Ostrel
