// Builds the sample project from its CFG file: a copy of the CFG and a site
// database with prisms, datums, units and a points table with a few records,
// made with the program's own procedures. The CFG's stored station stands
// where the edition's simulated instrument, which always measures about
// 1000 m east and 1000 m north, puts a new object inside unit B2, the unit of
// the last record: a first shot on the sample lands among its points. With "1.0" the project is the
// earlier edition's: its tables, and its CFG naming the database by its full
// path. The database is named after the CFG file.
//
//   make_sample <sample.cfg> <output folder> [1.0]
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio>

#include "cfg_file.h"
#include "db/database.h"
#include "edition.h"
#include "helpers.h"
#include "points_table.h"
#include "site_database.h"
#include "state.h"
#include "textfile.h"
#include "units_table.h"

using namespace Ostrel;

namespace {

void addPrisms()
{
    const struct { const char* name; double height, offset; } prisms[] = {
        {"Pole 1.50", 1.5, 0}, {"Pole 2.00", 2.0, 0}, {"Hand prism", 0.2, 0.03}};
    const QString sql = QStringLiteral("INSERT INTO Ostrel_Poles (%1, Height, Offset) VALUES (?, ?, ?)")
                            .arg(Dao::quoteName(Rules().prismNameColumn));
    for (const auto& p : prisms)
        SiteDB->execute(sql, {QString::fromLatin1(p.name), p.height, p.offset});
}

void addDatums()
{
    const struct { const char* name; double x, y, z; } datums[] = {
        {"DATUM A", 1000, 2000, 100}, {"DATUM B", 1020, 2000, 100.512}, {"DATUM C", 1000, 2030, 99.874}};
    const EditionRules& r = Rules();
    QString columns = Dao::quoteName(r.datumNameColumn) + ", " + Dao::quoteName(r.datumDayColumn);
    QString values = QStringLiteral("?, '2024-06-10'");
    if (!r.datumTimeColumn.isEmpty()) {
        columns += ", " + Dao::quoteName(r.datumTimeColumn);
        values += QStringLiteral(", '2024-06-10 08:30:00'");
    }
    const QString sql =
        QStringLiteral("INSERT INTO Ostrel_Datums (%1, X, Y, Z) VALUES (%2, ?, ?, ?)").arg(columns, values);
    for (const auto& d : datums)
        SiteDB->execute(sql, {QString::fromLatin1(d.name), d.x, d.y, d.z});
}

// A rectangle, a circle and a unit without limits, each with its last ID and
// its default excavator.
void addUnits()
{
    SiteDB->execute(QStringLiteral("INSERT INTO Ostrel_Units (Unit, ID, SUFFIX, MinX, MaxX, MinY, MaxY, EXCAVATOR) "
                                   "VALUES ('A1', ?, 0, 1000, 1005, 2000, 2005, 'MARIE')"),
                    {OstrelWindows::PadID(QStringLiteral("4"))});
    SiteDB->execute(QStringLiteral("INSERT INTO Ostrel_Units (Unit, ID, SUFFIX, CenterX, CenterY, Radius, EXCAVATOR) "
                                   "VALUES ('B2', ?, 0, 1010, 2010, 2, 'JOHN')"),
                    {OstrelWindows::PadID(QStringLiteral("2"))});
    SiteDB->execute(QStringLiteral("INSERT INTO Ostrel_Units (Unit, ID, SUFFIX, MinX, MaxX, MinY, MaxY, EXCAVATOR) "
                                   "VALUES ('SURF', ?, 0, -99999, -99999, -99999, -99999, 'ANNA')"),
                    {OstrelWindows::PadID(QStringLiteral("1"))});
}

void addPoints(const QString& table)
{
    const struct {
        const char* unit; const char* id; int suffix; double x, y, z;
        const char* code; const char* excavator; double level; const char* notes; const char* time;
        double vangle, hangle, sloped;
    } points[] = {
        {"A1", "1", 0, 1001.203, 2001.517, 99.412, "BONE", "MARIE", 1, "long bone fragment", "09:12:40", 93.0512, 51.1022, 2.6403},
        {"A1", "2", 0, 1002.871, 2003.044, 99.398, "LITHIC", "MARIE", 1, "", "09:20:05", 92.1533, 46.3108, 4.1550},
        {"A1", "2", 1, 1002.915, 2003.102, 99.377, "LITHIC", "MARIE", 1, "", "09:20:51", 92.1840, 46.2517, 4.2311},
        {"A1", "3", 0, 1004.120, 2000.733, 99.356, "CERAMIC", "MARIE", 2, "rim sherd", "10:02:17", 91.3521, 79.2403, 4.2081},
        {"A1", "4", 0, 1000.644, 2004.212, 99.340, "CHARCOAL", "MARIE", 2, "sample for dating", "10:45:33", 90.5507, 8.4150, 4.2610},
        {"B2", "1", 0, 1009.402, 2010.815, 99.205, "BONE", "JOHN", 1, "", "11:30:02", 89.5310, 42.3301, 14.1842},
        {"B2", "2", 0, 1010.733, 2009.198, 99.187, "SEDIMENT", "JOHN", 1, "bucket 14", "11:48:29", 89.4805, 49.1518, 14.0960},
    };
    // The earlier edition's points table numbers its records itself.
    const bool numbered = !Rules().engineNumbersRecords;
    const QString sql = QStringLiteral(
        "INSERT INTO %1 (%2UNIT, ID, SUFFIX, PRISM, X, Y, Z, CODE, EXCAVATOR, LEVEL, NOTES, DATE, TIME, "
        "VANGLE, HANGLE, SLOPED) VALUES (%3?, ?, ?, 1.5, ?, ?, ?, ?, ?, ?, ?, '2024-06-12', ?, ?, ?, ?)")
                            .arg(Dao::quoteName(table), numbered ? CounterColumn() + ", " : QString(),
                                 numbered ? QStringLiteral("?, ") : QString());
    int recNo = 0;
    for (const auto& p : points) {
        QVariantList values{QString::fromLatin1(p.unit), OstrelWindows::PadID(QString::fromLatin1(p.id)), p.suffix,
                            p.x, p.y, p.z, QString::fromLatin1(p.code), QString::fromLatin1(p.excavator), p.level,
                            QString::fromLatin1(p.notes), QString::fromLatin1(p.time), p.vangle, p.hangle, p.sloped};
        ++recNo;
        if (numbered)
            values.prepend(recNo);
        SiteDB->execute(sql, values);
    }
}

void makeSample(const QString& sourceCfg, const QString& folder)
{
    QDir().mkpath(folder);
    const QString name = QFileInfo(sourceCfg).completeBaseName();
    const QString cfg = QDir(folder).filePath(name + QStringLiteral(".cfg"));
    const QString db = QDir(folder).filePath(name + QStringLiteral(".mdb"));
    QFile::remove(cfg);
    QFile::remove(db);
    if (!QFile::copy(sourceCfg, cfg))
        throw FileError(sourceCfg + QStringLiteral(": cannot be copied"));
    QFile(cfg).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    // The earlier edition's CFG names the database by its full path.
    if (Rules().siteNameAndFullDatabasePath) {
        QStringList lines = ReadLines(cfg);
        for (QString& line : lines)
            if (line.startsWith(QLatin1String("Database="), Qt::CaseInsensitive))
                line = QStringLiteral("Database=") + db;
        WriteLines(cfg, lines);
    }

    CFGFile = cfg;
    ReadCfgSettings();
    ReadCfgFields();
    ReadCfgButtons();
    SiteDB = CreateSiteDatabase(db);
    addPrisms();
    addDatums();
    SiteDB.reset();
    if (!OpenSiteDatabase(db))
        throw Dao::Error(db + QStringLiteral(": cannot be opened"));
    // The units table gets its column for each unit field of the CFG.
    OstrelWindows::CheckUnitsTable();
    addUnits();
    QString table = QStringLiteral("points");
    CreatePointsTable(table);
    addPoints(table);
    // The earlier edition's sample names its site in every record.
    if (FieldIndexOf(QStringLiteral("SITENAME")))
        SiteDB->execute(QStringLiteral("UPDATE %1 SET SITENAME = ?").arg(Dao::quoteName(table)), {SiteName});
    ReleaseDatabase();
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const bool earlier = argc == 4 && QByteArray(argv[3]) == "1.0";
    if (argc != 3 && !earlier) {
        std::fprintf(stderr, "usage: make_sample <sample.cfg> <output folder> [1.0]\n");
        return 2;
    }
    if (earlier)
        CurrentEdition = Edition::V10;
    try {
        makeSample(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "make_sample: %s\n", e.what());
        return 1;
    }
    return 0;
}
