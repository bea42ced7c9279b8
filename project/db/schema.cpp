#include "schema.h"

#include "columns.h"

namespace Dao::detail {

namespace {

// Table, field and index names all match this way, so "points" finds a table stored as "Points".
bool sameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Builds a trigger name from its parts: engine name "Pts.ByUnit", kind "required" and event
// "insert" give "Pts.ByUnit.required.insert". createIndex, requiredKind and deleteIndex all build
// names through this function, so changing the format changes all three together.
QString indexTrigger(const QString& engineName, const QString& kind, const QString& event)
{
    return engineName + u'.' + kind + u'.' + event;
}

// Which of the required-index triggers the index has: "primary",
// "required" or "".
QString requiredKind(Connection& c, const QString& engineName)
{
    // "primary" is tried before "required", and only the insert trigger is looked for. The lower()
    // on both sides matches a trigger name written in any case.
    for (const char* kind : {"primary", "required"}) {
        Query q(c, QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'trigger' AND lower(name) = lower(?)"),
                {indexTrigger(engineName, QLatin1String(kind), QStringLiteral("insert"))});
        if (q.next())
            return QLatin1String(kind);
    }
    return QString();
}

// Makes an SQL string literal by doubling each single quote, so it's becomes 'it''s'. The RAISE
// message is written straight into the trigger's SQL text.
QString sqlText(const QString& text)
{
    return u'\'' + QString(text).replace(u'\'', QLatin1String("''")) + u'\'';
}

} // namespace

QStringList tableNames(Connection& c)
{
    QStringList names;
    // Ordering by rowid gives sqlite_master's own row order; the header calls this creation order.
    Query q(c, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY rowid"));
    while (q.next())
        names << q.value(0).toString();
    return names;
}

QString tableName(Connection& c, const QString& name)
{
    for (const QString& t : tableNames(c))
        if (sameName(t, name))
            return t;
    throw Error(QStringLiteral("There is no table %1 in the database.").arg(name));
}

QVector<Field> tableFields(Connection& c, const QString& table)
{
    struct Column {
        QString name, type;
        bool notNull;
        int pk;
    };
    QVector<Column> columns;
    int keyColumns = 0;
    {
        // The inner block ends this query before fieldFromDeclaration runs for each collected
        // column.
        Query q(c, QStringLiteral("SELECT name, type, \"notnull\", pk FROM pragma_table_info(?)"), {tableName(c, table)});
        while (q.next()) {
            columns.push_back({q.value(0).toString(), q.value(1).toString(), q.integer(2) != 0, int(q.integer(3))});
            // Counts the key columns so that a field is marked as key only when it alone forms the
            // primary key. With a key on (a, b), keyColumns is 2 and neither a nor b is marked.
            keyColumns += columns.back().pk > 0 ? 1 : 0;
        }
    }
    QVector<Field> fields;
    for (const Column& col : std::as_const(columns))
        fields << fieldFromDeclaration(col.name, col.type, col.notNull, keyColumns == 1 && col.pk == 1);
    return fields;
}

// Returns the first match in list order.
int fieldIndex(const QVector<Field>& fields, const QString& name)
{
    for (int i = 0; i < fields.size(); ++i)
        if (sameName(fields[i].name, name))
            return i;
    return -1;
}

QVector<IndexInfo> tableIndexes(Connection& c, const QString& table)
{
    const QString t = tableName(c, table);
    QVector<IndexInfo> out;
    {
        // Rows come in descending seq order; "unique" is quoted because it is an SQL keyword.
        Query q(c, QStringLiteral("SELECT name, \"unique\" FROM pragma_index_list(?) ORDER BY seq DESC"), {t});
        while (q.next()) {
            IndexInfo info;
            info.engineName = q.value(0).toString();
            info.index.unique = q.integer(1) != 0;
            const QString prefix = t + u'.';
            // Strips "<table>." case-insensitively: "PTS.ByUnit" on table "Pts" gives "ByUnit". An
            // engine name without that prefix is kept whole.
            info.index.name = info.engineName.startsWith(prefix, Qt::CaseInsensitive)
                ? info.engineName.mid(prefix.size()) : info.engineName;
            out << info;
        }
    }
    for (IndexInfo& info : out) {
        Query q(c, QStringLiteral("SELECT name, \"desc\", coll FROM pragma_index_xinfo(?) WHERE key = 1 ORDER BY seqno"),
                {info.engineName});
        while (q.next()) {
            const QString column = q.value(0).toString();
            info.index.fields << column;
            info.keys.push_back({quoteName(column) + QStringLiteral(" COLLATE ") + q.value(2).toString(), q.integer(1) != 0});
        }
        const QString kind = requiredKind(c, info.engineName);
        info.index.primary = kind == QLatin1String("primary");
        // A primary index counts as required too, since either trigger kind refuses Null.
        info.index.required = !kind.isEmpty();
    }
    return out;
}

void createIndex(Connection& c, const QString& table, const Index& index)
{
    const QString t = tableName(c, table);
    const QVector<Field> fields = tableFields(c, t);
    QStringList terms, nullTests;
    for (const QString& name : index.fields) {
        // Names are trimmed and matched in any case. The SQL then uses the column's stored
        // spelling, not the name as the caller gave it.
        const int i = fieldIndex(fields, name.trimmed());
        if (i < 0)
            throw Error(QStringLiteral("Field %1 is not in table %2.").arg(name, t));
        const QString q = quoteName(fields[i].name);
        // Text in an index sorts and compares without regard to case.
        terms << q + (isText(fields[i].type) ? QStringLiteral(" COLLATE NOCASE") : QString());
        nullTests << QStringLiteral("NEW.%1 IS NULL").arg(q);
    }
    const QString engineName = t + u'.' + index.name;
    // A primary index is always created UNIQUE, whatever index.unique says.
    run(c, QStringLiteral("CREATE %1INDEX %2 ON %3 (%4)")
               .arg(index.unique || index.primary ? QStringLiteral("UNIQUE ") : QString(), quoteName(engineName),
                    quoteName(t), terms.join(QStringLiteral(", "))));
    if (!index.primary && !index.required)
        return;
    const QString kind = index.primary ? QStringLiteral("primary") : QStringLiteral("required");
    const QString message = QStringLiteral("Index %1 of table %2 cannot hold a Null value.").arg(index.name, t);
    // Two triggers are made, one for insert and one for update. The WHEN joins the tests with OR,
    // so any Null field aborts: for fields A and B it reads NEW."A" IS NULL OR NEW."B" IS NULL. IF
    // NOT EXISTS keeps an existing trigger of that name.
    for (const char* event : {"insert", "update"})
        run(c, QStringLiteral("CREATE TRIGGER IF NOT EXISTS %1 BEFORE %2 ON %3 WHEN %4 BEGIN SELECT RAISE(ABORT, %5); END")
                   .arg(quoteName(indexTrigger(engineName, kind, QLatin1String(event))),
                        QString::fromLatin1(event).toUpper(), quoteName(t), nullTests.join(QStringLiteral(" OR ")),
                        sqlText(message)));
}

void deleteIndex(Connection& c, const QString& table, const QString& name)
{
    // Matches the index name without its table prefix, in any case; only the first match is
    // dropped.
    for (const IndexInfo& info : tableIndexes(c, table)) {
        if (!sameName(info.index.name, name))
            continue;
        run(c, QStringLiteral("DROP INDEX %1").arg(quoteName(info.engineName)));
        // The kind is not looked up here, so all four possible trigger names are dropped. IF
        // EXISTS lets the names that were never created pass without error.
        for (const char* kind : {"primary", "required"})
            for (const char* event : {"insert", "update"})
                run(c, QStringLiteral("DROP TRIGGER IF EXISTS %1")
                           .arg(quoteName(indexTrigger(info.engineName, QLatin1String(kind), QLatin1String(event)))));
        return;
    }
    // The message names the table in its stored spelling.
    throw Error(QStringLiteral("Table %1 has no index %2.").arg(tableName(c, table), name));
}

} // namespace Dao::detail
