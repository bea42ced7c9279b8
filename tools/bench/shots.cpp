// New Object shots through the recording screen's own handler, headless, on
// a points table of about 100000 records and on one of 1000, against bare
// committed inserts.
#include "bench_project.h"
#include "bench_prompter.h"
#include "measurements.h"

#include "db/database.h"
#include "frm_main.h"
#include "points_table.h"
#include "site_database.h"
#include "state.h"
#include "units_table.h"

#include <QComboBox>
#include <sqlite3.h>
#include <stdexcept>

using namespace Ostrel;

namespace {

// Results of the one shot run that all three shot measurements share. bare is the median over the
// bare inserts of both tables, and the record counts are taken before the shots.
struct ShotFigures {
    double big = 0, small = 0, bare = 0;   // medians in ms
    int bigRecords = 0, smallRecords = 0;
};

// The project for the shots, with a points table of 1000 records beside the
// large one.
void prepareProject(const BenchInput& input)
{
    // The large table keeps records - shots records, so its shots bring it back to records. Small
    // then copies the first shots records of it, for example RecNo 1..1000.
    prepareShotProject(input.site, input.table, input.size.records - input.size.shots);
    QString small = QStringLiteral("Small");
    CreatePointsTable(small);
    SiteDB->execute(QStringLiteral("INSERT INTO Small SELECT * FROM %1 WHERE RecNo <= ?").arg(Dao::quoteName(input.table)),
                    {input.size.shots});
}

// New Object shots onto the table, each beside one bare insert; returns the
// median of the shots and adds the bare times.
double shoot(frmMain& frm, const BenchPrompter& prompter, const QString& table, int shots, sqlite3* bare,
             sqlite3_stmt* insert, int& bareRecNo, std::vector<double>& bareTimes, int& records)
{
    PointsTable = table;
    OstrelWindows::OpenPointsTable();
    // This is the count before the shots, the base for the check that every shot was stored.
    records = PointsRS->recordCount();
    frm.txtUnit->setEditText(ShotUnit);
    // Both tables use the same seed, so the bare side inserts the same value sequence twice.
    // bareRecNo keeps rising across both calls, so its record numbers never repeat.
    std::mt19937 random(BenchInput::Seed + 2);
    std::vector<double> times;
    for (int shot = 0; shot < shots; ++shot) {
        times.push_back(milliseconds([&] { shootNewObject(frm, prompter); }));
        const QVariantList values = shotValues(random, ++bareRecNo);
        bareTimes.push_back(milliseconds([&] { bareInsert(bare, insert, values); }));
    }
    if (PointsRS->recordCount() != records + shots || CancelFlag)
        throw std::runtime_error(qPrintable(QStringLiteral("%1: not every shot was stored").arg(table)));
    return median(times);
}

const ShotFigures& shotFigures(const BenchInput& input)
{
    // Computed once per process; the first of the three measurements to call this does the work
    // and the rest reuse it.
    static std::optional<ShotFigures> figures;
    if (figures)
        return *figures;
    // The prompter is declared before frm, so it stays installed until frm is destroyed.
    BenchPrompter prompter;
    frmMain frm;
    frm.FormatVarList();
    prepareProject(input);
    sqlite3* bare = openBare(input.bare);
    sqlite3_stmt* insert = prepareBareInsert(bare, input.table);
    int bareRecNo = 0;
    {
        // The bare file may already hold appended records, so the bare record numbers continue
        // from its highest one. On an empty table max gives NULL, which reads as 0.
        sqlite3_stmt* highest = nullptr;
        sqlite3_prepare_v2(bare, qPrintable(QStringLiteral("SELECT max(RecNo) FROM %1").arg(Dao::quoteName(input.table))),
                           -1, &highest, nullptr);
        if (sqlite3_step(highest) == SQLITE_ROW)
            bareRecNo = sqlite3_column_int(highest, 0);
        sqlite3_finalize(highest);
    }
    std::vector<double> bareTimes;
    ShotFigures f;
    const int shots = input.size.shots;
    // The large table is shot first, then the small one, on the same screen and prompter.
    f.big = shoot(frm, prompter, input.table, shots, bare, insert, bareRecNo, bareTimes, f.bigRecords);
    f.small = shoot(frm, prompter, QStringLiteral("Small"), shots, bare, insert, bareRecNo, bareTimes, f.smallRecords);
    sqlite3_finalize(insert);
    sqlite3_close(bare);
    f.bare = median(bareTimes);
    figures = f;
    return *figures;
}

Figure shotFigure(const QString& name, double program, const ShotFigures& f, int shots, int records)
{
    return timeFigure(name, program, f.bare, 2,
                      QStringLiteral("median of %1 New Object shots onto %2 records; bare: one committed insert")
                          .arg(shots)
                          .arg(records));
}

} // namespace

void prepareShotProject(const QString& site, const QString& table, int keep)
{
    // Everything below relies on this opening, including SiteDB for the inserts.
    if (!OpenSiteDatabase(site))
        throw std::runtime_error("the site database did not open");
    SiteDB->execute(QStringLiteral("INSERT INTO Ostrel_Poles (Name, Height, Offset) VALUES ('Pole', 1.5, 0)"));
    UnitFieldsText = QStringLiteral("Unit,ID,SUFFIX,EXCAVATOR");
    // The unit fields are set before CheckUnitsTable, which the Ostrel_Units row below then fills
    // with ID, SUFFIX and EXCAVATOR.
    OstrelWindows::CheckUnitsTable();
    // The unit covers X and Y from 900 to 1100 and starts at ID '       1', eight characters wide.
    SiteDB->execute(QStringLiteral("INSERT INTO Ostrel_Units (Unit, ID, SUFFIX, MinX, MaxX, MinY, MaxY, EXCAVATOR) "
                                   "VALUES (?, '       1', 0, 900, 1100, 900, 1100, 'ANNA')"),
                    {ShotUnit});
    SiteDB->execute(QStringLiteral("DELETE FROM %1 WHERE RecNo > ?").arg(Dao::quoteName(table)), {keep});
    OpenSiteDatabase(site);   // the prism and unit lists
    Instrument = QStringLiteral("Simulate");
    StationInitialized = true;
    StationX = StationY = StationZ = 0;
    LimitChecking = true;
    // IDLength follows the ID field's length, 8 with the bench fields.
    for (int i = 1; i <= FieldCount; ++i)
        if (FieldName[i] == QLatin1String("ID"))
            IDLength = FieldLength[i];
}

void shootNewObject(frmMain& frm, const BenchPrompter& prompter)
{
    // messages is never cleared, so once one message has come, every later call throws with that
    // first text.
    frm.cmdShoot_Click();
    if (!prompter.messages.isEmpty())
        throw std::runtime_error(qPrintable(QStringLiteral("a New Object shot was met by a message or question that "
                                                           "no one answers here: ")
                                            + prompter.messages[0]));
}

Figure measureShotsLargeTable(const BenchInput& input)
{
    const ShotFigures& f = shotFigures(input);
    return shotFigure(QStringLiteral("New Object, large table"), f.big, f, input.size.shots, f.bigRecords);
}

Figure measureShotsSmallTable(const BenchInput& input)
{
    const ShotFigures& f = shotFigures(input);
    return shotFigure(QStringLiteral("New Object, small table"), f.small, f, input.size.shots, f.smallRecords);
}

Figure measureShotsGrowth(const BenchInput& input)
{
    const ShotFigures& f = shotFigures(input);
    // Compares the large table's median shot with the small table's, not with bare sqlite3; it is
    // met below 1.2.
    return timeFigure(QStringLiteral("New Object, large vs small table"), f.big, f.small, 1.2,
                      QStringLiteral("median shot on %1 records / on %2 records").arg(f.bigRecords).arg(f.smallRecords));
}
