// ostrel_crash_driver: the program, headless, on a project of its own, for
// the crash test (ostrel_crash_test kills it at random moments).
//   ostrel_crash_driver make FOLDER          copies the sample project into FOLDER
//   ostrel_crash_driver shoot FOLDER N SEED  starts the program on it and records
//                                            until FOLDER/shown.log holds N shots
//   ostrel_crash_driver check FOLDER         starts the program on it: exit status
//                                            0 when it opens cleanly
// The settings file is FOLDER/config/ostrel/ostrel.ini. The project gets
// Auto-Find Unit with two units under the shots, and a second preset for
// each shot button. Before each shot the record it is to make is appended to
// shown.log; every record the screen shows as stored, and every edit it
// shows as stored, is appended in one write as soon as the handler has
// returned.
#include "crash_project.h"
#include "driver_prompter.h"
#include "shown_log.h"

#include "cfg_file.h"
#include "db/database.h"
#include "frm_main.h"
#include "helpers.h"
#include "ini_section.h"
#include "mdi_main.h"
#include "point_edits.h"
#include "settings_file.h"
#include "site_database.h"
#include "state.h"
#include "textfile.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <cstdio>
#include <random>

using namespace Ostrel;

namespace {

QString cfgOf(const QString& folder) { return QDir(folder).filePath(QStringLiteral("sample.cfg")); }

int make(const QString& folder)
{
    const QDir sample(QStringLiteral(OSTREL_SAMPLE_DIR));
    QDir().mkpath(folder);
    for (const char* name : {"sample.cfg", "sample.mdb"})
        if (!QFile::copy(sample.filePath(QLatin1String(name)), QDir(folder).filePath(QLatin1String(name))))
            return std::fprintf(stderr, "the sample project could not be copied to %s\n", qPrintable(folder)), 2;
    WriteIniSection(cfgOf(folder), QStringLiteral("[OSTREL]"),
                    {{QStringLiteral("DBPath"), folder + u'/'}, {QStringLiteral("Limitchecking"), QStringLiteral("Yes")}});
    for (int b = 1; b <= int(CrashProject::Buttons.size()); ++b)
        WriteIniSection(cfgOf(folder), QStringLiteral("[BUTTON%1]").arg(b),
                        {{QStringLiteral("LEVEL"), QLatin1String(CrashProject::Buttons[b - 1].level)}});
    const auto db = Dao::Database::open(QDir(folder).filePath(QStringLiteral("sample.mdb")));
    for (const CrashProject::Unit& u : CrashProject::Units)
        db->execute(QStringLiteral("INSERT INTO Ostrel_Units (Unit, ID, SUFFIX, MinX, MaxX, MinY, MaxY, EXCAVATOR) "
                                   "VALUES (?, '    0', 0, ?, ?, ?, ?, ?)"),
                    {QLatin1String(u.name), u.minX, u.maxX, u.minY, u.maxY, QLatin1String(u.excavator)});
    QDir().mkpath(SettingsFolder());
    WriteLines(SettingsPath(), {"Filename1=" + cfgOf(folder), "CFGFILE=" + cfgOf(folder)});
    return 0;
}

// The fields of the sample project, in order, from its section headers.
QStringList sampleFields()
{
    QStringList names;
    for (const QString& line : ReadLines(QStringLiteral(OSTREL_SAMPLE_DIR "/sample.cfg"))) {
        const QString t = line.trimmed();
        if (t.startsWith(u'[') && t.compare(QLatin1String("[OSTREL]"), Qt::CaseInsensitive) != 0 && !IsButtonHeader(t))
            names << FieldNameOfHeader(t);
    }
    return names;
}

// What keeps the project from being used as it was: nothing when it opened
// cleanly.
QStringList openingFaults(const QString& folder, const DriverPrompter& prompter)
{
    QStringList faults = prompter.unexpected;
    if (CFGFile != cfgOf(folder))
        faults << QStringLiteral("the settings file did not open the CFG file (CFGFile is \"%1\")").arg(CFGFile);
    for (Warning w : {Warning::CFG, Warning::DB, Warning::Points, Warning::Pole, Warning::Station})
        if (warning(w))
            faults << QStringLiteral("warning %1 is shown").arg(int(w));
    QStringList fields;
    for (int i = 1; i <= FieldCount; ++i)
        fields << FieldName[i];
    if (fields != sampleFields())
        faults << QStringLiteral("the fields read are %1").arg(fields.join(u','));
    if (!PointsRS)
        faults << QStringLiteral("the points table is not open");
    return faults;
}

int check(const QString& folder)
{
    DriverPrompter prompter;
    mdiMain main;
    main.MDIForm_Load();
    const QStringList faults = openingFaults(folder, prompter);
    for (const QString& f : faults)
        std::printf("%s\n", qPrintable(f));
    std::fflush(stdout);
    // Ends here: the check changes nothing of the project.
    std::_Exit(faults.isEmpty() ? 0 : 1);
}

// The record the screen shows, as shown.
ShownShot shownShot(const frmMain& frm)
{
    return {CurrentRecNo(), frm.txtUnit->currentText(), frm.txtID->currentText(), frm.txtSuffix->text(),
            {frm.txtXYZ[0]->currentText(), frm.txtXYZ[1]->currentText(), frm.txtXYZ[2]->currentText()}};
}

int shoot(const QString& folder, int shots, unsigned seed)
{
    ShownLog log(QDir(folder).filePath(QStringLiteral("shown.log")));
    DriverPrompter prompter;
    mdiMain main;
    main.MDIForm_Load();
    frmMain& frm = *main.recordingScreen();
    if (const QStringList faults = openingFaults(folder, prompter); !faults.isEmpty())
        return std::fprintf(stderr, "%s\n", qPrintable(faults.join(u'\n'))), 3;
    std::mt19937 random(seed);
    for (int shown = log.shots(); shown < shots;) {
        const int before = CurrentRecNo();
        const unsigned kind = random() % 20;
        const int button = kind < 17 ? 0 : 1 + int(random() % 2);
        // What the shot is to be, before it may be stored: a shot stored and
        // killed before it was shown is checked too.
        const QVariant highest = OpenDatabase().scalar(QStringLiteral("SELECT max(RecNo) FROM points"));
        log.shooting(highest.toInt() + 1, kind < 12 ? ShotKind::NewObject : kind < 17 ? ShotKind::Continuation : ShotKind::Button, button);
        if (kind < 12)
            frm.cmdShoot_Click();
        else if (kind < 17)
            frm.cmdPlusShot_Click();
        else
            frm.Button_Click(button);
        if (!prompter.unexpected.isEmpty() || CurrentRecNo() <= before)
            return std::fprintf(stderr, "a shot stored nothing: %s\n", qPrintable(prompter.unexpected.join(u'|'))), 3;
        const ShownShot shot = shownShot(frm);
        log.shot(shot);
        ++shown;
        if (shown % 3 == 0) {
            const QString note = QStringLiteral("note %1 \"q\" [b]; 5% \u00e9").arg(shot.recNo);
            if (!frm.UpdatePointsTable(QStringLiteral("NOTES"), note, 0, 0))
                return std::fprintf(stderr, "an edit stored nothing\n"), 3;
            log.edit(shot.recNo, note);
        }
        // The CFG file and the settings file are rewritten now and then, as
        // the options menu and the windows that keep settings do.
        if (shown % 4 == 0)
            main.mnuNoAlert->trigger();
        if (shown % 5 == 0)
            WriteProgramIni(SettingsPath());
    }
    main.close();
    return prompter.unexpected.isEmpty() ? 0 : 3;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3)
        return std::fprintf(stderr, "usage: %s make|shoot|check FOLDER [SHOTS SEED]\n", argv[0]), 2;
    const QString mode = QString::fromLocal8Bit(argv[1]);
    const QString folder = QDir(QString::fromLocal8Bit(argv[2])).absolutePath();
    qputenv("XDG_CONFIG_HOME", QDir(folder).filePath(QStringLiteral("config")).toUtf8());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    CurrentEdition = Edition::V11;
    try {
        if (mode == QLatin1String("make"))
            return make(folder);
        if (mode == QLatin1String("check"))
            return check(folder);
        if (mode == QLatin1String("shoot") && argc == 5)
            return shoot(folder, std::atoi(argv[3]), unsigned(std::strtoul(argv[4], nullptr, 10)));
    } catch (const FileError& e) {
        return std::fprintf(stderr, "%s\n", qPrintable(e.message())), 3;
    } catch (const Dao::Error& e) {
        return std::fprintf(stderr, "%s\n", qPrintable(e.description())), 3;
    }
    return std::fprintf(stderr, "usage: %s make|shoot|check FOLDER [SHOTS SEED]\n", argv[0]), 2;
}
