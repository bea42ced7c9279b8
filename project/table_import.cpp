#include "table_import.h"

#include "busy_pointer.h"
#include "db/database.h"
#include "points_notice.h"
#include "points_table.h"
#include "prompter.h"
#include "reporting.h"
#include "site_database.h"
#include "site_database_check.h"
#include "state.h"

namespace Ostrel {

namespace {

bool importable(const QString& table, bool withCfgTable)
{
    const QString t = table.toLower();
    return !t.startsWith(QLatin1String("msys")) && !t.startsWith(QLatin1String("sqlite_"))
        && (withCfgTable || t != QLatin1String("ostrel_cfg"));
}

// A table name the database does not have yet.
QString freeName(const Dao::Database& db, const QString& base)
{
    QString name = base;
    for (int n = 2; db.tableExists(name); ++n)
        name = base + QString::number(n);
    return name;
}

// A value of the source that its column in the copy refuses, told whole.
class RefusedValue : public Dao::Error {
public:
    using Dao::Error::Error;
};

// Why the copy's column refuses one of the row's values, in the layer's
// words, which name the column and the value; none when each fits (the row
// failed for another reason). The copy's date columns check nothing.
std::optional<QString> refusalOfRow(Dao::Database& target, const QString& table, const QVector<Dao::Field>& fields,
                                    const QVariantList& values)
{
    const std::unique_ptr<Dao::Recordset> rs = target.openTable(table);
    for (int i = 0; i < fields.size(); ++i) {
        if (fields[i].type == Dao::Type::Date)
            continue;
        try {
            rs->valueAsStored(fields[i].name, values[i]);
        } catch (const Dao::Error& e) {
            return e.description();
        }
    }
    return std::nullopt;
}

// Copies the rows of from into to. The engine refuses a value that the
// copy's column cannot take without naming the column: the refusal is told
// naming the source, the table and the column.
void copyRows(Dao::Database& source, Dao::Database& target, const QString& from, const QString& to,
              const QVector<Dao::Field>& fields, const QString& shownTable)
{
    QStringList columns, marks;
    for (const Dao::Field& f : fields) {
        columns << Dao::quoteName(f.name);
        marks << QStringLiteral("?");
    }
    const QString list = columns.join(QStringLiteral(", "));
    const QString insert =
        QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(Dao::quoteName(to), list, marks.join(QStringLiteral(", ")));
    source.forEach(QStringLiteral("SELECT %1 FROM %2").arg(list, Dao::quoteName(from)), {}, [&](const Dao::Row& row) {
        QVariantList values;
        for (int i = 0; i < row.size(); ++i)
            values << row.value(i);
        try {
            target.execute(insert, values);
        } catch (const Dao::Error& e) {
            if (e.inUse())
                throw;
            if (const std::optional<QString> why = refusalOfRow(target, to, fields, values))
                throw RefusedValue(QStringLiteral("The table %1 of %2 was not imported: %3")
                                       .arg(shownTable, source.path(), *why));
            throw;
        }
    });
}

// The open database's recordsets, held aside while tables are copied: no
// recordset stands on a table that is replaced. Whatever ends the import,
// those whose table no copy replaced go back as they were (with no table
// copied, all of them: opened again instead, they would wait once more for
// a program that refused the copies by holding the file). Once the import
// opens the database again, it lets them go.
class HeldRecordsets {
public:
    HeldRecordsets()
    {
        for (int k = 0; k < std::ssize(held); ++k)
            held[k] = std::move(*places[k]);
    }
    ~HeldRecordsets()
    {
        for (int k = 0; k < std::ssize(held); ++k)
            if (held[k] && !*places[k] && !replaced.contains(held[k]->tableName().trimmed(), Qt::CaseInsensitive))
                *places[k] = std::move(held[k]);
    }
    HeldRecordsets(const HeldRecordsets&) = delete;
    HeldRecordsets& operator=(const HeldRecordsets&) = delete;

    void tableReplaced(const QString& table) { replaced << table.trimmed(); }
    void letGo()
    {
        for (auto& rs : held)
            rs.reset();
    }

private:
    std::unique_ptr<Dao::Recordset>* const places[4] = {&UnitsRS, &PointsRS, &PolesRS, &DatumsRS};
    std::unique_ptr<Dao::Recordset> held[4];
    QStringList replaced;
};

} // namespace

QStringList ImportableTables(const Dao::Database& source, bool withCfgTable)
{
    QStringList out;
    for (const QString& t : source.tableNames())
        if (importable(t, withCfgTable))
            out << t.toLower();
    return out;
}

void CopyTable(Dao::Database& source, Dao::Database& target, const QString& table)
{
    const QString name = table.toLower();
    // Lower-cased beyond ASCII, the name is not one that SQLite finds.
    const QString from = source.sqlTableName(table);
    const QVector<Dao::Field> fields = source.fields(from);
    Dao::Transaction transaction(target);
    const QString copy = freeName(target, name + QStringLiteral("_import"));
    target.createTable(copy, fields);
    copyRows(source, target, from, copy, fields, table);
    // The table of that name as the open database keeps it, blanks around
    // its name and all, is the one replaced.
    if (const std::optional<QString> replaced = StoredTableName(target, name))
        target.deleteTable(*replaced);
    target.renameTable(copy, name);
    if (target.field(name, CounterColumn()))
        target.createIndex(name, PointsCounterIndex());
    if (const auto index = NameIndexOf(name))
        target.createIndex(name, *index);
    transaction.commit();
}

TablesImported ImportTables(Dao::Database& source, const QStringList& tables,
                            const std::function<void(const QString&)>& progress)
{
    BusyPointer busy;
    const QString points = PointsTable;
    HeldRecordsets held;
    TablesImported done;
    bool pointsReplaced = false;
    for (const QString& t : tables) {
        try {
            // A table the program could not read would make the site
            // database one it refuses, or leave the project without its
            // points table: it is checked before anything is replaced.
            const SiteDatabaseCheck check = CheckImportedTable(source, source.sqlTableName(t));
            if (!check.passed()) {
                MsgBox(ImportedTableRefusal(source.path(), t, check), Buttons::OK, Icon::Exclamation);
                continue;
            }
            progress(t);
            CopyTable(source, OpenDatabase(), t);
            held.tableReplaced(t);
            ++done.copied;
            pointsReplaced = pointsReplaced || t.compare(points, Qt::CaseInsensitive) == 0;
        } catch (const RefusedValue& e) {
            MsgBox(e.description(), Buttons::OK, Icon::Exclamation);
        } catch (const Dao::Error& e) {
            MsgBox(QStringLiteral("The table %1 was not imported: %2").arg(t, e.description()), Buttons::OK,
                   Icon::Exclamation);
        }
    }
    progress(QString());
    if (done.copied == 0)
        return done;
    held.letGo();
    done.leftClosed = !ReopenSiteDatabase(SiteDBFile, points);
    // The windows that show the open points table read it again.
    if (pointsReplaced && !done.leftClosed)
        AnnouncePointsChange();
    return done;
}

bool ReopenSiteDatabase(const QString& path, const QString& points)
{
    // A copy: closing the database empties SiteDBFile, which path may be.
    const QString file = path;
    if (OpenSiteDatabase(file)) {
        // A points table that could not be opened is no longer named.
        PointsTable = points;
        if (points.isEmpty()
            || ReportingFailures(QStringLiteral("The points table %1 could not be opened again").arg(points),
                                 [] { OstrelWindows::OpenPointsTable(); }))
            return true;
    }
    if (SiteDB)
        CloseSiteDatabase();
    return false;
}

} // namespace Ostrel
