#include "open_cfg.h"

#include "cfg_file.h"
#include "cfg_keys.h"
#include "cfg_refusal.h"
#include "edition.h"
#include "helpers.h"
#include "ini_section.h"
#include "kept_paths.h"
#include "points_notice.h"
#include "points_table.h"
#include "prompter.h"
#include "regular_file.h"
#include "reporting.h"
#include "screens.h"
#include "settings_file.h"
#include "site_database.h"
#include "state.h"
#include "textfile.h"
#include "units_table.h"

#include <optional>

namespace OstrelWindows {

using namespace Ostrel;

namespace {

// No CFG file is open: the file named was not there, or was refused.
void forgetCfg()
{
    for (int n = 1; n <= MaxButtons; ++n) {
        ButtonVisible[n] = false;
        ButtonFieldCount[n] = 0;
    }
    for (Warning w : {Warning::DB, Warning::Points, Warning::CFG, Warning::Pole})
        warning(w) = true;
    ReleaseDatabase();
    CFGFile.clear();
    StatusPanel[3].clear();
    StatusPanel[4].clear();
    RecordBoxesEnabled = false;
    screens().ShowPointsTableName(QString());
    PrismList.clear();
    CancelFlag = true;
    FieldCount = 0;
    screens().StateChanged();
    AnnounceProjectReplaced();
}

void forgetDatabase()
{
    SiteDBFile.clear();
    DBFolder.clear();
    DBFileName.clear();
    warning(Warning::DB) = true;
}

// True when the database named is open; its opener has announced the
// project replaced.
bool openDatabase()
{
    SiteDBFile = WithMdbExtension(SiteDBFile);
    if (!FileExists(SiteDBFile)) {
        const std::optional<QString> refusal = NotRegularFileRefusal(SiteDBFile);
        MsgBox(refusal ? *refusal + QStringLiteral("  %1 names it as its database.").arg(CFGFile)
                       : QStringLiteral("Database given in %1 not found.").arg(CFGFile));
        forgetDatabase();
        return false;
    }
    // The opener has told the user why; nothing after it can run.
    if (!OpenSiteDatabase(SiteDBFile)) {
        forgetDatabase();
        return false;
    }
    // A points table that cannot be read now is told; the project opens without it.
    if (!PointsTable.isEmpty())
        ReportingFailures(QStringLiteral("The points table %1 could not be opened").arg(PointsTable),
                          [] { OpenPointsTable(); });
    CheckUnitsTable();
    warning(Warning::DB) = false;
    return true;
}

void setStation(bool initialized)
{
    StationInitialized = initialized;
    warning(Warning::Station) = !initialized;
}

// The coordinates as the station questions show them. The earlier edition
// puts one line break after the name and three blanks before each
// coordinate, the current one two and eleven.
QString stationLines(const QString& name, double x, double y, double z)
{
    const bool earlier = Rules().earlierStationQuestion;
    const QString pad(earlier ? 3 : 11, u' ');
    return name + (earlier ? "\r" : "\r\r") + pad + "X: " + Fixed(x, 3) + "\r" + pad + "Y: " + Fixed(y, 3) + "\r" + pad
        + "Z: " + Fixed(z, 3) + "\r";
}

// The question whether to go on with the stored station.
QString stationQuestion(const QString& name, double x, double y, double z)
{
    return QStringLiteral("Continue with station ") + stationLines(name, x, y, z);
}

struct Station {
    QString name;
    double x = 0, y = 0, z = 0;

    // The station as the question shows it: the name without blanks at its
    // ends, the coordinates to the mm.
    QString key() const
    {
        return name.trimmed() + u'|' + Fixed(x, 3) + u'|' + Fixed(y, 3) + u'|' + Fixed(z, 3);
    }
    // The same station, the name's letter case aside.
    bool sameAs(const Station& o) const { return key().compare(o.key(), Qt::CaseInsensitive) == 0; }
};

// The station of the file, when it stores one that can be offered.
std::optional<Station> storedStation()
{
    const StoredStation& s = CfgStation;
    // The earlier edition offers a station without a name too.
    const bool named = !s.name.isEmpty() || Rules().earlierStationQuestion;
    if (!named || s.x.isEmpty() || s.y.isEmpty() || s.z.isEmpty())
        return std::nullopt;
    return Station{s.name, NumberIgnoringBlanks(s.x), NumberIgnoringBlanks(s.y), NumberIgnoringBlanks(s.z)};
}

void takeStation(const Station& s)
{
    CurrentStation = StationNameField(s.name);
    StationX = s.x;
    StationY = s.y;
    StationZ = s.z;
    setStation(true);
    StatusPanel[Rules().stationPanel] = QStringLiteral("Current Station: ") + CurrentStation + QStringLiteral("  ");
}

// A station is in force and the file stores another: the start-up question
// for the stored one, with the one in force beside it. No, the default,
// keeps the station in force (the instrument has not moved) and changes no
// file; the same file opened again with the same two stations is not asked
// about again.
void offerStationOverTheOneInForce(const Station& stored)
{
    const Station inForce{CurrentStation, StationX, StationY, StationZ};
    const QString kept = CFGFile + u'|' + stored.key() + u'|' + inForce.key();
    if (stored.sameAs(inForce) || StationKeptOver == kept)
        return;
    const QString question = stationQuestion(stored.name, stored.x, stored.y, stored.z) + QStringLiteral("\r")
        + FileNameOf(CFGFile) + QStringLiteral(" stores this station; the station in force is ")
        + stationLines(inForce.name.trimmed(), inForce.x, inForce.y, inForce.z) + QStringLiteral("\rNo keeps station ")
        + inForce.name.trimmed() + QStringLiteral(".");
    if (MsgBox(question, Buttons::YesNo, Answer::No) == Answer::Yes) {
        takeStation(stored);
        StationKeptOver.clear();
        return;
    }
    StationKeptOver = kept;
}

void offerStoredStation()
{
    const std::optional<Station> stored = storedStation();
    if (StationInitialized) {
        warning(Warning::Station) = false;
        if (stored)
            offerStationOverTheOneInForce(*stored);
        return;
    }
    if (!stored) {
        setStation(false);
        return;
    }
    if (MsgBox(stationQuestion(stored->name, stored->x, stored->y, stored->z), Buttons::YesNo) == Answer::Yes) {
        takeStation(*stored);
        return;
    }
    WriteCfgKeys(Keys({"StationName", "StationX", "stationY", "stationZ"}));
    setStation(false);
}

} // namespace

void OpenCfg()
{
    OtherEditionsCfgFile.clear();
    screens().ClearDBfields();
    for (int n = 1; n <= MaxButtons; ++n) {
        ButtonVisible[n] = false;
        ButtonFieldCount[n] = 0;
    }
    CancelFlag = false;
    CfgStation = StoredStation();
    if (!FileExists(CFGFile)) {
        // Opened again after a rewrite, the file may have been replaced by
        // something that is no file: told as what it is.
        const QString wayOn = QStringLiteral("Open a CFG file with File > Open CFG, or choose one from the recent "
                                             "files in the File menu.");
        const std::optional<QString> refusal = NotRegularFileRefusal(CFGFile);
        MsgBox(refusal ? *refusal + u'\r' + wayOn : QStringLiteral("CFG file not found: %1\r").arg(CFGFile) + wayOn);
        forgetCfg();
        return;
    }
    // Opened again without OpenCfgFile's check (a copy has taken the file's
    // place): what was open is gone, and a file that cannot be taken closes
    // the project before anything of it is read.
    if (const std::optional<QString> refusal = CfgRefusal(CFGFile, ReadLines(CFGFile))) {
        forgetCfg();
        MsgBox(*refusal, Buttons::OK, Icon::Exclamation);
        return;
    }
    StatusPanel[3] = QStringLiteral("CFG: ") + FileNameOf(CFGFile).toLower() + QStringLiteral("  ");
    FieldCount = 0;
    const bool current = IsCurrentFormat(CFGFile);
    bool stationOffered = false;
    if (current) {
        CFGFileName = FileNameOf(CFGFile);
        CFGFolder = CFGFile.left(CFGFile.size() - CFGFileName.size());
        ReadCfgSettings();
        ReadCfgFields();
        ReadCfgButtons();
    } else {
        ReadLegacyCfg();
    }
    // The earlier edition asks before it lays out the fields.
    if (current && Rules().earlierStationQuestion) {
        offerStoredStation();
        stationOffered = true;
    }
    screens().FormatVarList();
    const bool announced = !SiteDBFile.isEmpty() && openDatabase();
    AddRecentCfg();
    if (!stationOffered)
        offerStoredStation();
    PCCFGPath = CFGFile;
    warning(Warning::CFG) = false;
    screens().StateChanged();
    if (!announced)
        AnnounceProjectReplaced();
}

void OpenCfgFile(const QString& path)
{
    // The settings file could not name it again.
    if (const QString refusal = ControlCharacterPathRefusal(path); !refusal.isEmpty()) {
        MsgBox(refusal, Buttons::OK, Icon::Exclamation);
        return;
    }
    // A missing file is told by the opening, which leaves no project open;
    // anything else at the path is judged before the project changes.
    if ((FileExists(path) || NotRegularFile(path)) && !CfgUsable(path))
        return;
    CFGFile = path;
    OpenCfg();
}

} // namespace OstrelWindows
