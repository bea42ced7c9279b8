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

void copyRows(Dao::Database& source, Dao::Database& target, const QString& from, const QString& to,
              const QVector<Dao::Field>& fields)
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
        target.execute(insert, values);
    });
}

// The open database and its points table, opened again after the import.
void reopenSiteDatabase()
{
    if (!OpenSiteDatabase(SiteDBFile)) {
        CloseSiteDatabase();
        return;
    }
    if (!PointsTable.isEmpty())
        ReportingFailures(QStringLiteral("The points table %1 could not be opened again").arg(PointsTable),
                          [] { OstrelWindows::OpenPointsTable(); });
}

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
    copyRows(source, target, from, copy, fields);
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

int ImportTables(Dao::Database& source, const QStringList& tables,
                 const std::function<void(const QString&)>& progress)
{
    BusyPointer busy;
    // Every table may be replaced: no recordset stands on one meanwhile.
    UnitsRS.reset();
    PointsRS.reset();
    PolesRS.reset();
    DatumsRS.reset();
    int copied = 0;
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
            ++copied;
            pointsReplaced = pointsReplaced || t.compare(PointsTable, Qt::CaseInsensitive) == 0;
        } catch (const Dao::Error& e) {
            MsgBox(QStringLiteral("The table %1 was not imported: %2").arg(t, e.description()), Buttons::OK,
                   Icon::Exclamation);
        }
    }
    progress(QString());
    reopenSiteDatabase();
    // The windows that show the open points table read it again.
    if (pointsReplaced)
        AnnouncePointsChange();
    return copied;
}

} // namespace Ostrel
