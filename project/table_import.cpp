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

// The open database's recordsets, held aside while tables are copied: no
// recordset stands on a table that is replaced.
struct HeldRecordsets {
    std::unique_ptr<Dao::Recordset> units, points, poles, datums;
};

HeldRecordsets holdRecordsets()
{
    return {std::move(UnitsRS), std::move(PointsRS), std::move(PolesRS), std::move(DatumsRS)};
}

// With no table copied the database is as it was, and so are they. Opened
// again instead, they would wait once more for a program that refused the
// copies by holding the file, and the project would be left without them.
void putBack(HeldRecordsets& held)
{
    UnitsRS = std::move(held.units);
    PointsRS = std::move(held.points);
    PolesRS = std::move(held.poles);
    DatumsRS = std::move(held.datums);
}

// The open database and its points table, opened again after the import.
// Another program may hold the file meanwhile: the user may try again once
// it has let go. Otherwise what could not be opened is closed: the database
// (none of its recordsets is open any more), or its points table alone.
void reopenSiteDatabase()
{
    const QString points = PointsTable;
    bool databaseOpen = false;
    do {
        databaseOpen = OpenSiteDatabase(SiteDBFile);
        // A points table that could not be opened is no longer named.
        PointsTable = points;
        if (databaseOpen
            && (points.isEmpty()
                || ReportingFailures(QStringLiteral("The points table %1 could not be opened again").arg(points),
                                     [] { OstrelWindows::OpenPointsTable(); })))
            return;
    } while (MsgBox(QStringLiteral("The tables were imported, but %1 could not be opened again. Retry?").arg(SiteDBFile),
                    Buttons::RetryCancel, Icon::Exclamation)
             == Answer::Retry);
    if (!databaseOpen)
        CloseSiteDatabase();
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
    HeldRecordsets held = holdRecordsets();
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
    if (copied == 0) {
        putBack(held);
        return 0;
    }
    held = {};
    reopenSiteDatabase();
    // The windows that show the open points table read it again.
    if (pointsReplaced)
        AnnouncePointsChange();
    return copied;
}

} // namespace Ostrel
