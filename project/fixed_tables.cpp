/*
 * Builds each edition's column lists, unique name index and used-column lists for the site
 * database's fixed tables, and finds the name under which a given database stores each table.
 * Every column builder takes EditionRules, so one piece of code yields either edition's layout.
 * The FixedTable constants tie those builders to the names used to make a table and to find it.
 * SqlName quotes StoredName, and NameHeldByAnother builds its query on SqlName together with the
 * running edition's index column.
 */
#include "fixed_tables.h"

#include "site_database.h"

namespace Ostrel {

namespace {

using Dao::Field;
using Dao::Type;

QVector<Field> datumColumns(const EditionRules& r)
{
    // Columns come in the order name, day, optional time, then X, Y, Z. The earlier edition has an
    // empty datumTimeColumn, so its table gets five columns and the current edition's gets six.
    QVector<Field> c{{r.datumNameColumn, Type::Text, r.datumNameSize}, {r.datumDayColumn, Type::Date}};
    if (!r.datumTimeColumn.isEmpty())
        c << Field{r.datumTimeColumn, Type::Date};
    return c << Field{"X", Type::Double} << Field{"Y", Type::Double} << Field{"Z", Type::Double};
}

QVector<Field> poleColumns(const EditionRules& r)
{
    return {{r.prismNameColumn, Type::Text, r.prismNameSize}, {"Height", Type::Double}, {"Offset", Type::Double}};
}

QVector<Field> unitColumns(const EditionRules& r)
{
    // unitNameZeroLength is passed with the Unit column only; ID keeps the default of the
    // four-value form.
    QVector<Field> c{{"Unit", Type::Text, 40, r.unitNameZeroLength}, {"ID", Type::Text, 40}, {"SUFFIX", Type::Integer}};
    for (const char* name : {"MinX", "MaxX", "MinY", "MaxY", "CenterX", "CenterY", "Radius"})
        c << Field{QString::fromLatin1(name), Type::Double};
    return c;
}

// The parameter is unnamed because both editions lay out the CFG table alike.
QVector<Field> cfgColumns(const EditionRules&)
{
    return {{"Field", Type::Text, 40}, {"Value", Type::Text, 40}};
}

QStringList namesOf(const QVector<Field>& fields)
{
    QStringList names;
    for (const Field& f : fields)
        names << f.name;
    return names;
}

QStringList everyDatumColumn(const EditionRules& r) { return namesOf(datumColumns(r)); }
QStringList everyPoleColumn(const EditionRules& r) { return namesOf(poleColumns(r)); }

// The units table's alteration drops SUFFIX when the CFG has no such field.
QStringList unitColumnsKept(const EditionRules& r)
{
    QStringList names = namesOf(unitColumns(r));
    // The alteration may drop SUFFIX, so a units table that lacks it still counts as usable.
    names.removeAll(QStringLiteral("SUFFIX"));
    return names;
}

// Nothing reads or writes the settings table.
QStringList noColumn(const EditionRules&) { return {}; }

} // namespace

const FixedTable DatumsTable{"Ostrel_Datums", "Ostrel_datums", "Datums ", "DatumName",
                             [](const EditionRules& r) { return r.datumNameColumn; }, datumColumns, everyDatumColumn};
const FixedTable PolesTable{"Ostrel_Poles", "Ostrel_Poles", "Pole ", "PoleName",
                            [](const EditionRules& r) { return r.prismNameColumn; }, poleColumns, everyPoleColumn};
const FixedTable UnitsTable{"Ostrel_Units", "Ostrel_Units", "Units ", "UnitName",
                            [](const EditionRules&) { return QStringLiteral("Unit"); }, unitColumns, unitColumnsKept};
// The CFG table has no name index and a null indexField, so NameIndex and NameHeldByAnother must
// never be given it.
const FixedTable CfgTable{"Ostrel_CFG", "Ostrel_cfg", "CFG ", nullptr, nullptr, cfgColumns, noColumn};

Dao::Index NameIndex(const FixedTable& t, const EditionRules& rules)
{
    Dao::Index index;
    index.name = QString::fromLatin1(t.index);
    // The unique index covers only the edition's name column: "Pole" in the earlier edition's
    // poles table, "Name" in the current one's.
    index.fields = {t.indexField(rules)};
    index.unique = true;
    return index;
}

QString StoredName(const Dao::Database& db, const FixedTable& t)
{
    // When db lacks the table, the name as made is used, so a statement written before the table
    // exists already names it as it will be made.
    return StoredTableName(db, QString::fromLatin1(t.lookup)).value_or(QString::fromLatin1(t.name));
}

QString SqlName(const Dao::Database& db, const FixedTable& t)
{
    return Dao::quoteName(StoredName(db, t));
}

bool NameHeldByAnother(Dao::Database& db, const FixedTable& t, const QString& name, const QVariant& own)
{
    // The row being edited is excluded by value: renaming "P1" to "P1" gives name = own, and since
    // "col = 'P1' AND col IS NOT 'P1'" never holds, the count is 0. With own null, IS NOT holds
    // for every row that has a name, so every row holding name counts.
    const QString sql = QStringLiteral("SELECT count(*) FROM %1 WHERE %2 = ? AND %2 IS NOT ?")
                            .arg(SqlName(db, t), Dao::quoteName(t.indexField(Rules())));
    return db.scalar(sql, {name, own}).toInt() > 0;
}

} // namespace Ostrel
