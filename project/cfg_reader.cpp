// Reading a CFG file of the current format into the program's state.
#include "cfg_file.h"

#include "cfg_keys.h"
#include "edition.h"
#include "helpers.h"
#include "ini_section.h"
#include "prompter.h"
#include "screens.h"
#include "state.h"
#include "textfile.h"
#include "units_table.h"

namespace Ostrel {

// Filled by ReadCfgSettings with the station's name and coordinates as text, exactly as stored.
StoredStation CfgStation;

namespace {

// Instrument values that are taken, compared upper-cased; any other value leaves Instrument empty,
// while a listed one keeps its written case.
const QStringList instrumentTypes = {"TOPCON", "SOKKIA", "WILD", "NONE", "SIMULATE"};
// A listed type written in any case is stored upper-cased ("menu" becomes "MENU"); any other type
// is kept as written.
const QStringList fieldTypes = {"TEXT", "NUMERIC", "MENU", "UNIT", "INSTRUMENT"};

bool isSettingsOrButtonHeader(const QString& upper)
{
    return upper == QLatin1String("[OSTREL]") || IsButtonHeader(upper);
}

// Fills slot f of the field arrays from the section under header; the field's name comes from the
// header, not from a key.
void readField(int f, const QString& header)
{
    FieldCarry[f] = FieldIncrement[f] = FieldUnique[f] = false;
    KeyTable keys = Keys({"Type", "Prompt", "Menu", "Length", "Increment", "Carry", "Unique"});
    ReadIniSection(CFGFile, header, keys);
    FieldName[f] = FieldNameOfHeader(header);
    const QString type = KeyValue(keys, "Type");
    FieldType[f] = fieldTypes.contains(type.toUpper()) ? type.toUpper() : type;
    FieldPrompt[f] = KeyValue(keys, "Prompt");
    FieldMenu[f] = KeyValue(keys, "Menu");
    // The length is only rounded to a whole number here and held to no range.
    FieldLength[f] = RoundedInt(NumberIgnoringBlanks(KeyValue(keys, "Length")));
    FieldIncrement[f] = IsYes(KeyValue(keys, "Increment"));
    FieldCarry[f] = IsYes(KeyValue(keys, "Carry"));
    FieldUnique[f] = IsYes(KeyValue(keys, "Unique"));
    // The ID and UNIT fields also copy their lengths to IDLength and UnitLength.
    if (FieldName[f] == QLatin1String("ID"))
        IDLength = FieldLength[f];
    if (FieldName[f] == QLatin1String("UNIT"))
        UnitLength = FieldLength[f];
}

// The headers of the field sections the reader takes, in file order: the
// first of each name, up to the limit.
struct FieldHeaders {
    QStringList headers;
    int repeated = 0;         // headers of a name found before
    bool overLimit = false;   // field sections past the limit
};

// A repeat of a kept name counts as repeated even past the limit. A new name past the limit only
// sets overLimit and is not remembered, so its later repeats set overLimit again instead of
// counting.
FieldHeaders fieldHeaders(const QStringList& lines)
{
    FieldHeaders out;
    QStringList names;
    for (const QString& line : lines) {
        const QString t = line.trimmed();
        if (!IsFieldHeader(t))
            continue;
        // "[Notes" and "[NOTES]" name one field as much as "[notes]" does.
        const QString name = FieldNameOfHeader(t);
        if (names.contains(name)) {
            ++out.repeated;
            continue;
        }
        if (out.headers.size() == MaxFields) {
            out.overLimit = true;
            continue;
        }
        out.headers << t;
        names << name;
    }
    return out;
}

} // namespace

QString FieldNameOfHeader(const QString& header)
{
    const QString t = header.trimmed();
    return t.mid(1, t.size() - 2).toUpper();
}

bool IsFieldHeader(const QString& line)
{
    const QString t = line.trimmed();
    // The second test rebuilds the header from its field name, so a header that would be written
    // back as the settings or a button section is no field. A line need not end in "]" to pass.
    return t.startsWith(u'[') && !isSettingsOrButtonHeader(t.toUpper())
        && !isSettingsOrButtonHeader(u'[' + FieldNameOfHeader(t) + u']');
}

bool IsCurrentFormat(const QString& path) { return IsCurrentFormat(ReadLines(path)); }

bool IsCurrentFormat(const QStringList& lines)
{
    // The marker may stand anywhere in a line, not only as its header: "x=[ostrel]" makes the file
    // current.
    for (const QString& line : lines)
        if (line.toUpper().contains(QLatin1String("[OSTREL]")))
            return true;
    return false;
}

bool CanBeCfg(const QStringList& lines)
{
    bool header = false;
    for (const QString& line : lines) {
        if (line.contains(QChar(0)))
            return false;
        // Any trimmed line starting with "[" counts as a header here, field or not.
        header = header || line.trimmed().startsWith(u'[');
    }
    return header || IsCurrentFormat(lines) || HasLegacyKeywordLine(lines);
}

void ReadCfgSettings()
{
    KeyTable keys = Keys({"Database", "PointTable", "Instrument", "COMport", "SQID", "Unitfields",
                          "Limitchecking", "PrismPrompt", "CurrentStation", "StationX", "stationY",
                          "stationZ", "Settings", "UpdateAlerts", "UpperCase", "DBPath", "PPPath",
                          "ReferenceDatum", "ReferenceDatum2", "SetupType", "Sitename", "StationName"});
    ReadIniSection(CFGFile, "[OSTREL]", keys);
    auto v = [&](const char* k) { return KeyValue(keys, k); };

    if (Rules().siteNameAndFullDatabasePath)
        SiteName = v("Sitename").trimmed();
    const DatabaseLocation database = DatabasePathOf(v("Database"), v("DBPath"));
    SiteDBFile = database.path();
    DBFileName = database.name;
    DBFolder = database.folder;
    const bool setupKeys = Rules().setupAndHandheldKeys;
    PPPath = setupKeys ? v("PPPath").trimmed() : QString();
    // This default also applies under the earlier edition, which keeps no PPPath.
    if (PPPath.isEmpty())
        PPPath = QStringLiteral("My Documents\\");
    PointsTable = v("PointTable").trimmed();

    const QString sqid = v("SQID").toLower();
    // SQID alone also accepts "y"; the other yes/no keys below take only "yes", in any case.
    SQIDOption = sqid == QLatin1String("y") || sqid == QLatin1String("yes");

    UnitFieldsText = v("Unitfields");
    OstrelWindows::CheckUnitsTable();

    LimitChecking = v("Limitchecking").toLower() == QLatin1String("yes");
    PrismPrompt = v("PrismPrompt").toLower() == QLatin1String("yes");
    UpperCaseEntries = v("UpperCase").toLower() == QLatin1String("yes");

    const QString instrument = v("Instrument");
    Instrument = instrumentTypes.contains(instrument.toUpper()) ? instrument : QString();

    // Inverted: a missing or blank UpdateAlerts turns alerts off.
    NoUpdateAlert = v("UpdateAlerts").toLower() != QLatin1String("yes");
    COMPort = v("COMport");
    COMSettings = v("Settings");
    // Warns when no listed instrument is set and either the COM port or its settings are blank.
    warning(Warning::Ostrel) = Instrument.isEmpty() && (COMPort.isEmpty() || COMSettings.isEmpty());

    // The earlier edition keeps no set-up keys and takes the station's name
    // from StationName.
    CfgStation = {setupKeys ? v("CurrentStation") : v("StationName"), v("StationX"), v("stationY"), v("stationZ")};
    // Under the earlier edition's rules the set-up values are reset rather than read: no last
    // station, no datums, setup type 0.
    LastStation = setupKeys ? CfgStation.name : QString();
    ReferenceDatum = setupKeys ? v("ReferenceDatum") : QString();
    ReferenceDatum2 = setupKeys ? v("ReferenceDatum2") : QString();
    SetupType = setupKeys ? RoundedInt(NumberIgnoringBlanks(v("SetupType"))) : 0;
    screens().StateChanged();
}

void ReadCfgFields()
{
    // Slots are numbered from 1: readField gets ++FieldCount, so afterwards FieldCount equals the
    // number of headers taken; slots above it keep their old values.
    FieldCount = 0;
    const FieldHeaders found = fieldHeaders(ReadLines(CFGFile));
    // One message per repeated header, e.g. a name given three times shows two messages.
    for (int n = 0; n < found.repeated; ++n)
        MsgBox(QStringLiteral("Duplicate field names in %1.").arg(CFGFile));
    if (found.overLimit)
        MsgBox(QStringLiteral("%1 has more than %2 fields. Only the first %2 are used.")
                   .arg(CFGFile, QString::number(MaxFields)));
    for (const QString& h : found.headers)
        readField(++FieldCount, h);
}

QVector<LengthInFile> CfgFieldLengths(const QStringList& lines)
{
    QVector<LengthInFile> out;
    // Uses the same header choice as ReadCfgFields, so the lengths line up with the fields that
    // would be read; it works on the lines given, not on CFGFile.
    for (const QString& h : fieldHeaders(lines).headers) {
        KeyTable keys = Keys({"Length"});
        ReadIniSection(lines, h, keys);
        const QString value = KeyValue(keys, "Length");
        // A repeated key reads as its values joined; its number is the first's.
        out.append({FieldNameOfHeader(h), value.section(QChar(1), 0, 0),
                    RoundHalfEven(NumberIgnoringBlanks(value))});
    }
    return out;
}

void ReadCfgButtons()
{
    // Relies on ReadCfgFields having run: the key table holds one key per field name in field
    // order, so keys[k - 1] is field k, then Title at index FieldCount and Shortcut at FieldCount
    // + 1.
    for (int n = 1; n <= MaxButtons; ++n) {
        KeyTable keys;
        for (int k = 1; k <= FieldCount; ++k)
            keys.append({FieldName[k], QString()});
        keys.append({"Title", QString()});
        keys.append({"Shortcut", QString()});
        ReadIniSection(CFGFile, QStringLiteral("[BUTTON%1]").arg(n), keys);
        ButtonFieldCount[n] = 0;
        ButtonVisible[n] = false;
        for (int k = 1; k <= FieldCount; ++k) {
            const QString value = keys[k - 1].value;
            if (value.isEmpty())
                continue;
            const int c = ++ButtonFieldCount[n];
            // Presets are kept upper-cased with the field's index, counted from 1 for each button.
            ButtonField[n][c] = {k, value.toUpper()};
        }
        // A button without presets stays hidden, and its title and shortcut are not read.
        if (ButtonFieldCount[n] == 0)
            continue;
        ButtonTitle[n] = keys[FieldCount].value;
        ButtonKey[n] = Rules().buttonShortcuts ? keys[FieldCount + 1].value : QString();
        ButtonVisible[n] = true;
    }
    screens().StateChanged();
}

} // namespace Ostrel
