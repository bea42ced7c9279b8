/*
 * Builds the benchmark's input and measures opening and appending to the points table the
 * program's way against bare sqlite3. makeInput sets up the 19-field model, creates the site
 * database through the program, fills it with seeded rows over a bare connection and copies the
 * file twice. Later measurements work through the program's globals (SiteDB, PointsRS,
 * RecordPosition) while a bare connection works on the same file or on its copy. Time figures put
 * the two sides side by side, and memory figures read the process's resident size. openSite opens
 * only while SiteDB is empty, so the first measurement to call it pays for the opening.
 */
#include "measurements.h"

#include "db/database.h"
#include "points_table.h"
#include "proc_status.h"
#include "site_database.h"
#include "state.h"

#include <QFile>
#include <algorithm>
#include <chrono>
#include <sqlite3.h>
#include <stdexcept>

using namespace Ostrel;

namespace {

// Repeats per side in measureOpen; with 5 runs the median is the third-fastest time.
constexpr int Runs = 5;

// One CFG field as the field model holds it; a length of 0 is given to the numeric and instrument
// fields.
struct FieldSpec {
    const char* name;
    const char* type;
    int length;
};

// 19 fields of a working CFG; with RecNo the points table has 20 columns.
// DATE and TIME hold a shot's date and time in the system's forms.
const FieldSpec BenchFields[] = {
    {"UNIT", "UNIT", 10},        {"ID", "TEXT", 8},          {"SUFFIX", "NUMERIC", 0},   {"PRISM", "NUMERIC", 0},
    {"X", "NUMERIC", 0},         {"Y", "NUMERIC", 0},        {"Z", "NUMERIC", 0},        {"VANGLE", "INSTRUMENT", 0},
    {"HANGLE", "INSTRUMENT", 0}, {"SLOPED", "INSTRUMENT", 0}, {"DATE", "TEXT", 20},      {"TIME", "TEXT", 20},
    {"EXCAVATOR", "MENU", 20},   {"LEVEL", "TEXT", 10},      {"CODE", "MENU", 12},       {"MATERIAL", "MENU", 20},
    {"DEPTH", "NUMERIC", 0},     {"WEIGHT", "NUMERIC", 0},   {"NOTES", "TEXT", 60},
};

// Fills the field model from index 1 up, because FieldName, FieldType and FieldLength are 1-based.
// FieldCount is reset first, so a second call rewrites the same 19 entries instead of appending
// after them.
void setBenchFields()
{
    FieldCount = 0;
    for (const FieldSpec& f : BenchFields) {
        const int i = ++FieldCount;
        FieldName[i] = QString::fromLatin1(f.name);
        FieldType[i] = QString::fromLatin1(f.type);
        FieldLength[i] = f.length;
    }
}

// Turns any sqlite3 result other than the expected one into a std::runtime_error carrying sqlite's
// message. Steps pass SQLITE_DONE as the expected value.
void check(sqlite3* db, int rc, int expected = SQLITE_OK)
{
    if (rc != expected)
        throw std::runtime_error(sqlite3_errmsg(db));
}

// Binds values to parameters 1..n in order. Int and Double keep their sqlite types, and everything
// else is bound as UTF-8 text that sqlite copies (SQLITE_TRANSIENT).
void bind(sqlite3_stmt* stmt, const QVariantList& values)
{
    for (int i = 0; i < values.size(); ++i) {
        const QVariant& v = values[i];
        // Only QMetaType::Int counts as an integer here, so a qlonglong would be bound as text.
        if (v.typeId() == QMetaType::Int)
            sqlite3_bind_int64(stmt, i + 1, v.toInt());
        else if (v.typeId() == QMetaType::Double)
            sqlite3_bind_double(stmt, i + 1, v.toDouble());
        else
            sqlite3_bind_text(stmt, i + 1, v.toString().toUtf8().constData(), -1, SQLITE_TRANSIENT);
    }
}

// Writes every record through one bare connection in a single transaction, with record numbers
// 1..records in order. The fixed seed gives the same rows on each run.
void fillPoints(const QString& path, const QString& table, int records)
{
    // The commit happens only once, so the durability settings of openBare cost little here.
    sqlite3* db = openBare(path);
    std::mt19937 random(BenchInput::Seed);
    sqlite3_stmt* stmt = prepareBareInsert(db, table);
    check(db, sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr));
    for (int r = 1; r <= records; ++r)
        bareInsert(db, stmt, shotValues(random, r));
    check(db, sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr));
    sqlite3_finalize(stmt);
    sqlite3_close(db);
}

// A shot stored as the recording screen stores it: the next record number,
// the values as the boxes hold them (text), committed, then the new record
// made current and given its position.
void appendShot(const QVariantList& values)
{
    // The record number comes from the program and not from values[0]. That is why measureAppend
    // can pass 0 there, and why the loop below starts at index 1.
    const int recNo = NextRecordNumber();
    PointsRS->addNew();
    PointsRS->setValue(QStringLiteral("RecNo"), recNo);
    for (int i = 1; i <= FieldCount; ++i)
        PointsRS->setValue(FieldName[i], values[i].toString());
    PointsRS->update();
    PointsRS->moveLast();
    // The new record is always the last one, so its position equals the new record count, for
    // example 99001 after the first append onto 99000.
    RecordPosition[recNo] = PointsRS->recordCount();
}

} // namespace

// Opens the file only when no site database is open yet; later calls reuse the one already open.
void openSite(const BenchInput& input)
{
    if (!SiteDB && !OpenSiteDatabase(input.site))
        throw std::runtime_error("the site database did not open");
}

// Fails unless the table opens on its last record, with record numbers running 1..n with no gaps.
// For example, with 3000 records the current RecNo and RecordPosition[3000] must both be 3000.
void openPoints(const BenchInput& input)
{
    PointsTable = input.table;
    OstrelWindows::OpenPointsTable();
    if (!PointsRS || PointsRS->value(QStringLiteral("RecNo")).toInt() != PointsRS->recordCount()
        || RecordPosition[PointsRS->recordCount()] != PointsRS->recordCount())
        throw std::runtime_error("the points table did not open on its last record");
}

// Reads every record number in order. The sum is returned so the caller keeps a use for each row
// read.
long long bareScan(sqlite3* db, const QString& table)
{
    const QString sql = QStringLiteral("SELECT RecNo FROM %1 ORDER BY RecNo").arg(Dao::quoteName(table));
    sqlite3_stmt* stmt = nullptr;
    check(db, sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &stmt, nullptr));
    long long sum = 0;
    while (sqlite3_step(stmt) == SQLITE_ROW)
        sum += sqlite3_column_int64(stmt, 0);
    sqlite3_finalize(stmt);
    return sum;
}

// Needs the field model set. It makes FieldCount + 1 placeholders, RecNo plus the fields, which
// gives 20 with the bench fields.
sqlite3_stmt* prepareBareInsert(sqlite3* db, const QString& table)
{
    QStringList marks;
    for (int i = 0; i <= FieldCount; ++i)
        marks << QStringLiteral("?");
    const QString sql = QStringLiteral("INSERT INTO %1 VALUES (%2)").arg(Dao::quoteName(table), marks.join(u','));
    sqlite3_stmt* stmt = nullptr;
    check(db, sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &stmt, nullptr));
    return stmt;
}

// The reset lets the same prepared statement be bound and run again for the next record.
void bareInsert(sqlite3* db, sqlite3_stmt* stmt, const QVariantList& values)
{
    bind(stmt, values);
    check(db, sqlite3_step(stmt), SQLITE_DONE);
    sqlite3_reset(stmt);
}

// Takes its copy by value, so sorting leaves the caller's times as they were. With an even count
// it picks the upper middle: 4 values give index 2. It needs at least one value.
double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// DELETE journal mode and FULL synchronous make each bare commit pay the same rollback-journal
// writes and syncs as the program's.
sqlite3* openBare(const QString& path)
{
    sqlite3* db = nullptr;
    check(db, sqlite3_open(path.toUtf8().constData(), &db));
    check(db, sqlite3_exec(db, "PRAGMA journal_mode = DELETE; PRAGMA synchronous = FULL", nullptr, nullptr, nullptr));
    return db;
}

// The values are drawn left to right, because a braced list evaluates in order. So a seed always
// yields the same sequence of records.
QVariantList shotValues(std::mt19937& random, int recNo)
{
    std::uniform_real_distribution<double> unit(0, 1);
    auto pick = [&](const QStringList& terms) { return terms[int(random() % terms.size())]; };
    static const QStringList excavators{"ANNA", "BERT", "CARLA", "DIDIER", "EVA"};
    static const QStringList codes{"LITHIC", "BONE", "CERAMIC", "CHARCOAL", "SHELL"};
    static const QStringList materials{"FLINT", "QUARTZITE", "LIMESTONE", "BASALT"};
    return {
        recNo,
        QStringLiteral("U%1").arg(random() % 50),
        QString::number(random() % 100000).rightJustified(8, u' '),
        int(random() % 4),
        1.5,
        1000 + unit(random) * 20,
        2000 + unit(random) * 20,
        100 + unit(random),
        90 + unit(random) * 10,
        unit(random) * 360,
        1 + unit(random) * 49,
        QStringLiteral("2024-06-01"),
        QStringLiteral("12:34:56"),
        pick(excavators),
        QStringLiteral("L%1").arg(random() % 20),
        pick(codes),
        pick(materials),
        unit(random) * 2,
        unit(random) * 500,
        QStringLiteral("Found near the section wall, level %1").arg(random() % 20),
    };
}

// The field model must be set before CreatePointsTable builds the table from it.
BenchInput makeInput(const QString& folder, const BenchSize& size)
{
    BenchInput input;
    input.size = size;
    input.folder = folder;
    input.site = folder + QStringLiteral("/site.mdb");
    input.bare = folder + QStringLiteral("/bare.mdb");
    input.longSite = folder + QStringLiteral("/long.mdb");
    setBenchFields();
    SiteDB = CreateSiteDatabase(input.site);
    QString name = input.table;
    CreatePointsTable(name);
    // Drops the program's connection, so the bare connection alone writes the rows and the copies
    // are taken from a closed file.
    SiteDB.reset();
    fillPoints(input.site, input.table, size.records);
    // The copies are made after the fill, so all three files hold the same records. QFile::copy
    // does not overwrite, and the fresh folder keeps the targets absent.
    if (!QFile::copy(input.site, input.bare) || !QFile::copy(input.site, input.longSite))
        throw std::runtime_error("the copies for the bare inserts and the long session could not be made");
    return input;
}

Figure timeFigure(const QString& name, double program, double bare, double limit, const QString& note)
{
    return {.name = name, .program = program, .bare = bare, .unit = QStringLiteral("ms"), .limit = limit, .note = note};
}

Figure memoryFigure(const QString& name, double growthMB, double limitMB, const QString& note)
{
    // bare stays 0, so met() compares the growth in MB straight against limitMB.
    return {.name = name, .program = growthMB, .unit = QStringLiteral("MB"), .limit = limitMB, .note = note};
}

// The resident size is read before the peak is reset, so after - before is the highest growth
// during run. For example, 100000 kB before and a 161440 kB peak give 60.0 MB, which misses a 60
// MB limit because met() needs strictly less.
Figure memoryGrowth(const QString& name, double limitMB, const std::function<void()>& run)
{
    const long long before = statusKb("VmRSS");
    const bool peak = resetPeakMemory();
    run();
    const long long after = statusKb(peak ? "VmHWM" : "VmRSS");
    return memoryFigure(name, (after - before) / 1024.0, limitMB,
                        peak ? QStringLiteral("VmHWM after - VmRSS before")
                             : QStringLiteral("VmRSS growth (peak not resettable)"));
}

// Must run as the first measurement that opens anything, because openSite opens the database only
// once.
Figure measureOpenMemory(const BenchInput& input)
{
    return memoryGrowth(QStringLiteral("memory growth of the open"), 60, [&] {
        openSite(input);
        openPoints(input);
    });
}

Figure measureOpen(const BenchInput& input)
{
    // The site database is opened before the loop, so only the opening of the points table is
    // timed.
    openSite(input);
    sqlite3* bare = openBare(input.site);
    std::vector<double> program, scan;
    long long sum = 0;
    for (int run = 0; run < Runs; ++run) {
        program.push_back(milliseconds([&] { openPoints(input); }));
        scan.push_back(milliseconds([&] { sum += bareScan(bare, input.table); }));
    }
    sqlite3_close(bare);
    return timeFigure(QStringLiteral("open points table (median of %1)").arg(Runs), median(program), median(scan), 3,
                      QStringLiteral("bare: SELECT RecNo ... ORDER BY RecNo"));
}

// Both files are trimmed to the same kept count, and the program's append and the bare insert
// alternate, so each side grows from the same size in step.
Figure measureAppend(const BenchInput& input)
{
    // Record numbers end at 100000: the last records make room for the new.
    const int shots = input.size.shots;
    // For example, 100000 records and 1000 shots keep RecNo 1..99000, and the appends bring the
    // table back up to 100000.
    const int kept = input.size.records - shots;
    const QString trim = QStringLiteral("DELETE FROM %1 WHERE RecNo > %2").arg(Dao::quoteName(input.table), QString::number(kept));
    openSite(input);
    SiteDB->execute(trim);
    openPoints(input);
    sqlite3* bare = openBare(input.bare);
    check(bare, sqlite3_exec(bare, trim.toUtf8().constData(), nullptr, nullptr, nullptr));
    sqlite3_stmt* stmt = prepareBareInsert(bare, input.table);
    // Seed + 1 draws a different stream from the rows made by fillPoints.
    std::mt19937 random(BenchInput::Seed + 1);
    double program = 0, direct = 0;
    int bareRecNo = kept;
    // Taken in turn, so that both sides meet the same state of the disk.
    for (int shot = 0; shot < shots; ++shot) {
        QVariantList values = shotValues(random, 0);
        program += milliseconds([&] { appendShot(values); });
        // The bare side numbers its records itself, continuing from kept so no number is used
        // twice.
        values[0] = ++bareRecNo;
        direct += milliseconds([&] { bareInsert(bare, stmt, values); });
    }
    sqlite3_finalize(stmt);
    sqlite3_close(bare);
    return timeFigure(QStringLiteral("append %1 shot records").arg(shots), program, direct, 1.5,
                      QStringLiteral("onto %1 records, each committed; synchronous FULL, rollback journal").arg(kept));
}
