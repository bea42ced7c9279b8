#include "site_database.h"

#include "busy_pointer.h"
#include "cfg_keys.h"
#include "db/database.h"
#include "edition.h"
#include "fixed_tables.h"
#include "helpers.h"
#include "kept_paths.h"
#include "points_notice.h"
#include "prompter.h"
#include "regular_file.h"
#include "reporting.h"
#include "screens.h"
#include "site_database_check.h"
#include "state.h"
#include "suspending_events.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>
#include <cstdio>
#include <tuple>

namespace Ostrel {

namespace {

Dao::Index nameIndex(const FixedTable& t)
{
    return NameIndex(t, Rules());
}

void makeTable(Dao::Database& db, const FixedTable& t)
{
    BusyPointer busy;
    Dao::Transaction transaction(db);
    db.createTable(QString::fromLatin1(t.name), t.columns(Rules()));
    if (t.index)
        db.createIndex(QString::fromLatin1(t.name), nameIndex(t));
    transaction.commit();
}

// Makes the fixed tables the database lacks; the words for the message.
QString makeMissingTables(Dao::Database& db)
{
    QString made;
    for (const FixedTable* t : OpeningOrder) {
        if (StoredTableName(db, QString::fromLatin1(t->lookup)))
            continue;
        makeTable(db, *t);
        made += QString::fromLatin1(t->createdWord);
    }
    return made;
}

// A table recordset over a fixed table, ordered by its name index. A lost
// index is made again; one that cannot be made keeps the database from being
// opened.
std::unique_ptr<Dao::Recordset> openByName(Dao::Database& db, const FixedTable& t)
{
    const QString table = StoredName(db, t);
    auto rs = db.openTable(table);
    try {
        rs->setIndex(QString::fromLatin1(t.index));
        return rs;
    } catch (const Dao::Error&) {
    }
    rs.reset();
    try {
        db.createIndex(table, nameIndex(t));
    } catch (const Dao::Error& e) {
        throw Dao::Error(QStringLiteral("the index %1 of table %2 is missing and cannot be made again (%3)")
                             .arg(QLatin1String(t.index), QLatin1String(t.name), e.cause()));
    }
    rs = db.openTable(table);
    rs->setIndex(QString::fromLatin1(t.index));
    return rs;
}

struct FixedRecordsets {
    std::unique_ptr<Dao::Recordset> datums, units, poles;
};

// Runs f on every record in the recordset's order until f returns false.
template <typename F> void eachRecord(Dao::Recordset& rs, F f)
{
    if (rs.recordCount() == 0)
        return;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        if (!f())
            return;
}

void fillUnitList()
{
    SuspendingEvents suspended;
    UnitNameList.clear();
    eachRecord(*UnitsRS, [] {
        // A unit row without a name cannot be listed.
        if (const QVariant unit = UnitsRS->value(QStringLiteral("unit")); unit.isValid())
            UnitNameList << unit.toString();
        return true;
    });
}

void tellPrismLimit()
{
    MsgBox(QStringLiteral("The prisms table holds more than %1 prisms; only the first %1 are listed.").arg(MaxPrisms));
}

// Prisms with a name, a height and an offset, in name order.
void fillPrismList()
{
    PoleCount = 0;
    PrismList.clear();
    bool full = false;
    SuspendingEvents suspended;
    eachRecord(*PolesRS, [&] {
        const QVariant height = PolesRS->value(QStringLiteral("height"));
        const QVariant offset = PolesRS->value(QStringLiteral("offset"));
        const QVariant name = PolesRS->value(Rules().prismNameColumn);
        if (!height.isValid() || !offset.isValid() || !name.isValid())
            return true;
        full = PoleCount == MaxPrisms;
        if (full)
            return false;
        ++PoleCount;
        PrismList.push_back({name.toString(), PoleCount, PolesRS->bookmark()});
        PoleHeights[PoleCount] = height.toDouble();
        PoleOffsets[PoleCount] = offset.toDouble();
        return true;
    });
    warning(Warning::Pole) = PoleCount == 0;
    if (full)
        tellPrismLimit();
}

// A height or offset left empty reads as 0, and 0 is written into the row.
double repairedValue(const QString& column, bool& repaired)
{
    const QVariant v = PolesRS->value(column);
    if (v.isValid())
        return v.toDouble();
    PolesRS->edit();
    PolesRS->setValue(column, 0.0);
    PolesRS->update();
    repaired = true;
    return 0;
}

void recordDatabase(const QString& path)
{
    const QString fileName = FileNameOf(path);
    StatusPanel[4] = QStringLiteral("DB: ") + fileName.toLower() + QStringLiteral("  ");
    const QString folder = path.left(path.size() - fileName.size());
    SiteDBFile = path;
    DBFileName = fileName;
    DBFolder = folder;
    if (Rules().databaseKeysAtOpening)
        WriteDatabaseKeys();
}

void enableRecordBoxes()
{
    screens().EmptyShotBoxes();
    warning(Warning::DB) = false;
    const bool open = !PointsTable.isEmpty() && !warning(Warning::Points);
    warning(Warning::Points) = !open;
    RecordBoxesEnabled = open;
}

} // namespace

QString WithMdbExtension(const QString& path)
{
    const QString name = FileNameOf(path);
    const qsizetype dot = name.lastIndexOf(u'.');
    if (dot >= 0 && name.mid(dot).compare(QLatin1String(".mdb"), Qt::CaseInsensitive) == 0)
        return path;
    const QString folder = path.left(path.size() - name.size());
    return folder + (dot < 0 ? name : name.left(dot)) + QStringLiteral(".mdb");
}

Dao::Database& OpenDatabase()
{
    if (!SiteDB)
        throw Dao::Error(QStringLiteral("No site database is open."));
    return *SiteDB;
}

std::optional<Dao::Index> NameIndexOf(const QString& table)
{
    for (const FixedTable* t : {&DatumsTable, &PolesTable, &UnitsTable})
        if (table.trimmed().compare(QLatin1String(t->name), Qt::CaseInsensitive) == 0)
            return nameIndex(*t);
    return std::nullopt;
}

namespace {

// The prism list as the screen shows it and the shots take it.
QList<std::tuple<QString, qint64, double, double>> listedPrisms()
{
    QList<std::tuple<QString, qint64, double, double>> listed;
    for (const PrismItem& p : PrismList)
        listed.append({p.name, p.row, PoleHeights[p.k], PoleOffsets[p.k]});
    return listed;
}

} // namespace

void ReloadPrismList(PrismNotice notice)
{
    const auto before = listedPrisms();
    PoleCount = 0;
    PrismList.clear();
    bool repaired = false, full = false;
    if (PolesRS) {
        SuspendingEvents suspended;
        // The editor changes the table through statements of its own.
        PolesRS->requery();
        eachRecord(*PolesRS, [&] {
            full = PoleCount == MaxPrisms;
            if (full)
                return false;
            ++PoleCount;
            PrismList.push_back({PolesRS->value(Rules().prismNameColumn).toString(), PoleCount, PolesRS->bookmark()});
            PoleHeights[PoleCount] = repairedValue(QStringLiteral("Height"), repaired);
            PoleOffsets[PoleCount] = repairedValue(QStringLiteral("Offset"), repaired);
            return true;
        });
    }
    warning(Warning::Pole) = PoleCount == 0;
    screens().StateChanged();
    if (notice == PrismNotice::Always || repaired || listedPrisms() != before)
        AnnouncePrismsChange();
    if (repaired)
        MsgBox(QStringLiteral("Invalid values found in Prisms table.  Verify prism heights and offsets"));
    if (full)
        tellPrismLimit();
}

void ReloadUnitList()
{
    if (UnitsRS) {
        // The editor changes the table through statements of its own.
        UnitsRS->requery();
        fillUnitList();
    }
    AnnounceUnitsChange();
}

void CreateDatumsTable() { makeTable(OpenDatabase(), DatumsTable); }
void CreatePolesTable() { makeTable(OpenDatabase(), PolesTable); }
void CreateUnitsTable() { makeTable(OpenDatabase(), UnitsTable); }
void CreateCfgTable() { makeTable(OpenDatabase(), CfgTable); }

std::optional<QString> StoredTableName(const Dao::Database& db, const QString& name)
{
    const QString wanted = name.trimmed().toUpper();
    for (const QString& t : db.tableNames())
        if (t.trimmed().toUpper() == wanted)
            return t;
    return std::nullopt;
}

bool TableExists(const QString& name)
{
    return SiteDB && StoredTableName(*SiteDB, name);
}

std::unique_ptr<Dao::Database> CreateSiteDatabase(const QString& path)
{
    auto db = Dao::Database::create(path);
    Dao::Transaction transaction(*db);
    for (const FixedTable* t : {&DatumsTable, &PolesTable, &UnitsTable, &CfgTable})
        makeTable(*db, *t);
    transaction.commit();
    return db;
}

namespace {

// Opens path as the project's site database. Everything that can fail (the
// check, the opening, the repairs, the recordsets) comes before the project
// changes; then, for inPlace, the open database goes with the screen's record.
// The path is a copy: callers pass SiteDBFile, which the closing empties.
bool openSite(const QString path, bool inPlace)
{
    // The CFG file could not name it again.
    if (const QString refusal = ControlCharacterPathRefusal(path); !refusal.isEmpty()) {
        MsgBox(refusal, Buttons::OK, Icon::Exclamation);
        return false;
    }
    if (const std::optional<QString> refusal = NotRegularFileRefusal(path)) {
        MsgBox(*refusal, Buttons::OK, Icon::Exclamation);
        return false;
    }
    if (!QFileInfo(path).isFile()) {
        MsgBox(QStringLiteral("Database (") + path + QStringLiteral(") not found."));
        return false;
    }
    if (!SiteDatabaseUsable(path))
        return false;
    std::unique_ptr<Dao::Database> opened;
    QString made;
    FixedRecordsets rs;
    try {
        const bool reopen = !inPlace && SiteDB && SameFile(SiteDB->path(), path);
        if (!reopen)
            opened = Dao::Database::open(path);
        Dao::Database& db = reopen ? *SiteDB : *opened;
        made = makeMissingTables(db);
        rs.datums = openByName(db, DatumsTable);
        rs.units = openByName(db, UnitsTable);
        rs.poles = openByName(db, PolesTable);
    } catch (const Dao::Error& e) {
        MsgBox(FailureText(QStringLiteral("The site database %1 was not opened").arg(path), e.cause()), Buttons::OK,
               Icon::Exclamation);
        return false;
    }
    if (inPlace)
        screens().ClearDBfields();
    if (opened)
        SiteDB = std::move(opened);
    recordDatabase(path);
    if (!made.isEmpty())
        MsgBox(QStringLiteral("The following tables were created: ") + made);
    ConvertMenuEnabled = !(TableExists(QStringLiteral("context")) && TableExists(QStringLiteral("xyz")));
    DatumsRS = std::move(rs.datums);
    UnitsRS = std::move(rs.units);
    fillUnitList();
    PolesRS = std::move(rs.poles);
    fillPrismList();
    PolesTableName = QStringLiteral("Ostrel_Poles");
    enableRecordBoxes();
    PCDBPath = SiteDBFile;
    DatabaseOpen = true;
    screens().StateChanged();
    AnnounceProjectReplaced();
    return true;
}

} // namespace

bool OpenSiteDatabase(const QString& path)
{
    return openSite(path, false);
}

bool SwitchToSiteDatabase(const QString& path)
{
    return openSite(path, true);
}

void CloseSiteDatabase()
{
    screens().ClearDBfields();
    screens().StateChanged();
    AnnounceProjectReplaced();
}

namespace {

// A name for a new file beside path that no file has.
QString nameBeside(const QString& path)
{
    const QFileInfo target(path);
    QString name;
    do
        name = target.absolutePath() + QStringLiteral("/.") + target.fileName() + u'.'
            + QString::number(QRandomGenerator::global()->generate64(), 36);
    while (QFileInfo::exists(name));
    return name;
}

void tellNotMade(const QString& path, const QString& cause)
{
    MsgBox(FailureText(QStringLiteral("The site database %1 was not made").arg(path), cause), Buttons::OK,
           Icon::Exclamation);
}

// Gives the new file made aside the name path; false after a message.
bool moveInPlace(const QString& made, const QString& path)
{
    const bool replacing = FileExists(path);
    if (std::rename(QFile::encodeName(made).constData(), QFile::encodeName(path).constData()) == 0) {
        Dao::RemoveJournals(path);
        return true;
    }
    const int error = errno;
    QFile::remove(made);
    if (replacing)
        MsgBox(path + QStringLiteral(" could not be erased.") + u'\r'
                   + QStringLiteral("Ensure that it is not already open in another application."),
               Buttons::OK, Icon::Information);
    else
        tellNotMade(path, SystemErrorText(error));
    return false;
}

} // namespace

bool NewSiteDatabase(const QString& path)
{
    if (const QString refusal = ControlCharacterPathRefusal(path); !refusal.isEmpty()) {
        MsgBox(refusal, Buttons::OK, Icon::Exclamation);
        return false;
    }
    // The new file would take the place of what is there.
    if (const std::optional<QString> refusal = NotRegularFileRefusal(path, QStringLiteral("made"))) {
        MsgBox(*refusal, Buttons::OK, Icon::Exclamation);
        return false;
    }
    const QString made = nameBeside(path);
    try {
        CreateSiteDatabase(made);
    } catch (const Dao::Error& e) {
        QFile::remove(made);
        Dao::RemoveJournals(made);
        tellNotMade(path, e.cause());
        return false;
    }
    // The open database may be the file replaced: its connection holds the
    // old file until the switch lets it go.
    const bool replacesOpen = SiteDB && SameFile(SiteDB->path(), path);
    if (!moveInPlace(made, path))
        return false;
    if (SwitchToSiteDatabase(path))
        return true;
    // No shot may go on into a file that is gone.
    if (replacesOpen)
        CloseSiteDatabase();
    return false;
}

} // namespace Ostrel
