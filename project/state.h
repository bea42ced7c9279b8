// Program-wide state of an open project.
//
// The program has one user-interface thread; every window and module procedure
// reads and writes these variables directly. Arrays keep the design's bounds and
// are used from index 1; the bounds are limits of the data model and every code
// path that fills an array checks them.
#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <memory>
#include <vector>

namespace Dao {
class Database;
class Recordset;
}

namespace Ostrel {

enum class Edition { V10, V11 };

constexpr int MaxFields = 100;
constexpr int MaxButtons = 6;
constexpr int MaxButtonPresets = 100;
constexpr int MaxPrisms = 100;
constexpr int MaxUnitFields = 100;
constexpr int MaxLegacy = 100;
constexpr int MaxTables = 500;
constexpr int MaxRecords = 100000;
// The longest text a field holds: the database's largest text column, and
// the most the field editor takes. A CFG file that gives a field a length
// outside 0 to this is refused.
constexpr int MaxFieldLength = 255;

template <typename T> using FieldArray = std::array<T, MaxFields + 1>;
template <typename T> using ButtonArray = std::array<T, MaxButtons + 1>;

// The last measurement. Held in double precision: single precision loses
// decimetres at projected coordinates.
struct ShotData {
    double X = 0, Y = 0, Z = 0;
    double SlopeD = 0;
    double Hangle = 0, Vangle = 0;
    double PoleHeight = 0, PoleOffset = 0;
    double PrismConstant = 0;
};

struct ButtonPreset {
    int field = 0;   // index into the field model
    QString value;   // preset value
};

// The warning labels of the recording screen; the screen shows what is set here.
enum class Warning { CFG, DB, Points, Pole, Ostrel, Station, Count };

extern Edition CurrentEdition;

// Open files and paths
extern QString CFGFile, CFGFileName, CFGFolder;
// The site's name (the earlier edition's CFG key Sitename).
extern QString SiteName;
// "" until a site database has been opened in this run, then "Ostrel_Poles":
// the earlier edition's prisms command needs it.
extern QString PolesTableName;
extern QString SiteDBFile, DBFileName, DBFolder;
extern QString PointsTable;
extern QString PCDBPath, PCCFGPath, PPPath;
// The folder where the handheld is mounted, which stands for its root
// (settings file key PPMOUNT); "" until the user chooses one.
extern QString PPMount;
// The other edition's CFG file that the settings file named at start-up,
// refused by this edition: the settings file that the two editions share
// goes on naming it, for that edition's next start, until a project is
// opened.
extern QString OtherEditionsCfgFile;

// Options (each is the state behind a check mark of the Options menu)
extern bool UpperCaseEntries, NoUpdateAlert, LimitChecking, SQIDOption, SpeakUnitID, PrismPrompt;

// Instrument and measurement
extern QString Instrument, COMPort, COMSettings;
extern bool VHDMode, ShotInProgress, CancelFlag;
extern ShotData Shot;
extern QString MenuResult;

// Station
extern bool StationInitialized;
extern QString CurrentStation, LastStation;
extern double StationX, StationY, StationZ;
extern QString ReferenceDatum, ReferenceDatum2;
extern int SetupType;
// A CFG file's stored station that the user chose not to take over the
// station in force (the file, both stations): opening that file again, as
// the editors do, does not ask again while both stay as they are.
extern QString StationKeptOver;

// Field model of the open CFG file, entries 1..FieldCount
extern int FieldCount;
extern FieldArray<QString> FieldName, FieldType, FieldPrompt, FieldMenu, FieldDefault, FieldPrint;
extern FieldArray<int> FieldLength;
extern FieldArray<bool> FieldCarry, FieldIncrement, FieldUnique;
extern int IDLength, UnitLength;

// Shot buttons 1..6
extern ButtonArray<QString> ButtonTitle, ButtonKey;
extern ButtonArray<int> ButtonFieldCount;
extern ButtonArray<std::array<ButtonPreset, MaxButtonPresets + 1>> ButtonField;

// Unit fields
extern QString UnitFieldsText;
extern int UnitFieldCount;
extern FieldArray<QString> UnitFields;

// Data read from a legacy CFG file
extern int LegacyDatumCount, LegacyPrismCount, LegacyLimitCount;
extern std::array<QString, MaxLegacy + 1> LegacyDatumName, LegacyPrismName, LegacyLimitUnit;
extern std::array<double, MaxLegacy + 1> LegacyDatumX, LegacyDatumY, LegacyDatumZ;
extern std::array<double, MaxLegacy + 1> LegacyPrismHeight, LegacyPrismOffset;
extern std::array<double, MaxLegacy + 1> LegacyLimitMinX, LegacyLimitMinY, LegacyLimitMaxX, LegacyLimitMaxY;

// Site database and its recordsets
extern std::unique_ptr<Dao::Database> SiteDB;
extern std::unique_ptr<Dao::Recordset> PointsRS, DatumsRS, UnitsRS, PolesRS;
extern QString SQLText;
extern bool DatabaseOpen;
extern int TableCount;
extern std::array<QString, MaxTables + 1> TableNames;
// RecNo -> 1-based position in record-number order (indexes 0..MaxRecords).
extern std::vector<int> RecordPosition;

// Prism list: the names shown in the prism box, each with its index k into
// PoleHeights/PoleOffsets (the item data) and the key of its record in the
// prisms table, which a rename keeps.
struct PrismItem {
    QString name;
    int k = 0;
    qint64 row = 0;
};
extern std::vector<PrismItem> PrismList;
extern int PoleCount;
// Unit names in the unit box, in the order of the units table's name index.
extern QStringList UnitNameList;
extern std::array<double, MaxPrisms + 1> PoleHeights, PoleOffsets;

// Screen and control state kept in the model
extern bool DoneFlag, GridShowing, PlotShowing, XShotShowing;
extern int GridWidth, GridHeight, GridTop, GridLeft;
extern int FormMargin, FormHeightMargin;
extern QString PlotXField, PlotYField;
extern QString LastID, LastUnit;
extern double LastPoleHeight;
extern int LastPrismIndex;

extern std::array<bool, static_cast<int>(Warning::Count)> WarningShown;
extern ButtonArray<bool> ButtonVisible;
extern std::array<QString, 8> StatusPanel;      // panels 1..7 of the main window
extern std::array<bool, 8> StatusPanelVisible;
extern std::array<QString, 6> RecentFile;       // recent-file entries 1..5
extern std::array<bool, 6> RecentVisible;
extern bool RecordBoxesEnabled;                 // X/Y/Z, unit, ID and prism boxes
extern bool ConvertMenuEnabled;                 // Database > Convert to the plotting layout

inline bool& warning(Warning w) { return WarningShown[static_cast<int>(w)]; }

// The index of the first field of that name (any case); 0 when there is none.
int FieldIndexOf(const QString& name);

// A field without a length gets 20 where a column is made for it; the ID
// and unit widths follow, so that IDs are not padded to nothing.
void DefaultFieldLength(int i);

// Caption of shot button n as the recording screen shows it.
QString ButtonCaption(int n);

// A points table counts as open only while it is named and its warning is hidden.
bool PointsTableOpen();

// Back to the start values of every variable (program start, and tests).
void ResetState();

// Release the site database and its recordsets and forget its names.
void ReleaseDatabase();
// The model side of closing the database on screen: released as above, the
// database panel emptied, the database, points and prism warnings shown, the
// unit and prism lists emptied and the record boxes disabled.
void ClearDatabaseModel();

} // namespace Ostrel
