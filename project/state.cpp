/*
 * Defines the program-wide variables declared in state.h and the helpers that read or reset them.
 * ResetState sets the listed variables back to their start values, and a file-level object calls
 * it during static initialization, so program start and tests begin alike. ReleaseDatabase drops
 * the recordsets, then the database, and forgets the database's names. ClearDatabaseModel does
 * that and adds the screen side of closing.
 */
#include "state.h"

#include "db/database.h"

#include <algorithm>

namespace Ostrel {

// ResetState leaves this as it is: the edition survives a reset.
Edition CurrentEdition = Edition::V11;

QString CFGFile, CFGFileName, CFGFolder;
QString SiteName, PolesTableName;
QString SiteDBFile, DBFileName, DBFolder;
QString PointsTable;
QString PCDBPath, PCCFGPath, PPPath;
QString PPMount;

bool UpperCaseEntries, NoUpdateAlert, LimitChecking, SQIDOption, SpeakUnitID, PrismPrompt;

QString Instrument, COMPort, COMSettings;
bool VHDMode, ShotInProgress, CancelFlag;
ShotData Shot;
QString MenuResult;

bool StationInitialized;
QString CurrentStation, LastStation;
double StationX, StationY, StationZ;
QString StationKeptOver;
QString OtherEditionsCfgFile;
QString ReferenceDatum, ReferenceDatum2;
int SetupType;

int FieldCount;
FieldArray<QString> FieldName, FieldType, FieldPrompt, FieldMenu, FieldDefault, FieldPrint;
FieldArray<int> FieldLength;
FieldArray<bool> FieldCarry, FieldIncrement, FieldUnique;
int IDLength, UnitLength;

ButtonArray<QString> ButtonTitle, ButtonKey;
ButtonArray<int> ButtonFieldCount;
ButtonArray<std::array<ButtonPreset, MaxButtonPresets + 1>> ButtonField;

QString UnitFieldsText;
int UnitFieldCount;
FieldArray<QString> UnitFields;

int LegacyDatumCount, LegacyPrismCount, LegacyLimitCount;
std::array<QString, MaxLegacy + 1> LegacyDatumName, LegacyPrismName, LegacyLimitUnit;
std::array<double, MaxLegacy + 1> LegacyDatumX, LegacyDatumY, LegacyDatumZ;
std::array<double, MaxLegacy + 1> LegacyPrismHeight, LegacyPrismOffset;
std::array<double, MaxLegacy + 1> LegacyLimitMinX, LegacyLimitMinY, LegacyLimitMaxX, LegacyLimitMaxY;

std::unique_ptr<Dao::Database> SiteDB;
std::unique_ptr<Dao::Recordset> PointsRS, DatumsRS, UnitsRS, PolesRS;
QString SQLText;
bool DatabaseOpen;
int TableCount;
std::array<QString, MaxTables + 1> TableNames;
// Sized MaxRecords + 1 so that a RecNo from 0 to MaxRecords indexes it directly. ResetState
// zero-fills it and keeps that size.
std::vector<int> RecordPosition(MaxRecords + 1, 0);

std::vector<PrismItem> PrismList;
int PoleCount;
QStringList UnitNameList;
std::array<double, MaxPrisms + 1> PoleHeights, PoleOffsets;

bool DoneFlag, GridShowing, PlotShowing, XShotShowing;
int GridWidth, GridHeight, GridTop, GridLeft;
int FormMargin, FormHeightMargin;
QString PlotXField, PlotYField;
QString LastID, LastUnit;
double LastPoleHeight;
int LastPrismIndex;

std::array<bool, static_cast<int>(Warning::Count)> WarningShown;
ButtonArray<bool> ButtonVisible;
std::array<QString, 8> StatusPanel;
std::array<bool, 8> StatusPanelVisible;
std::array<QString, 6> RecentFile;
std::array<bool, 6> RecentVisible;
bool RecordBoxesEnabled;
bool ConvertMenuEnabled;

// A key of blanks counts as none. Button 3 titled Shot with no key gives "&3 Shot", with the
// button number as its mnemonic; with key F3 it gives "Shot (F3)".
QString ButtonCaption(int n)
{
    if (ButtonKey[n].trimmed().isEmpty())
        return QStringLiteral("&%1 %2").arg(n).arg(ButtonTitle[n]);
    return QStringLiteral("%1 (%2)").arg(ButtonTitle[n], ButtonKey[n]);
}

// The search stops at MaxFields even if FieldCount is larger, so a wrong count stays inside the
// arrays. Index 0 is never searched, which lets 0 mean no match. With two fields of one name, the
// lower index wins.
int FieldIndexOf(const QString& name)
{
    for (int i = 1; i <= std::min(FieldCount, MaxFields); ++i)
        if (FieldName[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return 0;
}

void DefaultFieldLength(int i)
{
    // A length already set, even one other than 20, is kept.
    if (FieldLength[i] != 0)
        return;
    FieldLength[i] = 20;
    // Exact, case-sensitive names here, unlike FieldIndexOf: a field named "id" does not set
    // IDLength.
    if (FieldName[i] == QLatin1String("ID"))
        IDLength = 20;
    else if (FieldName[i] == QLatin1String("UNIT"))
        UnitLength = 20;
}

bool PointsTableOpen()
{
    // A shown points warning means no open table, even while a name is kept.
    return !PointsTable.isEmpty() && !warning(Warning::Points);
}

void ReleaseDatabase()
{
    // The recordsets go first, then the database they read from.
    PointsRS.reset();
    UnitsRS.reset();
    PolesRS.reset();
    DatumsRS.reset();
    SiteDB.reset();
    SiteDBFile.clear();
    DBFileName.clear();
    DBFolder.clear();
    PointsTable.clear();
    DatabaseOpen = false;
}

void ClearDatabaseModel()
{
    ReleaseDatabase();
    StatusPanel[4].clear();
    // Setting these shows the warnings, so PointsTableOpen is false from here on.
    for (Warning w : {Warning::DB, Warning::Points, Warning::Pole})
        warning(w) = true;
    PrismList.clear();
    UnitNameList.clear();
    RecordBoxesEnabled = false;
}

void ResetState()
{
    ReleaseDatabase();
    CFGFile = CFGFileName = CFGFolder = QString();
    SiteName = PolesTableName = QString();
    PCDBPath = PCCFGPath = PPPath = PPMount = QString();
    UpperCaseEntries = NoUpdateAlert = LimitChecking = SQIDOption = SpeakUnitID = PrismPrompt = false;
    Instrument = COMPort = COMSettings = QString();
    VHDMode = ShotInProgress = CancelFlag = false;
    Shot = ShotData();
    MenuResult.clear();
    StationInitialized = false;
    CurrentStation = LastStation = QString();
    StationX = StationY = StationZ = 0;
    StationKeptOver.clear();
    OtherEditionsCfgFile.clear();
    ReferenceDatum = ReferenceDatum2 = QString();
    SetupType = 0;
    FieldCount = 0;
    // The six text arrays of the field model, cleared through one loop.
    for (auto* a : {&FieldName, &FieldType, &FieldPrompt, &FieldMenu, &FieldDefault, &FieldPrint})
        a->fill(QString());
    FieldLength.fill(0);
    FieldCarry.fill(false);
    FieldIncrement.fill(false);
    FieldUnique.fill(false);
    IDLength = UnitLength = 0;
    ButtonTitle.fill(QString());
    ButtonKey.fill(QString());
    ButtonFieldCount.fill(0);
    for (auto& b : ButtonField)
        b.fill(ButtonPreset());
    UnitFieldsText.clear();
    UnitFieldCount = 0;
    UnitFields.fill(QString());
    // Only the counts go to 0; the legacy arrays keep their old values.
    LegacyDatumCount = LegacyPrismCount = LegacyLimitCount = 0;
    SQLText.clear();
    TableCount = 0;
    TableNames.fill(QString());
    std::fill(RecordPosition.begin(), RecordPosition.end(), 0);
    PrismList.clear();
    PoleCount = 0;
    UnitNameList.clear();
    PoleHeights.fill(0);
    PoleOffsets.fill(0);
    DoneFlag = GridShowing = PlotShowing = XShotShowing = false;
    GridWidth = GridHeight = GridTop = GridLeft = 0;
    FormMargin = FormHeightMargin = 0;
    PlotXField = PlotYField = QString();
    LastID = LastUnit = QString();
    LastPoleHeight = 0;
    LastPrismIndex = 0;
    WarningShown.fill(false);
    ButtonVisible.fill(false);
    StatusPanel.fill(QString());
    // All panels start visible except 6 and 7.
    StatusPanelVisible.fill(true);
    StatusPanelVisible[6] = StatusPanelVisible[7] = false;
    RecentFile.fill(QString());
    RecentVisible.fill(false);
    // Record boxes start enabled, unlike after ClearDatabaseModel.
    RecordBoxesEnabled = true;
    ConvertMenuEnabled = true;
}

namespace {
// Start values at program start.
struct StartValues {
    // Runs during static initialization. The globals defined above in this file are already
    // constructed, because they come first.
    StartValues() { ResetState(); }
} startValues;
}

} // namespace Ostrel
