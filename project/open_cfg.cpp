#include "open_cfg.h"

#include "cfg_file.h"
#include "cfg_keys.h"
#include "edition.h"
#include "helpers.h"
#include "ini_section.h"
#include "points_notice.h"
#include "points_table.h"
#include "prompter.h"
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

// No CFG file is open: the file named was not there, or was refused once read.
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

// The first field whose length no column can have: the message that refuses
// the file, naming it and the field. A length sizes the field's column, its
// boxes and the IDs padded to it.
std::optional<QString> fieldLengthRefusal()
{
    for (int f = 1; f <= FieldCount; ++f)
        if (FieldLength[f] < 0 || FieldLength[f] > MaxFieldLength)
            return QStringLiteral("%1 was not opened: its field %2 has the length %3, and a field's length must be "
                                  "from 0 to %4.")
                .arg(CFGFile, FieldName[f], QString::number(FieldLength[f]), QString::number(MaxFieldLength));
    return std::nullopt;
}

void forgetDatabase()
{
    SiteDBFile.clear();
    DBFolder.clear();
    DBFileName.clear();
    warning(Warning::DB) = true;
}

// The earlier edition reads the database's full path from Database; the
// current edition's CFG file names it there without its folder, which it
// keeps in DBPath: the database is there when read that way.
bool currentEditionsCfg()
{
    if (!Rules().siteNameAndFullDatabasePath)
        return false;
    KeyTable keys = Keys({"Database", "DBPath"});
    ReadIniSection(CFGFile, "[OSTREL]", keys);
    const QString name = KeyValue(keys, "Database").trimmed(), folder = KeyValue(keys, "DBPath").trimmed();
    return !name.isEmpty() && !name.startsWith(u'/') && !folder.isEmpty()
        && FileExists(WithMdbExtension(folder + name));
}

QString databaseNotFound()
{
    QString text = QStringLiteral("Database given in %1 not found.").arg(CFGFile);
    if (currentEditionsCfg())
        text += QStringLiteral("\rThis CFG file was made by the current edition of the program, which keeps the "
                               "database's folder apart (DBPath); this edition cannot open its project.  Open it "
                               "with ostrelwin (./ostrel.sh start), or open a project of this edition with File > "
                               "Open CFG or the recent files in the File menu.");
    return text;
}

// True when the database named is open; its opener has announced the
// project replaced.
bool openDatabase()
{
    SiteDBFile = WithMdbExtension(SiteDBFile);
    if (!FileExists(SiteDBFile)) {
        MsgBox(databaseNotFound());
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

// The station of the file, when it stores one that can be offered. The
// earlier edition leaves a current edition's CFG file's station to that
// edition: it cannot open the project, its name key may be stale there, and
// No would take the station out of the other edition's file.
std::optional<Station> storedStation()
{
    if (currentEditionsCfg())
        return std::nullopt;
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
    screens().ClearDBfields();
    for (int n = 1; n <= MaxButtons; ++n) {
        ButtonVisible[n] = false;
        ButtonFieldCount[n] = 0;
    }
    CancelFlag = false;
    CfgStation = StoredStation();
    if (!FileExists(CFGFile)) {
        MsgBox(QStringLiteral("CFG file not found: %1\rOpen a CFG file with File > Open CFG, or choose one from the "
                              "recent files in the File menu.")
                   .arg(CFGFile));
        forgetCfg();
        return;
    }
    StatusPanel[3] = QStringLiteral("CFG: ") + FileNameOf(CFGFile).toLower() + QStringLiteral("  ");
    FieldCount = 0;
    const bool current = IsCurrentFormat(CFGFile);
    bool stationOffered = false;
    const int idLength = IDLength, unitLength = UnitLength;
    if (current) {
        CFGFileName = FileNameOf(CFGFile);
        CFGFolder = CFGFile.left(CFGFile.size() - CFGFileName.size());
        ReadCfgSettings();
        ReadCfgFields();
        ReadCfgButtons();
    } else {
        ReadLegacyCfg();
    }
    // Refused before anything is written to it or opened from it, and told
    // once the screen has let go of what was read.
    if (const std::optional<QString> refusal = fieldLengthRefusal()) {
        IDLength = idLength;
        UnitLength = unitLength;
        forgetCfg();
        MsgBox(*refusal, Buttons::OK, Icon::Exclamation);
        return;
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
    if (FileExists(path) && !CanBeCfg(ReadLines(path))) {
        MsgBox(QStringLiteral("%1 is not a CFG file and was not opened.").arg(path), Buttons::OK, Icon::Exclamation);
        return;
    }
    CFGFile = path;
    OpenCfg();
}

} // namespace OstrelWindows
