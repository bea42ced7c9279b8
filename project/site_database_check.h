// Whether a file can serve as the site database of the running edition,
// found by reading it only (the engine may first undo a change that a crash
// cut off, as at every opening). Every way of opening a site database asks
// this before anything of the project changes: a database the program
// cannot read through is refused whole instead of failing half way.
#pragma once

#include <QString>

namespace Dao {
class Database;
}

namespace Ostrel {

enum class SiteDatabaseFault {
    None,
    // Not an SQLite database, damaged, or not readable (detail: the engine's words).
    Unreadable,
    // A file of no bytes: no database (a copy that failed, as a rule); the
    // engine would take it for an empty one and write into it.
    Empty,
    // Another program holds it for longer than the program waits (detail:
    // the engine's words); the same file may open later.
    InUse,
    // A fixed table lacks a column that the program reads or writes. A
    // missing fixed table is no fault: the opener makes it.
    MissingColumn,
    // A fixed table has lost its unique name index, which cannot be made
    // again while two rows hold the same name (detail: that name).
    NameHeldTwice,
    // A table to take the place of the open points table has a column that
    // is no CFG field, or lacks the column of a CFG field.
    NotAField,
    FieldWithoutColumn,
    // A points table has the column of a CFG field, or a fixed table a
    // column that the program reads and writes, that would not hold what
    // the program keeps there (MisfitOf; detail: the column's declared
    // type): no number column; one that would change its numbers; no text
    // column; no column that takes a date.
    NotANumberColumn,
    RoundingColumn,
    NotATextColumn,
    NotADateColumn,
    // The column of a NUMERIC or INSTRUMENT field holds a value that is no
    // number (detail: that value).
    NotANumber,
};

struct SiteDatabaseCheck {
    SiteDatabaseFault fault = SiteDatabaseFault::None;
    QString table;    // the fixed or points table at fault, as the program names it
    QString column;   // the column (or field) at fault; NameHeldTwice: the index
    QString detail;
    // The fixed tables are laid out as the other edition makes them.
    bool otherEdition = false;

    bool passed() const { return fault == SiteDatabaseFault::None; }
};

SiteDatabaseCheck CheckSiteDatabase(const QString& path);

// Whether the table of db stored as table could serve as the fixed table of
// its name (trimmed, any case) once copied into a site database: the first
// column it lacks that the program reads or writes (fault MissingColumn,
// with otherEdition), then the first such column that would not hold what
// the program keeps there (table: the fixed table). A table of the open
// points table's name must be one that the points table's opener takes: it
// must have the record counter (MissingColumn) and match the CFG fields as
// the opener compares them, each field's column of the kind the program
// makes for it (CompareWithFields with ColumnKinds::Checked; table: the
// open points table). Another points table (one with the record counter)
// whose columns are the CFG fields' is held to the same kinds (table: the
// table as given); one of other fields, of another project, passes. Passed
// for any other table.
SiteDatabaseCheck CheckImportedTable(Dao::Database& db, const QString& table);
// The message that refuses to import the table of file (both named as
// shown); "" when the check passed.
QString ImportedTableRefusal(const QString& file, const QString& table, const SiteDatabaseCheck& check);

// The message that refuses the file, which it names as shown.
QString SiteDatabaseRefusal(const QString& shown, const SiteDatabaseCheck& check);

// Checks the file and, when it cannot serve, tells why (naming it as shown,
// by default its path). False then.
bool SiteDatabaseUsable(const QString& path, const QString& shown = QString());

} // namespace Ostrel
