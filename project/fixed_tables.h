// The four fixed tables of a site database as each edition lays them out:
// their columns, their unique name index, how the opener tests for them and
// names them when it had to make them, and the columns the program reads
// and writes (each edition its own).
#pragma once

#include "db/database.h"
#include "edition.h"

namespace Ostrel {

struct FixedTable {
    const char* name;          // as made
    const char* lookup;        // as the opener tests for it
    const char* createdWord;   // in the message that names the tables made
    const char* index;         // the unique name index; nullptr: none
    QString (*indexField)(const EditionRules&);
    QVector<Dao::Field> (*columns)(const EditionRules&);
    // Without one of these columns the program cannot use the table.
    QStringList (*used)(const EditionRules&);
};

extern const FixedTable DatumsTable, PolesTable, UnitsTable, CfgTable;

// In the order the opener tests for them and makes the missing ones.
inline const FixedTable* const OpeningOrder[] = {&DatumsTable, &UnitsTable, &PolesTable, &CfgTable};

Dao::Index NameIndex(const FixedTable& t, const EditionRules& rules);

// The name under which db keeps t, as stored (blanks around it and case
// kept), or the name as made when db lacks it. The check and the opener find
// a fixed table by its name trimmed and in any case, so every statement and
// recordset names it this way.
QString StoredName(const Dao::Database& db, const FixedTable& t);
// The stored name quoted for a statement.
QString SqlName(const Dao::Database& db, const FixedTable& t);

// Whether a row of t in db other than the one named own (null: every row)
// holds name in the name column, compared as the name index compares names.
bool NameHeldByAnother(Dao::Database& db, const FixedTable& t, const QString& name, const QVariant& own);

} // namespace Ostrel
