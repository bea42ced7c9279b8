// Reading a CFG file of the older keyword format ("KEYWORD: value" lines).
#include "cfg_file.h"

#include "edition.h"
#include "field_names.h"
#include "helpers.h"
#include "prompter.h"
#include "state.h"
#include "textfile.h"
#include "value_checks.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace Ostrel {

namespace {

// Physical lines trimmed and joined where a line ends in "\"; empty and
// comment lines dropped.
QStringList logicalLines(const QStringList& physical)
{
    QStringList out;
    for (qsizetype i = 0; i < physical.size(); ++i) {
        QString line = physical[i].trimmed();
        while (line.endsWith(u'\\')) {
            line.chop(1);
            line += u' ';
            if (i + 1 >= physical.size())
                break;
            line += physical[++i].trimmed();
        }
        if (!line.isEmpty() && !line.startsWith(u'\''))
            out << line;
    }
    return out;
}

// Settings of the older program that this one does not use.
const QStringList unusedKeywords = {"COM1", "COM2", "COMPUTER", "SQID", "PRINTER", "VHDORXYZ", "SITE",
                                    "PRINTFIELDS", "TEXTFOR", "TEXTBACK", "SQIDFILE", "UNITFILE",
                                    "TAMISRATE"};

// The keywords of the format that are not field names.
const QStringList keywords = QStringList{"FIELD", "POINTSFILE", "OSTREL", "UNITFIELDS", "PRISMDEF", "DATUMDEF",
                                         "LIMIT"} + unusedKeywords;

QString keywordOf(const QString& logical) { return logical.section(u':', 0, 0).trimmed().toUpper(); }

QStringList words(const QString& v) { return v.split(u' ', Qt::SkipEmptyParts); }

// A finite number: "nan" and "inf", which the conversion accepts, are none.
bool number(const QString& text, double& out)
{
    bool ok = false;
    const double v = text.toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return false;
    out = v;
    return true;
}

// Past the fixed tables a declaration is left out; the reader says so once.
bool roomFor(int count, bool& overflow)
{
    if (count < MaxLegacy)
        return true;
    overflow = true;
    return false;
}

// A field as the older format declares it.
struct LegacyField {
    QString name, type, prompt, menu, defaultValue, print;
    long long length = 0;
    QString lengthText;   // the length as the file gives it
    bool carry = false, increment = false;
};

struct Reader {
    // Off: the fields alone are read, and nothing of the program's state
    // changes.
    bool settings = true;
    bool overflow = false;
    QStringList unfitNames;   // fields left out: a CFG file could not keep them
    QVector<LegacyField> fields;

    int indexOf(const QString& name) const
    {
        for (qsizetype i = 0; i < fields.size(); ++i)
            if (fields[i].name.compare(name, Qt::CaseInsensitive) == 0)
                return int(i);
        return -1;
    }

    void declareField(const QString& value)
    {
        // Compared upper-cased, as stored: "ß" is "SS" then, and no other
        // case of "ß" matches "SS".
        const QString name = value.toUpper();
        if (name.isEmpty() || indexOf(name) >= 0)
            return;
        // A field named like a section of the CFG file (BUTTON1, say) would
        // be read back as that section once the project is saved. A name
        // longer than the recording screen lays out is kept: the file has
        // it already.
        const FieldNameFault fault = NewFieldNameFault(name, {});
        if (fault != FieldNameFault::None && fault != FieldNameFault::TooLong) {
            if (!unfitNames.contains(value, Qt::CaseInsensitive))
                unfitNames << value;
            return;
        }
        if (!roomFor(int(fields.size()), overflow))
            return;
        LegacyField field;
        field.name = name;
        fields.append(field);
    }

    void prism(const QString& value)
    {
        const qsizetype blank = value.indexOf(u' ');
        if (blank < 0 || !roomFor(LegacyPrismCount, overflow))
            return;
        const int k = ++LegacyPrismCount;
        LegacyPrismName[k] = value.left(blank).trimmed().toUpper();
        LegacyPrismHeight[k] = LegacyPrismOffset[k] = 0;
        const QString rest = value.mid(blank + 1).trimmed();
        const qsizetype b2 = rest.indexOf(u' ');
        if (b2 < 0)
            return;
        number(rest.left(b2).trimmed(), LegacyPrismHeight[k]);
        number(rest.mid(b2 + 1).trimmed(), LegacyPrismOffset[k]);
    }

    void datum(const QString& value)
    {
        const QStringList w = words(value);
        double x, y, z;
        if (w.size() != 5 || !number(w[1], x) || !number(w[2], y) || !number(w[3], z))
            return;
        if (!roomFor(LegacyDatumCount, overflow))
            return;
        const int k = ++LegacyDatumCount;
        LegacyDatumName[k] = w[0];
        LegacyDatumX[k] = x;
        LegacyDatumY[k] = y;
        LegacyDatumZ[k] = z;
    }

    void limit(const QString& value)
    {
        const QStringList w = words(value.toUpper());
        if (w.isEmpty() || !roomFor(LegacyLimitCount, overflow))
            return;
        const int k = ++LegacyLimitCount;
        LegacyLimitUnit[k] = w[0];
        LegacyLimitMinX[k] = LegacyLimitMinY[k] = LegacyLimitMaxX[k] = LegacyLimitMaxY[k] = 0;
        if (w.size() == 6 && w[1] == QLatin1String("RECT")) {
            number(w[2], LegacyLimitMinX[k]);
            number(w[3], LegacyLimitMinY[k]);
            number(w[4], LegacyLimitMaxX[k]);
            number(w[5], LegacyLimitMaxY[k]);
        }
    }

    static void fieldLine(LegacyField& f, const QString& value)
    {
        const qsizetype blank = value.indexOf(u' ');
        const QString sub = (blank < 0 ? value : value.left(blank)).trimmed().toUpper();
        const QString rest = blank < 0 ? QString() : value.mid(blank + 1).trimmed();
        if (sub == QLatin1String("INPUT")) {
            f.type = rest.toUpper();
            if (f.type == QLatin1String("SQID")) {
                f.type = QStringLiteral("6");
                f.length = 11;
                f.lengthText = QStringLiteral("11");
            }
        } else if (sub == QLatin1String("DEFAULT")) {
            f.defaultValue = rest;
        } else if (sub == QLatin1String("PRINT")) {
            if (rest.left(1).toUpper() == QLatin1String("Y"))
                f.print = QStringLiteral("Y");
        } else if (sub == QLatin1String("PROMPT")) {
            // The CFG file keeps no blank at the end of the prompt cut.
            f.prompt = rest.left(60).trimmed();
        } else if (sub == QLatin1String("MENULIST")) {
            f.menu = words(rest.toUpper()).join(u',');
        } else if (sub == QLatin1String("VARLEN")) {
            double n;
            if (number(rest, n)) {
                f.length = RoundHalfEven(n);
                f.lengthText = rest;
            }
        } else if (sub == QLatin1String("CARRY")) {
            f.carry = true;
        } else if (sub == QLatin1String("INCREMENT")) {
            f.increment = true;
        }
    }

    void setting(const QString& keyword, const QString& value)
    {
        if (keyword == QLatin1String("POINTSFILE"))
            PointsTable = value.toUpper();
        else if (keyword == QLatin1String("OSTREL")) {
            const QString v = value.toUpper();
            const qsizetype blank = v.indexOf(u' ');
            // A model without a port leaves the port as it was.
            if (v != QLatin1String("NONE") && blank >= 0)
                COMPort = v.mid(blank).trimmed();
        } else if (keyword == QLatin1String("UNITFIELDS"))
            UnitFieldsText = value;
        else if (keyword == QLatin1String("PRISMDEF"))
            prism(value);
        else if (keyword == QLatin1String("DATUMDEF"))
            datum(value);
        else if (keyword == QLatin1String("LIMIT"))
            limit(value);
        else if (keyword == QLatin1String("SITE") && Rules().siteNameAndFullDatabasePath)
            SiteName = value;
    }

    void line(const QString& logical)
    {
        const qsizetype colon = logical.indexOf(u':');
        if (colon < 0)
            return;
        const QString keyword = keywordOf(logical);
        const QString value = logical.mid(colon + 1).trimmed();
        if (keyword == QLatin1String("FIELD"))
            declareField(value);
        else if (keywords.contains(keyword)) {
            if (settings)
                setting(keyword, value);
        } else if (const int f = indexOf(keyword); f >= 0)
            fieldLine(fields[f], value);
    }

    // A field whose type, prompt or menu holds a control character (a tab)
    // is left out: saved in the current format, the CFG file would hold it
    // in a value.
    QStringList leaveOutUnfitTexts()
    {
        QStringList names;
        QVector<LegacyField> kept;
        for (const LegacyField& f : fields) {
            if (HoldsControlCharacter(f.type + f.prompt + f.menu))
                names << f.name;
            else
                kept << f;
        }
        fields = kept;
        return names;
    }

    // The fields read become the field model.
    void installFields() const
    {
        FieldCount = 0;
        for (const LegacyField& d : fields) {
            const int f = ++FieldCount;
            FieldName[f] = d.name;
            FieldType[f] = d.type;
            FieldPrompt[f] = d.prompt;
            FieldMenu[f] = d.menu;
            FieldDefault[f] = d.defaultValue;
            FieldPrint[f] = d.print;
            FieldLength[f] = static_cast<int>(std::clamp<long long>(d.length, INT_MIN, INT_MAX));
            FieldCarry[f] = d.carry;
            FieldIncrement[f] = d.increment;
            FieldUnique[f] = false;
        }
    }
};

} // namespace

bool HasLegacyKeywordLine(const QStringList& lines)
{
    for (const QString& l : logicalLines(lines))
        if (l.contains(u':') && keywords.contains(keywordOf(l)))
            return true;
    return false;
}

QVector<LengthInFile> LegacyFieldLengths(const QStringList& lines)
{
    Reader reader;
    reader.settings = false;
    for (const QString& l : logicalLines(lines))
        reader.line(l);
    QVector<LengthInFile> out;
    for (const LegacyField& f : reader.fields)
        out.append({f.name, f.lengthText, f.length});
    return out;
}

void ReadLegacyCfg()
{
    LegacyPrismCount = LegacyDatumCount = LegacyLimitCount = 0;
    Reader reader;
    for (const QString& l : logicalLines(ReadLines(CFGFile)))
        reader.line(l);
    const QStringList unfitTexts = reader.leaveOutUnfitTexts();
    reader.installFields();
    for (int f = 1; f <= FieldCount; ++f) {
        if (FieldName[f] == QLatin1String("ID"))
            IDLength = FieldLength[f];
        if (FieldName[f] == QLatin1String("UNIT"))
            UnitLength = FieldLength[f];
    }
    if (reader.overflow)
        MsgBox(QStringLiteral("%1 defines more than %2 fields, prisms, datums or limits of one kind. "
                              "Only the first %2 of each are used.")
                   .arg(CFGFile, QString::number(MaxLegacy)));
    if (!reader.unfitNames.isEmpty())
        MsgBox(QStringLiteral("%1 declares fields whose names a CFG file cannot keep: %2. They are left out.")
                   .arg(CFGFile, reader.unfitNames.join(QStringLiteral(", "))));
    if (!unfitTexts.isEmpty())
        MsgBox(QStringLiteral("%1 declares fields whose type, prompt or menu holds a tab or another control character: "
                              "%2. They are left out.")
                   .arg(CFGFile, unfitTexts.join(QStringLiteral(", "))));
    MsgBox("The configuration file should be converted to Windows Ostrel format.  "
           "Use the File|Save CFG as ... menu option.");
}

} // namespace Ostrel
