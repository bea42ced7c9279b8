/*
 * Turns the loaded legacy settings into database rows and CFG lines. StoreLegacyRows inserts the
 * legacy datums, unit limits and prisms into the site database and returns each refused row with
 * its reason. ConvertedCfgLines renders the site, instrument, station, button and field settings
 * as the sections and key=value lines of a CFG file, which WriteConvertedCfg writes.
 */
#include "cfg_conversion.h"

#include "db/database.h"
#include "edition.h"
#include "fixed_tables.h"
#include "helpers.h"
#include "site_database.h"
#include "state.h"
#include "textfile.h"

#include <QRegularExpression>

namespace Ostrel {

namespace {

// Inserts one row in a transaction of its own; the refusal, if any, is
// added to refused as "what: reason".
void storeRow(const QString& what, const QString& sql, const QVariantList& values, QStringList& refused)
{
    // Each row runs in its own transaction, so a refused row is recorded while the rows before and
    // after it still commit.
    Dao::Database& db = OpenDatabase();
    try {
        Dao::Transaction t(db);
        db.execute(sql, values);
        t.commit();
    } catch (const Dao::Error& e) {
        refused << what + QStringLiteral(": ") + e.description();
    }
}

QString yesNo(bool on, const char* yes, const char* no)
{
    return QString::fromLatin1(on ? yes : no);
}

// The legacy list of unit fields names them apart by blanks or commas.
QString unitFieldList()
{
    // The pattern is static so it is compiled once. Example: "Area Unit, Level" becomes
    // "Area,Unit,Level", and leading or doubled separators leave no empty names.
    static const QRegularExpression apart(QStringLiteral("[\\s,]+"));
    return UnitFieldsText.split(apart, Qt::SkipEmptyParts).join(u',');
}

} // namespace

QStringList StoreLegacyRows()
{
    QStringList refused;
    // The legacy arrays are used from index 1 up to their counts; table names come from SqlName
    // and the name columns from Rules, quoted.
    for (int k = 1; k <= LegacyDatumCount; ++k)
        storeRow(QStringLiteral("Datum ") + LegacyDatumName[k],
                 QStringLiteral("INSERT INTO %1 (%2, X, Y, Z) VALUES (?, ?, ?, ?)")
                     .arg(SqlName(OpenDatabase(), DatumsTable), Dao::quoteName(Rules().datumNameColumn)),
                 {LegacyDatumName[k], LegacyDatumX[k], LegacyDatumY[k], LegacyDatumZ[k]}, refused);
    for (int k = 1; k <= LegacyLimitCount; ++k)
        storeRow(QStringLiteral("Unit ") + LegacyLimitUnit[k],
                 QStringLiteral("INSERT INTO %1 (Unit, MinX, MinY, MaxX, MaxY) VALUES (?, ?, ?, ?, ?)")
                     .arg(SqlName(OpenDatabase(), UnitsTable)),
                 {LegacyLimitUnit[k], LegacyLimitMinX[k], LegacyLimitMinY[k], LegacyLimitMaxX[k], LegacyLimitMaxY[k]},
                 refused);
    for (int k = 1; k <= LegacyPrismCount; ++k)
        storeRow(QStringLiteral("Prism ") + LegacyPrismName[k],
                 QStringLiteral("INSERT INTO %1 (%2, Height, Offset) VALUES (?, ?, ?)")
                     .arg(SqlName(OpenDatabase(), PolesTable), Dao::quoteName(Rules().prismNameColumn)),
                 {LegacyPrismName[k], LegacyPrismHeight[k], LegacyPrismOffset[k]}, refused);
    return refused;
}

QStringList ConvertedCfgLines()
{
    // The [OSTREL] section: numbers go through NumberForm, and the two flags go through yesNo with
    // their own spellings of yes and no.
    QStringList lines{
        QStringLiteral("[OSTREL]"),
        QStringLiteral("Sitename=") + SiteName,
        QStringLiteral("Database=") + SiteDBFile,
        QStringLiteral("PointTable=") + PointsTable,
        QStringLiteral("SQID=") + yesNo(SQIDOption, "YES", "NO"),
        QStringLiteral("Unitfields=") + unitFieldList(),
        QStringLiteral("Limitchecking=") + yesNo(LimitChecking, "Yes", "No"),
        QStringLiteral("Instrument=") + Instrument,
        QStringLiteral("COMport=") + COMPort,
        QStringLiteral("StationName=") + StationNameField(CurrentStation),
        QStringLiteral("StationX=") + NumberForm(StationX),
        QStringLiteral("stationY=") + NumberForm(StationY),
        QStringLiteral("stationZ=") + NumberForm(StationZ),
    };
    for (int n = 1; n <= MaxButtons; ++n) {
        // Buttons without preset fields get no section.
        if (ButtonFieldCount[n] <= 0)
            continue;
        lines << QStringLiteral("[BUTTON%1]").arg(n) << QStringLiteral("TITLE=") + ButtonTitle[n];
        // Presets beyond MaxButtonPresets are not written, and a preset whose field index is out
        // of range is written with an empty name, as "=value".
        for (int k = 1; k <= std::min(ButtonFieldCount[n], MaxButtonPresets); ++k) {
            const ButtonPreset& p = ButtonField[n][k];
            const QString name = p.field >= 1 && p.field <= MaxFields ? FieldName[p.field] : QString();
            lines << name + u'=' + p.value;
        }
        // A blank line closes each button section.
        lines << QString();
    }
    for (int i = 1; i <= std::min(FieldCount, MaxFields); ++i) {
        // Each field section is preceded by a blank line; Menu is written only for MENU fields and
        // Carry only when it is set.
        lines << QString() << u'[' + FieldName[i] + u']' << QStringLiteral("Prompt=") + FieldPrompt[i]
              << QStringLiteral("Length=") + NumberForm(FieldLength[i]) << QStringLiteral("Type=") + FieldType[i];
        if (FieldType[i] == QLatin1String("MENU"))
            lines << QStringLiteral("Menu=") + FieldMenu[i];
        if (FieldCarry[i])
            lines << QStringLiteral("Carry=True");
    }
    return lines;
}

void WriteConvertedCfg(const QString& path)
{
    WriteLines(path, ConvertedCfgLines());
}

} // namespace Ostrel
