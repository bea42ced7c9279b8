// Writing a whole CFG file: the standard layout from the program's state,
// with the keys it does not write carried over from the file it replaces.
#include "cfg_file.h"

#include "helpers.h"
#include "ini_section.h"
#include "state.h"
#include "textfile.h"

#include <QSet>

namespace Ostrel {

namespace {

struct Section {
    QString header;        // as written, e.g. "[OSTREL]"
    QStringList lines;     // key lines, in order
};

QStringList fieldSection(int f, const CfgWriteOptions& options)
{
    QStringList l{u'[' + FieldName[f] + u']', "Prompt=" + FieldPrompt[f],
                  "Length=" + NumberForm(FieldLength[f]), "Type=" + FieldType[f]};
    if (FieldType[f] == QLatin1String("MENU"))
        l << "Menu=" + (options.upperCaseMenus ? FieldMenu[f].toUpper() : FieldMenu[f]);
    if (FieldCarry[f])
        l << QStringLiteral("Carry=True");
    return l;
}

QStringList buttonSection(int n)
{
    QStringList l{QStringLiteral("[BUTTON%1]").arg(n), "TITLE=" + ButtonTitle[n]};
    for (int k = 1; k <= ButtonFieldCount[n]; ++k)
        l << FieldName[ButtonField[n][k].field] + u'=' + ButtonField[n][k].value;
    return l;
}

QStringList settingsSection(const CfgWriteOptions& options)
{
    QStringList l{QStringLiteral("[OSTREL]"),
                  "Database=" + DBFileName,
                  "DBPath=" + DBFolder,
                  "PointTable=" + PointsTable,
                  SQIDOption ? QStringLiteral("SQID=YES") : QStringLiteral("SQID=NO"),
                  "Unitfields=" + UnitFieldsText,
                  LimitChecking ? QStringLiteral("Limitchecking=Yes") : QStringLiteral("Limitchecking=No"),
                  NoUpdateAlert ? QStringLiteral("UpdateAlerts=No") : QStringLiteral("UpdateAlerts=YES"),
                  PrismPrompt ? QStringLiteral("PrismPrompt=YES") : QStringLiteral("PrismPrompt=NO"),
                  "Instrument=" + Instrument,
                  "COMport=" + COMPort};
    const bool station = !CurrentStation.trimmed().isEmpty();
    if (options.stationAlways || station)
        l << "StationName=" + CurrentStation << "StationX=" + NumberForm(StationX)
          << "stationY=" + NumberForm(StationY) << "stationZ=" + NumberForm(StationZ);
    // The reader takes the station's name from CurrentStation.
    if (station)
        l << "CurrentStation=" + CurrentStation;
    return l;
}

// The sections of a file: every header with the key lines under it.
QVector<Section> sectionsOf(const QStringList& lines)
{
    QVector<Section> out;
    for (const QString& line : lines) {
        const QString t = line.trimmed();
        if (t.startsWith(u'['))
            out.append({t, {}});
        else if (!out.isEmpty() && t.contains(u'='))
            out.last().lines << line;
    }
    return out;
}

QString keyOf(const QString& line) { return line.trimmed().section(u'=', 0, 0).toUpper(); }

// Keys the layout owns in a section even when it leaves them out: writing
// them from the old file would bring back a setting the program turned off.
QSet<QString> ownedKeys(const QString& header, const CfgWriteOptions& options)
{
    const QString h = header.toUpper();
    if (h == QLatin1String("[OSTREL]")) {
        QSet<QString> keys{"DATABASE", "DBPATH", "POINTTABLE", "SQID", "UNITFIELDS", "LIMITCHECKING",
                           "UPDATEALERTS", "PRISMPROMPT", "INSTRUMENT", "COMPORT", "STATIONNAME",
                           "STATIONX", "STATIONY", "STATIONZ"};
        // With station lines written, an old station name would pair with
        // coordinates that are not its own.
        if (options.stationAlways || !CurrentStation.trimmed().isEmpty())
            keys.insert("CURRENTSTATION");
        return keys;
    }
    return {"PROMPT", "LENGTH", "TYPE", "MENU", "CARRY"};
}

// Of a button section only the title and the shortcut are carried: its other
// keys are presets, which the program's state holds in full.
bool carried(const QString& header, const QString& key, bool written, const QSet<QString>& present)
{
    if (present.contains(key))
        return false;
    if (IsButtonHeader(header))
        return key == QLatin1String("SHORTCUT") || (!written && key == QLatin1String("TITLE"));
    return true;
}

// Adds to the new sections the old keys they lack, and the old button
// sections that the layout did not write.
QStringList carryOver(const QVector<QStringList>& written, const QStringList& oldLines,
                      const CfgWriteOptions& options)
{
    const QVector<Section> old = sectionsOf(oldLines);
    QStringList out;
    QSet<QString> headers;
    for (const QStringList& sec : written) {
        const QString header = sec.first().toUpper();
        headers.insert(header);
        QSet<QString> present = ownedKeys(header, options);
        for (int i = 1; i < sec.size(); ++i)
            present.insert(keyOf(sec[i]));
        out << sec;
        for (const Section& o : old) {
            if (o.header.toUpper() != header)
                continue;
            for (const QString& line : o.lines) {
                if (!carried(header, keyOf(line), true, present))
                    continue;
                present.insert(keyOf(line));
                out << line;
            }
        }
        out << QString();
    }
    for (const Section& o : old) {
        if (!IsButtonHeader(o.header) || headers.contains(o.header.toUpper()))
            continue;
        headers.insert(o.header.toUpper());
        out << o.header;
        for (const QString& line : o.lines)
            if (carried(o.header, keyOf(line), false, {}))
                out << line;
        out << QString();
    }
    return out;
}

QVector<QStringList> layoutSections(const CfgWriteOptions& options)
{
    QVector<QStringList> sections{settingsSection(options)};
    for (int n = 1; n <= MaxButtons; ++n)
        if (ButtonFieldCount[n] > 0)
            sections << buttonSection(n);
    for (int f = 1; f <= FieldCount; ++f)
        sections << fieldSection(f, options);
    return sections;
}

} // namespace

void WriteCfgFile(const QString& path, const CfgWriteOptions& options, const QString& carryFrom)
{
    const QString source = carryFrom.isEmpty() ? path : carryFrom;
    const QStringList old = FileExists(source) ? ReadLines(source) : QStringList();
    WriteLines(path, carryOver(layoutSections(options), old, options));
}

} // namespace Ostrel
