/*
 * Keeps the site database's units table in step with the unit field list in UnitFields, which is
 * 1-based and counted by UnitFieldCount. CheckUnitsTable fills that list from UnitFieldsText,
 * compares it with the table's columns and calls AlterUnitsTable once the user agrees.
 * SetUnitDefaultFields changes the columns from a list chosen in the editor. Both changers release
 * UnitsRS before altering the table inside a transaction, then reopen UnitsRS. Columns holding
 * non-blank values are dropped only after a Yes.
 */
#include "units_table.h"

#include "cfg_keys.h"
#include "db/database.h"
#include "fixed_tables.h"
#include "helpers.h"
#include "points_table.h"
#include "prompter.h"
#include "state.h"
#include "suspending_events.h"

namespace OstrelWindows {

using namespace Ostrel;

namespace {

// The units table as the database keeps it.
QString unitsTable()
{
    return StoredName(*SiteDB, UnitsTable);
}

bool isGeometry(const QString& column)
{
    // Compared in upper case, so column names match in any letter case.
    static const QStringList geometry{"MINX", "MINY", "MAXX", "MAXY", "CENTERX", "CENTERY", "RADIUS"};
    return geometry.contains(column.toUpper());
}

// Columns the alteration never drops: the unit's name, last ID and suffix
// and its limits.
bool isKept(const QString& column)
{
    static const QStringList kept{"UNIT", "ID", "SUFFIX"};
    return isGeometry(column) || kept.contains(column.toUpper());
}

bool hasColumn(const QVector<Dao::Field>& columns, const QString& name)
{
    return std::any_of(columns.begin(), columns.end(),
                       [&](const Dao::Field& c) { return c.name.compare(name, Qt::CaseInsensitive) == 0; });
}

// Slot 0 of UnitFields stays empty: the pre-increment stores the first name at index 1. The count
// stops at MaxUnitFields, and a longer list triggers one message and is cut there.
void setUnitFields(const QStringList& names)
{
    UnitFieldCount = 0;
    UnitFields.fill(QString());
    for (const QString& name : names) {
        if (UnitFieldCount == MaxUnitFields) {
            MsgBox(QStringLiteral("There are more than %1 unit fields; only the first %1 are used.").arg(MaxUnitFields));
            return;
        }
        UnitFields[++UnitFieldCount] = name;
    }
}

void splitUnitFields()
{
    setUnitFields(SplitCommaList(UnitFieldsText));
}

QVector<Dao::Field> unitColumns()
{
    try {
        return SiteDB->fields(unitsTable());
    } catch (const Dao::Error&) {
        // An empty result makes differs report a difference whenever any unit field exists.
        return {};   // a failed look-up counts as missing columns
    }
}

QStringList strayColumns(const QVector<Dao::Field>& columns)
{
    QStringList stray;
    // A column is stray only if it is neither kept nor known as a CFG field, meaning FieldIndexOf
    // returns 0.
    for (const Dao::Field& c : columns)
        if (!isKept(c.name) && FieldIndexOf(c.name) == 0)
            stray << c.name;
    return stray;
}

// Returns true when any unit field lacks a column, compared without regard to case, or when any
// column is stray.
bool differs(const QVector<Dao::Field>& columns)
{
    for (int i = 1; i <= UnitFieldCount; ++i)
        if (!hasColumn(columns, UnitFields[i]))
            return true;
    return !strayColumns(columns).isEmpty();
}

// The columns that hold a value that is not blank; a column that cannot be
// read counts as holding values.
QStringList columnsHoldingValues(const QStringList& columns)
{
    QStringList holding;
    for (const QString& c : columns) {
        // Counts rows whose value is not null and not only spaces, so a column of blanks can be
        // dropped without a question.
        const QString sql = QStringLiteral("SELECT count(*) FROM %1 WHERE %2 IS NOT NULL AND trim(%2) <> ''")
                                .arg(Dao::quoteName(unitsTable()), Dao::quoteName(c));
        try {
            if (SiteDB->scalar(sql).toInt() > 0)
                holding << c;
        } catch (const Dao::Error&) {
            // A failed count is treated as values being present, so the user is still asked before
            // the column is dropped.
            holding << c;
        }
    }
    return holding;
}

const QString Mismatch = QStringLiteral("Units table does not match list of required fields in CFG file.  ");

// Dropping columns that hold every unit's defaults happens only when the
// user says so, knowingly; Return keeps them.
bool droppingValuesAgreed(const QString& why, const QString& updating, const QStringList& losing)
{
    const QString what = losing.size() == 1 ? QStringLiteral("this column with the values stored in it")
                                            : QStringLiteral("these columns with the values stored in them");
    return MsgBox(why + updating + QStringLiteral(" deletes ") + what + QStringLiteral(": ")
                      + losing.join(QStringLiteral(", ")) + QStringLiteral(".  Update now?"),
                  Buttons::YesNo, Answer::No)
        == Answer::Yes;
}

// A CFG cut off or edited by hand can lack fields whose columns hold values.
bool alterationAgreed(const QVector<Dao::Field>& columns)
{
    // With values at stake, No is the default answer. Otherwise the user is asked only while
    // events are suspended; at any other time the alteration goes ahead without a question.
    const QStringList losing = columnsHoldingValues(strayColumns(columns));
    if (!losing.isEmpty())
        return droppingValuesAgreed(Mismatch, QStringLiteral("Updating it"), losing);
    return !EventsSuspended() || MsgBox(Mismatch + QStringLiteral("Update now?"), Buttons::YesNo) == Answer::Yes;
}

void addMissingColumns()
{
    for (int i = 1; i <= UnitFieldCount; ++i) {
        // Columns are read again on each pass, so a column added earlier in the loop counts as
        // present. A name with no CFG field, or for which ColumnForField returns nothing, gets no
        // column.
        if (hasColumn(unitColumns(), UnitFields[i]))
            continue;
        if (const int j = FieldIndexOf(UnitFields[i]))
            if (auto column = ColumnForField(j, false))
                SiteDB->appendField(unitsTable(), *column);
    }
}

void rebuildUnitFields()
{
    QStringList names;
    // Every column except the limit columns becomes a unit field, in the table's order.
    for (const Dao::Field& c : unitColumns())
        if (!isGeometry(c.name))
            names << c.name;
    setUnitFields(names);
}

} // namespace

void CheckUnitsTable()
{
    // Splitting happens before the database check, so UnitFields follows the CFG even with no site
    // database open.
    splitUnitFields();
    if (!DatabaseOpen || !SiteDB)
        return;
    const QVector<Dao::Field> columns = unitColumns();
    if (differs(columns) && alterationAgreed(columns))
        AlterUnitsTable();
}

void AlterUnitsTable()
{
    if (!SiteDB)
        return;
    // Releases the open recordset before the table's columns are changed. UnitsRS is reopened at
    // the end on every path.
    UnitsRS.reset();
    bool altered = false;
    try {
        Dao::Transaction transaction(*SiteDB);
        addMissingColumns();
        for (const QString& column : strayColumns(unitColumns()))
            SiteDB->deleteField(unitsTable(), column);
        transaction.commit();
        altered = true;
    } catch (const Dao::Error& e) {
        MsgBox(QStringLiteral("The units table could not be brought in step with the CFG file: ") + e.description());
    }
    // Unit fields are rebuilt and the Unitfields key written only after a commit, for example as
    // "UNIT,ID,SUFFIX,Site".
    if (altered) {
        rebuildUnitFields();
        QStringList names;
        for (int i = 1; i <= UnitFieldCount; ++i)
            names << UnitFields[i];
        WriteCfgKeys({{QStringLiteral("Unitfields"), names.join(u',')}});
    }
    UnitsRS = SiteDB->openTable(unitsTable());
}

bool SetUnitDefaultFields(const QStringList& names)
{
    if (!SiteDB)
        return false;
    QStringList dropping;
    // The columns to drop are fixed before any change is made, so the question and the deletion
    // cover the same columns.
    for (const Dao::Field& c : unitColumns())
        if (!isKept(c.name) && !names.contains(c.name, Qt::CaseInsensitive))
            dropping << c.name;
    // A No returns false before UnitsRS is touched.
    if (const QStringList losing = columnsHoldingValues(dropping); !losing.isEmpty()
        && !droppingValuesAgreed(QStringLiteral("Unit fields changed.  "), QStringLiteral("Updating the units table"),
                                 losing))
        return false;
    UnitsRS.reset();
    bool changed = false;
    try {
        Dao::Transaction transaction(*SiteDB);
        for (const QString& name : names) {
            if (hasColumn(unitColumns(), name))
                continue;
            if (const int j = FieldIndexOf(name))
                if (auto column = ColumnForField(j, true))
                    SiteDB->appendField(unitsTable(), *column);
        }
        for (const QString& column : dropping)
            SiteDB->deleteField(unitsTable(), column);
        transaction.commit();
        changed = true;
    } catch (const Dao::Error& e) {
        MsgBox(QStringLiteral("The units table could not be changed: ") + e.description());
    }
    // On success, UnitFields becomes exactly the given names in the given order, not the table's
    // columns.
    if (changed)
        setUnitFields(names);
    UnitsRS = SiteDB->openTable(unitsTable());
    return changed;
}

} // namespace OstrelWindows
