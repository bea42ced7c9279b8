// ostrel_crash_test: takes shots through the program (ostrel_crash_driver)
// on a copy of the sample project and kills it with SIGKILL at random
// moments. After each kill the program must open the project cleanly, the
// site database must pass SQLite's integrity check, every record and edit
// that the screen showed as stored must be in the points table as shown,
// every stored shot must have its button's presets and, for a first shot,
// the unit of its position with the unit's default, and every unit's last ID
// must be the highest of its records.
//   ostrel_crash_test [--shots N] [--kills K] [--seed S] [--keep]
// Prints kills, records shown, found and lost, half-stored shots and corrupt
// files; exit status 0 when every shown record was found, no shot was
// half-stored and no file was corrupt.
#include "crash_project.h"
#include "shown_log.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <random>
#include <sqlite3.h>

namespace {

struct Options {
    int shots = 1000;
    int kills = 100;
    unsigned seed = std::random_device()();
    bool keep = false;
};

struct Figures {
    int kills = 0;
    int shown = 0;
    int found = 0;
    int halfStored = 0;   // stored shots without all of a step, units behind their records
    int corrupt = 0;
    QStringList faults;
};

QString driverPath() { return QCoreApplication::applicationDirPath() + QStringLiteral("/ostrel_crash_driver"); }

// Runs the driver to its end; its exit status, what it printed in out (the
// error channel, where Qt gives its notices, only when it failed).
int runDriver(const QStringList& args, QString& out)
{
    QProcess p;
    p.start(driverPath(), args);
    p.waitForFinished(-1);
    const int code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    out = QString::fromLocal8Bit(p.readAllStandardOutput() + (code != 0 ? p.readAllStandardError() : QByteArray()))
              .trimmed();
    return code;
}

// Shot lines in the log so far.
int shotsLogged(const QString& log) { return ReadShownLog(log).shots.size(); }

// The same, read again only when the log has grown.
class LogWatch {
public:
    explicit LogWatch(QString path) : path(std::move(path)) {}
    int shots()
    {
        const qint64 now = QFileInfo(path).size();
        if (now != size) {
            size = now;
            count = shotsLogged(path);
        }
        return count;
    }

private:
    QString path;
    qint64 size = -1;
    int count = 0;
};

QString integrity(const QString& path)
{
    sqlite3* db = nullptr;
    QString result = QStringLiteral("cannot be opened");
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &stmt, nullptr) == SQLITE_OK
            && sqlite3_step(stmt) == SQLITE_ROW)
            result = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return result;
}

QString text(sqlite3_stmt* stmt, int column)
{
    const unsigned char* t = sqlite3_column_text(stmt, column);
    return t ? QString::fromUtf8(reinterpret_cast<const char*>(t)) : QString();
}

// The shown records that the table holds as shown; the others are faults.
int recordsFound(const QString& database, const ShownRecords& shown, QStringList& faults)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(QFile::encodeName(database).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT UNIT, ID, SUFFIX, X, Y, Z, NOTES FROM points WHERE RecNo = ?", -1, &stmt,
                           nullptr) != SQLITE_OK) {
        faults << QStringLiteral("the points table cannot be read: ") + QString::fromUtf8(sqlite3_errmsg(db));
        sqlite3_close(db);
        return 0;
    }
    int found = 0;
    for (const ShownShot& s : shown.shots) {
        sqlite3_bind_int(stmt, 1, s.recNo);
        QStringList stored;
        if (sqlite3_step(stmt) == SQLITE_ROW)
            stored = {text(stmt, 0), text(stmt, 1), QString::number(sqlite3_column_int(stmt, 2)),
                      QString::number(sqlite3_column_double(stmt, 3), 'f', 3),
                      QString::number(sqlite3_column_double(stmt, 4), 'f', 3),
                      QString::number(sqlite3_column_double(stmt, 5), 'f', 3), text(stmt, 6)};
        sqlite3_reset(stmt);
        const QStringList expected{s.unit, s.id, s.suffix, s.xyz[0], s.xyz[1], s.xyz[2]};
        const bool same = stored.size() == 7 && stored.mid(0, 6) == expected
            && (!shown.notes.contains(s.recNo) || stored[6] == shown.notes[s.recNo]);
        if (same)
            ++found;
        else
            faults << QStringLiteral("record %1 shown as %2 is stored as %3")
                          .arg(s.recNo)
                          .arg(expected.join(u'|') + u'|' + shown.notes.value(s.recNo), stored.join(u'|'));
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return found;
}

// Each stored shot that was to be a button's has the button's presets; each
// first shot lies in the unit its position gives and has that unit's
// default; the faults found are counted.
int shotsWithoutTheirSteps(sqlite3* db, const ShownRecords& shown, QStringList& faults)
{
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, "SELECT UNIT, SUFFIX, X, Y, CODE, LEVEL, EXCAVATOR FROM points WHERE RecNo = ?", -1, &stmt,
                       nullptr);
    int half = 0;
    for (auto it = shown.shootings.cbegin(); it != shown.shootings.cend(); ++it) {
        sqlite3_bind_int(stmt, 1, it.key());
        if (sqlite3_step(stmt) == SQLITE_ROW) {
            QStringList missing;
            if (it->kind == ShotKind::Button) {
                const CrashProject::ButtonPresets& p = CrashProject::Buttons.at(std::size_t(it->button - 1));
                if (text(stmt, 4) != QLatin1String(p.code) || QString::number(sqlite3_column_int(stmt, 5)) != QLatin1String(p.level))
                    missing << QStringLiteral("the presets of button %1").arg(it->button);
            }
            const CrashProject::Unit* unit = CrashProject::UnitAt(sqlite3_column_double(stmt, 2), sqlite3_column_double(stmt, 3));
            if (it->kind != ShotKind::Continuation
                && (!unit || text(stmt, 0) != QLatin1String(unit->name) || text(stmt, 6) != QLatin1String(unit->excavator)))
                missing << QStringLiteral("its unit and the unit's default");
            if (!missing.isEmpty()) {
                ++half;
                faults << QStringLiteral("record %1 is stored without %2: %3|%4|%5|%6")
                              .arg(it.key())
                              .arg(missing.join(QStringLiteral(" and ")), text(stmt, 0), text(stmt, 4), text(stmt, 5),
                                   text(stmt, 6));
            }
        }
        sqlite3_reset(stmt);
    }
    sqlite3_finalize(stmt);
    return half;
}

// Every unit that has records with numeric IDs keeps the highest of them as
// its last ID; the units that do not are counted.
int unitsBehind(sqlite3* db, QStringList& faults)
{
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db,
                       "SELECT u.Unit, CAST(u.ID AS INTEGER), (SELECT max(CAST(p.ID AS INTEGER)) FROM points p "
                       "WHERE p.UNIT = u.Unit AND p.ID < 'A') FROM Ostrel_Units u",
                       -1, &stmt, nullptr);
    int behind = 0;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        if (sqlite3_column_type(stmt, 2) == SQLITE_NULL || sqlite3_column_int(stmt, 1) == sqlite3_column_int(stmt, 2))
            continue;
        ++behind;
        faults << QStringLiteral("unit %1 has the last ID %2, its records go to %3")
                      .arg(text(stmt, 0), QString::number(sqlite3_column_int(stmt, 1)),
                           QString::number(sqlite3_column_int(stmt, 2)));
    }
    sqlite3_finalize(stmt);
    return behind;
}

int halfStoredShots(const QString& database, const ShownRecords& shown, QStringList& faults)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(QFile::encodeName(database).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    const int half = shotsWithoutTheirSteps(db, shown, faults) + unitsBehind(db, faults);
    sqlite3_close(db);
    return half;
}

// After a kill: the program opens the project cleanly, the database is
// whole, every record shown as stored is there, and no shot is stored
// without its presets, its unit or its unit's last ID.
void checkProject(const QString& folder, Figures& figures)
{
    QString out;
    if (runDriver({QStringLiteral("check"), folder}, out) != 0) {
        ++figures.corrupt;
        figures.faults << QStringLiteral("the project does not open cleanly: ") + out;
    }
    const QString database = QDir(folder).filePath(QStringLiteral("sample.mdb"));
    if (const QString result = integrity(database); result != QLatin1String("ok")) {
        ++figures.corrupt;
        figures.faults << QStringLiteral("the site database fails its integrity check: ") + result;
    }
    const ShownRecords shown = ReadShownLog(QDir(folder).filePath(QStringLiteral("shown.log")));
    figures.shown = shown.shots.size();
    figures.found = recordsFound(database, shown, figures.faults);
    figures.halfStored = halfStoredShots(database, shown, figures.faults);
}

// Waits until the driver is to be killed: a random moment after the log
// holds killAt shots or, when it held them at the start, a random moment of
// the start-up and the opening of the project (at the latest when the
// first shot is shown).
void waitForTheMoment(QProcess& p, LogWatch& log, int killAt, std::mt19937& random)
{
    const int before = log.shots();
    if (killAt > before) {
        while (p.state() != QProcess::NotRunning && log.shots() < killAt)
            p.waitForFinished(2);
        p.waitForFinished(std::uniform_int_distribution<int>(0, 40)(random));
        return;
    }
    QElapsedTimer start;
    start.start();
    const int spanMs = std::uniform_int_distribution<int>(0, 600)(random);
    while (p.state() != QProcess::NotRunning && log.shots() == before && start.elapsed() < spanMs)
        p.waitForFinished(2);
}

// One life of the driver: killed at a random moment after the log holds
// killAt shots, or left to its end when killAt is negative. False when it
// ended on its own with a failure.
bool life(const QString& folder, const Options& o, int life, int killAt, std::mt19937& random, Figures& figures)
{
    LogWatch log(QDir(folder).filePath(QStringLiteral("shown.log")));
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(driverPath(), {QStringLiteral("shoot"), folder, QString::number(o.shots),
                           QString::number(o.seed * 1000u + unsigned(life))});
    if (!p.waitForStarted(-1)) {
        figures.faults << QStringLiteral("the driver did not start: ") + p.errorString();
        return false;
    }
    bool killed = false;
    if (killAt >= 0) {
        waitForTheMoment(p, log, killAt, random);
        if (p.state() != QProcess::NotRunning) {
            p.kill();
            killed = true;
            ++figures.kills;
        }
    }
    p.waitForFinished(-1);
    if (!killed && (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)) {
        figures.faults << QStringLiteral("the driver failed: ") + QString::fromLocal8Bit(p.readAll()).trimmed();
        return false;
    }
    return true;
}

Options parse(const QStringList& args)
{
    Options o;
    for (qsizetype i = 1; i < args.size(); ++i) {
        const QString value = args.value(i + 1);
        if (args[i] == QLatin1String("--shots"))
            o.shots = value.toInt(), ++i;
        else if (args[i] == QLatin1String("--kills"))
            o.kills = value.toInt(), ++i;
        else if (args[i] == QLatin1String("--seed"))
            o.seed = value.toUInt(), ++i;
        else if (args[i] == QLatin1String("--keep"))
            o.keep = true;
    }
    return o;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const Options o = parse(app.arguments());
    QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/ostrel-crash-XXXXXX"));
    dir.setAutoRemove(!o.keep);
    const QString folder = dir.path();
    std::printf("%d shots, %d kills, seed %u, in %s\n", o.shots, o.kills, o.seed, qPrintable(folder));
    std::fflush(stdout);
    Figures figures;
    QString out;
    if (runDriver({QStringLiteral("make"), folder}, out) != 0) {
        std::fprintf(stderr, "%s\n", qPrintable(out));
        return 2;
    }
    std::mt19937 random(o.seed);
    const QString log = QDir(folder).filePath(QStringLiteral("shown.log"));
    // The kills fall after shots drawn at random from the first nine tenths of
    // the run, so that each finds the driver still recording.
    std::vector<int> killAts;
    for (int k = 0; k < o.kills; ++k)
        killAts.push_back(std::uniform_int_distribution<int>(0, o.shots * 9 / 10)(random));
    std::sort(killAts.begin(), killAts.end());
    for (int n = 0; figures.faults.isEmpty() && shotsLogged(log) < o.shots; ++n) {
        const int killAt = n < o.kills ? killAts[n] : -1;
        if (!life(folder, o, n, killAt, random, figures))
            break;
        checkProject(folder, figures);
    }
    std::printf("kills: %d\nrecords shown: %d\nrecords found: %d\nrecords lost: %d\nhalf-stored shots: %d\n"
                "corrupt files: %d\n",
                figures.kills, figures.shown, figures.found, figures.shown - figures.found, figures.halfStored,
                figures.corrupt);
    for (const QString& f : figures.faults.mid(0, 20))
        std::printf("FAULT: %s\n", qPrintable(f));
    const bool passed = figures.faults.isEmpty() && figures.shown >= o.shots && figures.found == figures.shown
        && figures.halfStored == 0;
    return passed ? 0 : 1;
}
