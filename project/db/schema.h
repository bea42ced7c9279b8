// Reading table definitions back from the engine: tables, their columns and
// their indexes.
//
// An index lives in the engine under "<table>.<index>", since the engine's
// index names are shared by all tables of a database while the program gives
// each points table its own "RecordCounter". A required (or primary) index
// refuses Null in its fields through a pair of triggers named after it.
#pragma once

#include "connection.h"

namespace Dao::detail {

// Table names in creation order, the engine's own tables included.
QStringList tableNames(Connection& c);
// The name the table has in the database (any case given), or an Error.
QString tableName(Connection& c, const QString& name);
QVector<Field> tableFields(Connection& c, const QString& table);
// Index of the field of that name (any case), or -1.
int fieldIndex(const QVector<Field>& fields, const QString& name);

// One field of an index as the engine orders it: the quoted column with its
// collation, and whether it runs downwards.
struct KeyColumn {
    QString expression;
    bool descending = false;
};

struct IndexInfo {
    Index index;
    QString engineName;
    QVector<KeyColumn> keys;
};
QVector<IndexInfo> tableIndexes(Connection& c, const QString& table);
void createIndex(Connection& c, const QString& table, const Index& index);
// Drops the index with its triggers; an index the table lacks is an Error.
void deleteIndex(Connection& c, const QString& table, const QString& name);

} // namespace Dao::detail
