/*
 * Checks datums before they are stored, stores and deletes them in the datums table of the open
 * database, and builds the editor grid's rows. The checkers (DatumNameRefusal, CheckDatumEntry,
 * DatumValueRefusal) are meant to run before the writers (ReplaceDatum, DeleteDatum,
 * SetDatumValue). Each writer sends SQL to the table named by SqlName and then requeries the
 * shared DatumsRS so its readers see the change. DatumGridRows reads that recordset, not the
 * database.
 */
#include "datum_rules.h"

#include "db/database.h"
#include "edition.h"
#include "fixed_tables.h"
#include "helpers.h"
#include "screen_text.h"
#include "site_database.h"
#include "state.h"
#include "value_checks.h"

namespace Ostrel {

namespace {

// The datums table as the database keeps it.
QString datums(const Dao::Database& db)
{
    return SqlName(db, DatumsTable);
}

QString nameColumn()
{
    return Dao::quoteName(Rules().datumNameColumn);
}

QString coordinateText(const QVariant& v)
{
    // A Null value gives an empty text as well as an invalid one, so an empty coordinate shows
    // blank, not as 0.000.
    return v.isValid() && !v.isNull() ? Fixed(v.toDouble(), 3) : QString();
}

QString dayText(const QVariant& v)
{
    // A day column may come back as a date or as a date-time. Either one shows as yyyy-mm-dd with
    // the time dropped; any other value falls through to ValueText.
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().toString(Qt::ISODate);
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().date().toString(Qt::ISODate);
    return ValueText(v);
}

QString datumNameTooLong()
{
    return QStringLiteral("Datum name too long. Maximum of %1 characters allowed").arg(DatumNameLength);
}

} // namespace

std::optional<QString> DatumNameRefusal(const QString& name)
{
    // A name made only of blanks counts as no name.
    if (name.trimmed().isEmpty())
        return QStringLiteral("Enter name for the datum");
    // A line break would split the CFG file's line when the datum is the
    // station, and the name in every list that shows it.
    if (std::optional<QString> refusal = ControlCharacterRefusal(QStringLiteral("A datum name"), name))
        return refusal;
    // The station's datums are stored by name in the CFG file, whose values
    // lose the blanks at their ends.
    if (name != name.trimmed())
        return QStringLiteral("A datum name cannot begin or end with a blank.");
    return std::nullopt;
}

std::optional<QString> CheckDatumEntry(const DatumEntry& e)
{
    if (std::optional<QString> refusal = DatumNameRefusal(e.name))
        return refusal;
    // Emptiness is tested before numbers, so a missing coordinate gets the record-or-enter message
    // rather than the numeric one.
    if (e.x.isEmpty() || e.y.isEmpty() || e.z.isEmpty())
        return QStringLiteral("Record new datum or manually enter coordinates before saving");
    if (!NumberIn(e.x) || !NumberIn(e.y) || !NumberIn(e.z))
        return QStringLiteral("Enter coordinates as numeric values.");
    // A pasted name can be longer than the column; the old datum must stay.
    if (e.name.size() > DatumNameLength)
        return datumNameTooLong();
    return std::nullopt;
}

bool DatumExists(const QString& name)
{
    Dao::Database& db = OpenDatabase();
    // The name is bound as a parameter, and any count above zero means a datum of that name is
    // stored.
    return db.scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE %2 = ?").arg(datums(db), nameColumn()), {name})
               .toInt()
        > 0;
}

void ReplaceDatum(const DatumEntry& e, const QDateTime& created)
{
    Dao::Database& db = OpenDatabase();
    {
        // The delete and the insert share one transaction, committed only after update succeeds.
        // The header's promise that a failure keeps the old datum rests on this.
        Dao::Transaction transaction(db);
        db.execute(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(datums(db), nameColumn()), {e.name});
        auto rs = db.openTable(StoredName(db, DatumsTable));
        rs->addNew();
        rs->setValue(Rules().datumNameColumn, e.name);
        // NumberIn is dereferenced without a test, so CheckDatumEntry must have passed for this
        // entry first.
        rs->setValue(QStringLiteral("X"), *NumberIn(e.x));
        rs->setValue(QStringLiteral("Y"), *NumberIn(e.y));
        rs->setValue(QStringLiteral("Z"), *NumberIn(e.z));
        rs->setValue(Rules().datumDayColumn, created.date());
        // An empty time column name means the edition stores no time, and only the day is written.
        if (!Rules().datumTimeColumn.isEmpty())
            rs->setValue(Rules().datumTimeColumn, created.time());
        rs->update();
        transaction.commit();
    }
    // The requery comes after the transaction's scope closes, so DatumsRS is refreshed once the
    // change has been committed.
    if (DatumsRS)
        DatumsRS->requery();
}

void DeleteDatum(const QString& name)
{
    Dao::Database& db = OpenDatabase();
    db.execute(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(datums(db), nameColumn()), {name});
    if (DatumsRS)
        DatumsRS->requery();
}

std::optional<QString> DatumValueRefusal(const QString& nameColumn, const QString& datum, const QString& column,
                                         const QString& text)
{
    // Any column other than the name column, compared without case, is treated as a coordinate. A
    // blank coordinate is accepted and stored empty.
    if (column.compare(nameColumn, Qt::CaseInsensitive) != 0) {
        if (text.trimmed().isEmpty() || NumberIn(text))
            return std::nullopt;
        return QStringLiteral("Enter numeric value for ") + column;
    }
    if (std::optional<QString> refusal = DatumNameRefusal(text))
        return refusal;
    if (text.size() > DatumNameLength)
        return datumNameTooLong();
    // This check goes last because it reads the database. datum is passed so the cell's own stored
    // datum can be told apart from another one.
    if (NameHeldByAnother(OpenDatabase(), DatumsTable, text, datum))
        return QStringLiteral("A datum named %1 already exists.").arg(text);
    return std::nullopt;
}

void SetDatumValue(const QString& nameColumn, const QString& name, const QString& column, const QString& text)
{
    // A name is stored as typed (DatumNameRefusal has checked it), a
    // coordinate as the number DatumValueRefusal read: the engine would
    // turn digits beyond any number into an infinite one.
    const bool coordinate = column.compare(nameColumn, Qt::CaseInsensitive) != 0;
    QVariant value = text;
    if (coordinate) {
        const std::optional<double> number = NumberIn(text);
        // The number is tested again here rather than trusted. For example, "abc" throws, while a
        // blank text stores a Null value.
        if (!number && !text.trimmed().isEmpty())
            throw Dao::Error(QStringLiteral("\"%1\" is not a number; field %2 holds numbers.").arg(text.trimmed(), column));
        value = number ? QVariant(*number) : QVariant();
    }
    Dao::Database& db = OpenDatabase();
    // Column names are quoted into the SQL, while the value and the datum's current name are
    // bound. A renamed datum is therefore matched by its old name.
    db.execute(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = ?")
                   .arg(datums(db), Dao::quoteName(column), Dao::quoteName(nameColumn)),
               {value, name});
    if (DatumsRS)
        DatumsRS->requery();
}

QList<DatumGridRow> DatumGridRows()
{
    QList<DatumGridRow> rows;
    if (!DatumsRS || DatumsRS->recordCount() == 0)
        return rows;
    Dao::Recordset& rs = *DatumsRS;
    // Walks DatumsRS from its first record to its end, so the rows come in the recordset's current
    // order.
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        rows.append({ValueText(rs.value(Rules().datumNameColumn)), dayText(rs.value(Rules().datumDayColumn)),
                     coordinateText(rs.value(QStringLiteral("X"))), coordinateText(rs.value(QStringLiteral("Y"))),
                     coordinateText(rs.value(QStringLiteral("Z")))});
    return rows;
}

} // namespace Ostrel
