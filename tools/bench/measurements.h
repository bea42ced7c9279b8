// The benchmark's input and its measurements. Each measurement is one
// function that compares the program's way with bare sqlite3 and returns a
// Figure; add a new one to the list in main.cpp.
#pragma once

#include <QString>
#include <QVariantList>
#include <chrono>
#include <functional>
#include <random>
#include <vector>

struct sqlite3;

// How much the benchmark does: the records of the points table, the shots
// appended and taken on each table, and the shots of the long session, of
// which the first and the last `compared` are compared.
struct BenchSize {
    int records;
    int shots;
    int longShots;
    int compared;
};
// The figures the targets are set for.
inline constexpr BenchSize FullSize{100000, 1000, 10000, 1000};
// Every measurement run through on a small input, in a minute or two: that
// the benchmark runs to its end. Its figures are too small to judge.
inline constexpr BenchSize SmallSize{3000, 100, 500, 100};

// The fixed input: a site database with a points table of size.records
// records of 20 columns (RecNo and 19 CFG fields), made from a fixed seed,
// and a copy of it for the bare inserts.
struct BenchInput {
    static constexpr unsigned Seed = 20240601;
    BenchSize size = FullSize;
    QString folder;
    QString site;       // opened by the program's code
    QString bare;       // the same content, written by bare sqlite3
    QString longSite;   // the same content, for the long session
    QString table = QStringLiteral("Points");
};

// Makes the input of that size in folder and sets up the program's field model.
BenchInput makeInput(const QString& folder, const BenchSize& size);

// One shot record in column order: RecNo, then the values of the 19 fields.
QVariantList shotValues(std::mt19937& random, int recNo);

// How long f takes, in milliseconds; the median of the times.
template <typename F> double milliseconds(F f)
{
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}
double median(std::vector<double> v);

// A bare connection with the program's durability settings.
sqlite3* openBare(const QString& path);
// The insert of one record of the table in column order, and its run.
struct sqlite3_stmt;
sqlite3_stmt* prepareBareInsert(sqlite3* db, const QString& table);
void bareInsert(sqlite3* db, sqlite3_stmt* stmt, const QVariantList& values);

// The site database opened the program's way, once.
void openSite(const BenchInput& input);
// The points table opened as the program opens it: against the CFG fields,
// numbered, on its last record.
void openPoints(const BenchInput& input);
// A bare ordered scan of the record numbers; their sum.
long long bareScan(sqlite3* db, const QString& table);

struct Figure {
    QString name;
    double program = 0;   // in unit
    double bare = 0;      // 0: no bare counterpart
    QString unit;
    double limit = 0;     // program / bare below this, or program below it without a bare figure
    QString note;

    bool met() const { return bare > 0 ? program / bare < limit : program < limit; }
};

// A time in ms of the program's way against the bare way's: met while
// program / bare stays below limit.
Figure timeFigure(const QString& name, double program, double bare, double limit, const QString& note);
// A growth of memory in MB, with no bare counterpart: met below limitMB.
Figure memoryFigure(const QString& name, double growthMB, double limitMB, const QString& note);

// Growth of the peak memory while run runs (of the resident size where the
// peak cannot be reset), in MB, below limitMB.
Figure memoryGrowth(const QString& name, double limitMB, const std::function<void()>& run);

// Growth of the peak memory while the points table is opened the program's
// way (the first opening of the run).
Figure measureOpenMemory(const BenchInput& input);
// Opening the points table the program's way against a bare ordered scan
// of the record numbers.
Figure measureOpen(const BenchInput& input);
// Appending shot records one at a time, each committed, through the points
// recordset against bare inserts.
Figure measureAppend(const BenchInput& input);

// New Object shots through the recording screen, headless: the median shot
// on a points table of about 100000 records and on one of 1000 against one
// bare committed insert, and the two against each other.
Figure measureShotsLargeTable(const BenchInput& input);
Figure measureShotsSmallTable(const BenchInput& input);
Figure measureShotsGrowth(const BenchInput& input);

// The plot and the data grid on the table: drawing the plan view against a
// bare QPainter loop over one query, the grid's first screenful against the
// bare ordered scan, the rows read scrolling to the last row, and the memory
// growth of an open plot and grid.
Figure measurePlotDraw(const BenchInput& input);
Figure measureGridFirstScreen(const BenchInput& input);
Figure measureGridScroll(const BenchInput& input);
Figure measureViewsMemory(const BenchInput& input);

// 10000 New Object shots in a row on the 100000-record table: the growth of
// the process's memory, and the time of the last 1000 shots against the
// first 1000.
Figure measureLongSessionMemory(const BenchInput& input);
Figure measureLongSessionPace(const BenchInput& input);

using Measurement = std::function<Figure(const BenchInput&)>;
