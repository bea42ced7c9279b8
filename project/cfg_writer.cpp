// Writing a whole CFG file: the standard layout from the program's state,
// with the keys, lines and sections it does not write carried over from the
// file it replaces.
#include "cfg_file.h"

#include "edition.h"
#include "helpers.h"
#include "ini_section.h"
#include "state.h"
#include "textfile.h"

#include <QSet>

namespace Ostrel {

namespace {

// A section of the file being replaced.
struct Section {
    QString line;          // the header line as written
    QString header;        // its trimmed text, upper-cased, e.g. "[OSTREL]"; a field's "[" + name + "]"
    QStringList lines;     // every line under it, as written
    bool held = false;     // read into the program's state
};

struct OldFile {
    QStringList preamble;  // the lines before the first header
    QVector<Section> sections;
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

// The earlier edition names the site and gives the database's full path,
// without a folder of its own and without the two options' lines.
QStringList settingsSection(const CfgWriteOptions& options)
{
    const EditionRules& rules = Rules();
    QStringList l{QStringLiteral("[OSTREL]")};
    if (rules.siteNameAndFullDatabasePath)
        l << "Sitename=" + SiteName << "Database=" + SiteDBFile;
    else
        l << "Database=" + DBFileName << "DBPath=" + DBFolder;
    l << "PointTable=" + PointsTable << (SQIDOption ? QStringLiteral("SQID=YES") : QStringLiteral("SQID=NO"))
      << "Unitfields=" + UnitFieldsText
      << (LimitChecking ? QStringLiteral("Limitchecking=Yes") : QStringLiteral("Limitchecking=No"));
    if (rules.alertAndPrismOptionLines)
        l << (NoUpdateAlert ? QStringLiteral("UpdateAlerts=No") : QStringLiteral("UpdateAlerts=YES"))
          << (PrismPrompt ? QStringLiteral("PrismPrompt=YES") : QStringLiteral("PrismPrompt=NO"));
    l << "Instrument=" + Instrument << "COMport=" + COMPort;
    const bool station = !CurrentStation.trimmed().isEmpty();
    if (options.stationAlways || station)
        l << "StationName=" + StationNameField(CurrentStation) << "StationX=" + NumberForm(StationX)
          << "stationY=" + NumberForm(StationY) << "stationZ=" + NumberForm(StationZ);
    // The current edition's reader takes the station's name from CurrentStation.
    if (station && rules.setupAndHandheldKeys)
        l << "CurrentStation=" + CurrentStation;
    return l;
}

// The sections of a file. The reader takes the first occurrence of each
// header, and of the field sections the first 100; the others are not in
// the program's state.
OldFile sectionsOf(const QStringList& lines)
{
    OldFile out;
    QSet<QString> seen;
    int fields = 0;
    for (const QString& line : lines) {
        const QString t = line.trimmed();
        if (!t.startsWith(u'[')) {
            (out.sections.isEmpty() ? out.preamble : out.sections.last().lines) << line;
            continue;
        }
        const QString upper = t.toUpper();
        const bool field = IsFieldHeader(t);
        const bool own = upper == QLatin1String("[OSTREL]") || IsButtonHeader(upper);
        // A field's section is known by the field's name, as the reader knows it.
        const QString header = field ? u'[' + FieldNameOfHeader(t) + u']' : upper;
        // A section that is neither (a header "[OSTREL" say) is not read.
        bool held = (field || own) && !seen.contains(header);
        seen.insert(header);
        if (held && field)
            held = ++fields <= MaxFields;
        out.sections.append({line, header, {}, held});
    }
    return out;
}

// Key of a key line, upper-cased, blanks around it ignored; a null text for
// any other line.
QString keyOf(const QString& line)
{
    const qsizetype eq = line.indexOf(u'=');
    return eq < 0 ? QString() : line.left(eq).trimmed().toUpper();
}

// Keys the layout owns in a section even when it leaves them out: writing
// them from the old file would bring back a setting the program turned off.
QSet<QString> ownedKeys(const QString& header, const CfgWriteOptions& options)
{
    const QString h = header.toUpper();
    if (h == QLatin1String("[OSTREL]")) {
        QSet<QString> keys{"DATABASE", "POINTTABLE", "SQID", "UNITFIELDS", "LIMITCHECKING", "INSTRUMENT",
                           "COMPORT", "STATIONNAME", "STATIONX", "STATIONY", "STATIONZ"};
        if (Rules().siteNameAndFullDatabasePath)
            keys.insert("SITENAME");
        else
            keys.insert("DBPATH");
        if (Rules().alertAndPrismOptionLines)
            keys.unite({"UPDATEALERTS", "PRISMPROMPT"});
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

// The lines of an old section that the new one carries over: comments and
// other lines that are no key, and the keys that are carried. Blank lines are
// left to the layout.
QStringList carriedLines(const Section& old, bool written, const QSet<QString>& present)
{
    QStringList out;
    for (const QString& line : old.lines) {
        const QString key = keyOf(line);
        if (key.isNull() ? !line.trimmed().isEmpty() : carried(old.header, key, written, present))
            out << line;
    }
    return out;
}

const Section* heldSection(const OldFile& old, const QString& header)
{
    for (const Section& o : old.sections)
        if (o.held && o.header == header)
            return &o;
    return nullptr;
}

// Adds to the new sections what the old file holds beyond them: its lines
// before the first section, the keys and lines of each section that the
// layout does not write, the old button sections that the layout did not
// write, and, as they were written, the sections that are not in the
// program's state (a repeated section, fields past the limit).
QStringList carryOver(const QVector<QStringList>& written, const QStringList& oldLines,
                      const CfgWriteOptions& options)
{
    const OldFile old = sectionsOf(oldLines);
    QStringList out = old.preamble;
    QSet<QString> headers;
    for (const QStringList& sec : written) {
        const QString header = sec.first().toUpper();
        headers.insert(header);
        QSet<QString> present = ownedKeys(header, options);
        for (int i = 1; i < sec.size(); ++i)
            present.insert(keyOf(sec[i]));
        out << sec;
        if (const Section* o = heldSection(old, header))
            out << carriedLines(*o, true, present);
        out << QString();
    }
    for (const Section& o : old.sections) {
        if (!o.held)
            out << o.line << o.lines;
        else if (IsButtonHeader(o.header) && !headers.contains(o.header))
            out << o.line << carriedLines(o, false, {}) << QString();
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
    const FileLines old = options.carryOver && FileExists(source) ? ReadFileLines(source) : FileLines();
    WriteLines(path, carryOver(layoutSections(options), old.text, options), old);
}

} // namespace Ostrel
