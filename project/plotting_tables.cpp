/*
 * Makes the Context and XYZ tables from the field model in the open database. Both start with Unit
 * and ID, sized by UnitLength and IDLength. makeTable creates the table and its indexes in one
 * transaction. Context takes the CFG fields other than the shot fields. XYZ takes the coordinates,
 * an auto-increment counter and whichever raw measurement fields the model declares.
 */
#include "plotting_tables.h"

#include "db/database.h"
#include "site_database.h"
#include "state.h"

namespace Ostrel {

namespace {

using Dao::Field;
using Dao::Type;

Field column(const QString& name, Type type, int size = 0)
{
    Field f;
    f.name = name;
    f.type = type;
    // A length of 0 gets the program's usual 20; the field model keeps its 0.
    f.size = type == Type::Text ? (size > 0 ? size : 20) : 0;
    // Only text columns take an empty string; other types get no size and false here.
    f.allowZeroLength = type == Type::Text;
    return f;
}

// Unit and ID, in the lengths of the CFG fields UNIT and ID.
QVector<Field> objectColumns()
{
    return {column(QStringLiteral("Unit"), Type::Text, UnitLength), column(QStringLiteral("ID"), Type::Text, IDLength)};
}

Dao::Index index(const char* name, const char* fields)
{
    Dao::Index i;
    i.name = QString::fromLatin1(name);
    i.fields = QString::fromLatin1(fields).split(u';');
    return i;
}

void makeTable(const QString& name, const QVector<Field>& columns, const QVector<Dao::Index>& indexes)
{
    Dao::Database& db = OpenDatabase();
    Dao::Transaction transaction(db);
    db.createTable(name, columns);
    for (const Dao::Index& i : indexes)
        db.createIndex(name, i);
    // Reached only when the table and every index were created, so a failing createIndex stops
    // before the table is committed.
    transaction.commit();
}

} // namespace

void CreateContextTable()
{
    // These fields belong to XYZ, or are the Unit and ID both tables already have, so Context
    // leaves them out; the match ignores the name's case.
    static const QStringList shotFields{"UNIT", "ID", "SUFFIX", "PRISM", "X", "Y", "Z", "VANGLE", "HANGLE", "SLOPED"};
    QVector<Field> columns = objectColumns();
    for (int i = 1; i <= FieldCount; ++i) {
        if (shotFields.contains(FieldName[i].toUpper()))
            continue;
        // A field of a type other than TEXT, MENU and NUMERIC gets no column. A MENU field of
        // length 15 becomes Text(15), and one of length 0 becomes Text(20).
        const QString type = FieldType[i].toUpper();
        if (type == QLatin1String("TEXT") || type == QLatin1String("MENU"))
            columns << column(FieldName[i], Type::Text, FieldLength[i]);
        else if (type == QLatin1String("NUMERIC"))
            columns << column(FieldName[i], Type::Single);
    }
    makeTable(QStringLiteral("Context"), columns, {index("SqidIndex", "Unit;ID")});
}

void CreateXYZTable()
{
    QVector<Field> columns = objectColumns();
    columns << column(QStringLiteral("Suffix"), Type::Integer);
    for (const char* name : {"X", "Y", "Z"})
        columns << column(QString::fromLatin1(name), Type::Single);
    Field counter = column(QStringLiteral("RecordCounter"), Type::Long);
    counter.autoIncrement = true;
    columns << counter;
    // Each of these is a column only when the CFG declares it, as Single under the CFG's own name.
    static const QStringList rawFields{"PRISM", "VANGLE", "HANGLE", "SLOPED"};
    for (int i = 1; i <= FieldCount; ++i)
        if (rawFields.contains(FieldName[i].toUpper()))
            columns << column(FieldName[i], Type::Single);
    makeTable(QStringLiteral("XYZ"), columns,
              {index("SqidIndex", "unit;ID"), index("SqidSuffixIndex", "unit;ID;Suffix"),
               index("RecordCounter", "RecordCounter")});
}

} // namespace Ostrel
