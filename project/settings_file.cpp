#include "settings_file.h"

#include "cfg_refusal.h"
#include "edition.h"
#include "helpers.h"
#include "open_cfg.h"
#include "regular_file.h"
#include "reporting.h"
#include "state.h"
#include "textfile.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <cmath>

namespace Ostrel {

int MainWidth = 0, MainHeight = 0, MainTop = 0, MainLeft = 0;

namespace {

// The program's folder below the base folder that the variable names, or
// below the home folder's default for it.
QString userFolder(const char* variable, const char* homeDefault)
{
    QString base = qEnvironmentVariable(variable);
    if (base.isEmpty())
        base = QDir::homePath() + QLatin1String(homeDefault);
    QString folder = base + QStringLiteral("/ostrel");
    return AddBackslash(folder);
}

} // namespace

QString SettingsFolder() { return userFolder("XDG_CONFIG_HOME", "/.config"); }

QString DataFolder() { return userFolder("XDG_DATA_HOME", "/.local/share"); }

QString SettingsPath() { return SettingsFolder() + QStringLiteral("ostrel.ini"); }

namespace {

// A grid value from the file: its leading number, or the default for 0 and
// for a number no window can take (told, naming the file and the key).
int gridValue(const QString& path, const QString& key, const QString& text, int fallback)
{
    const double v = LeadingNumber(text);
    if (v == 0)
        return fallback;
    if (std::abs(v) > MaxWindowTwips) {
        MsgBox(QStringLiteral("%1: %2=%3 is no size or place of a window on a screen (at most %4 twips); the data "
                              "grid takes its usual one.")
                   .arg(path, key, text.trimmed(), QString::number(MaxWindowTwips)),
               Buttons::OK, Icon::Exclamation);
        return fallback;
    }
    return RoundedInt(v);
}

QString withSignBlank(int v) { return v < 0 ? QString::number(v) : u' ' + QString::number(v); }

// Every line the program writes begins with a key in plain letters, which
// UTF-16 spells with NUL bytes: a NUL marks a file in another encoding, or no
// text at all, whose lines cannot be taken for settings.
bool holdsNul(const QStringList& lines)
{
    return std::any_of(lines.begin(), lines.end(), [](const QString& l) { return l.contains(QChar(0)); });
}

// The file is passed over whole, told once with what becomes of it.
void tellNotRead(const QString& path, const QString& why, const QString& then)
{
    MsgBox(QStringLiteral("%1 was not read: %2.  The program starts without its settings (the recent files, the last "
                          "CFG file, the data grid's place)%3.")
               .arg(path, why, then),
           Buttons::OK, Icon::Exclamation);
}

} // namespace

void ReadProgramIni(const QString& path)
{
    // A folder cannot be replaced by the file the program writes when it
    // ends; anything else that is no regular file is.
    if (const std::optional<QString> kind = NotRegularFile(path))
        return tellNotRead(path, QStringLiteral("it is not a regular file but ") + *kind,
                           QFileInfo(path).isDir()
                               ? QStringLiteral("; move the folder away, so that they can be saved when the program ends")
                               : QStringLiteral(" and puts a regular file in its place when it ends"));
    if (!FileExists(path))
        return;
    const QStringList lines = ReadLines(path);
    if (holdsNul(lines))
        return tellNotRead(path, QStringLiteral("it is no text file in UTF-8 or Windows-1252 (a binary or UTF-16 file)"),
                           QStringLiteral(" and writes the file anew when it ends"));
    for (const QString& line : lines) {
        const qsizetype eq = line.indexOf(u'=');
        if (eq < 0)
            continue;
        const QString key = line.left(eq).toUpper();
        const QString value = line.mid(eq + 1);
        if (key.size() == 9 && key.startsWith(QLatin1String("FILENAME")) && key[8] >= u'1' && key[8] <= u'5') {
            const int n = key[8].digitValue();
            if (!value.isEmpty()) {
                RecentFile[n] = value;
                RecentVisible[n] = true;
            }
        } else if (key == QLatin1String("CFGFILE")) {
            if (!value.trimmed().isEmpty()) {
                // A project that fails to open is reported; the rest of the
                // settings are still read.
                ReportingFailures(ProjectNotOpened, [&] {
                    const QString cfg = value.trimmed();
                    OstrelWindows::OpenCfgFile(cfg);
                    // The other edition's project stays named for that edition.
                    if (CFGFile.isEmpty() && FileExists(cfg) && OtherEditionsCfg(ReadLines(cfg)))
                        OtherEditionsCfgFile = cfg;
                });
            }
        } else if (Rules().earlierSettingsFile) {
            // The earlier edition reads the recent files and the CFG file only.
            continue;
        } else if (key == QLatin1String("PCCFGPATH") || key == QLatin1String("PCDBPATH")) {
            // The file last used of each kind: where the file dialogs start
            // when no project is open. A project opened by this start (the
            // CFGFILE line comes first) has set its own.
            QString& last = key == QLatin1String("PCCFGPATH") ? PCCFGPath : PCDBPath;
            if (last.isEmpty())
                last = value.trimmed();
        } else if (key == QLatin1String("PPMOUNT")) {
            PPMount = value.trimmed();
        } else if (key == QLatin1String("GRIDWIDTH")) {
            GridWidth = gridValue(path, key, value, 9525);
        } else if (key == QLatin1String("GRIDHEIGHT")) {
            GridHeight = gridValue(path, key, value, 3165);
        } else if (key == QLatin1String("GRIDTOP")) {
            GridTop = gridValue(path, key, value, 0);
        } else if (key == QLatin1String("GRIDLEFT")) {
            GridLeft = gridValue(path, key, value, 0);
        }
    }
}

namespace {

QString keyOf(const QString& line)
{
    const qsizetype eq = line.indexOf(u'=');
    return eq < 0 ? QString() : line.left(eq).toUpper();
}

// The lines of the file at path whose keys the layout does not write: the
// earlier edition leaves the current edition's settings in the file the two
// share.
QStringList otherEditionLines(const QString& path, const QStringList& layout)
{
    if (!FileExists(path))
        return {};
    QStringList written;
    for (const QString& line : layout)
        written << keyOf(line);
    QStringList out;
    for (const QString& line : ReadLines(path))
        if (!keyOf(line).isEmpty() && !written.contains(keyOf(line)))
            out << line;
    return out;
}

} // namespace

void WriteProgramIni(const QString& path)
{
    QStringList lines;
    for (int n = 1; n <= 5; ++n)
        if (RecentVisible[n])
            lines << QStringLiteral("Filename%1=%2").arg(n).arg(RecentFile[n]);
    lines << "Width=" + withSignBlank(MainWidth) << "Height=" + withSignBlank(MainHeight);
    if (Rules().earlierSettingsFile)
        lines << "Top=" + withSignBlank(MainTop) << "Left=" + withSignBlank(MainLeft);
    if (!DBFileName.isEmpty() && !SiteDBFile.contains(QLatin1String("ostrel.mdb")))
        lines << "LASTOPEN=" + SiteDBFile;
    lines << "CFGFILE=" + (CFGFile.isEmpty() ? OtherEditionsCfgFile : CFGFile);
    if (Rules().earlierSettingsFile) {
        lines << otherEditionLines(path, lines);
    } else {
        lines << "PCDBPATH=" + PCDBPath << "PCCFGPATH=" + PCCFGPath << QStringLiteral("PPDBPATH=")
              << QStringLiteral("PPCFGPATH=");
        // The handheld's mount point, once the transfer window has been given one.
        if (!PPMount.isEmpty())
            lines << "PPMOUNT=" + PPMount;
        lines << "GridWidth=" + QString::number(GridWidth) << "Gridheight=" + QString::number(GridHeight)
              << "Gridleft=" + QString::number(GridLeft) << "Gridtop=" + QString::number(GridTop);
    }
    QDir().mkpath(QFileInfo(path).absolutePath());
    WriteLines(path, lines);
}

void AddRecentCfg()
{
    for (int n = 1; n <= 5; ++n)
        if (RecentFile[n].compare(CFGFile, Qt::CaseInsensitive) == 0)
            return;
    for (int n = 5; n >= 2; --n) {
        if (!RecentVisible[n - 1])
            continue;
        RecentFile[n] = RecentFile[n - 1];
        RecentVisible[n] = true;
    }
    RecentFile[1] = CFGFile;
    RecentVisible[1] = true;
}

} // namespace Ostrel
