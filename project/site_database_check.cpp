#include "site_database_check.h"

#include "edition.h"
#include "fixed_tables.h"
#include "points_table.h"
#include "prompter.h"
#include "site_database.h"

#include <QFileInfo>

namespace Ostrel {

namespace {

// The fixed tables whose columns the program reads or writes.
const FixedTable* const TablesRead[] = {&PolesTable, &DatumsTable, &UnitsTable};

// The first column that the table of db stored under that name lacks to
// serve as t under the rules of an edition.
std::optional<QString> columnLacking(const Dao::Database& db, const QString& table, const FixedTable& t,
                                     const EditionRules& rules)
{
    for (const QString& column : t.used(rules))
        if (!db.field(table, column))
            return column;
    return std::nullopt;
}

// The first column that one of the fixed tables lacks for the rules of an
// edition; fixed tables that are not there are passed over.
SiteDatabaseCheck missingColumn(const Dao::Database& db, const EditionRules& rules)
{
    for (const FixedTable* t : TablesRead) {
        const std::optional<QString> table = StoredTableName(db, QString::fromLatin1(t->lookup));
        if (!table)
            continue;
        if (const std::optional<QString> column = columnLacking(db, *table, *t, rules))
            return {SiteDatabaseFault::MissingColumn, QString::fromLatin1(t->name), *column, QString()};
    }
    return {};
}

// The opener makes a lost name index again; two rows of one name would make
// it fail half way through the opening.
SiteDatabaseCheck nameHeldTwice(Dao::Database& db, const EditionRules& rules)
{
    for (const FixedTable* t : OpeningOrder) {
        const std::optional<QString> table = StoredTableName(db, QString::fromLatin1(t->lookup));
        if (!t->index || !table)
            continue;
        const QString index = QString::fromLatin1(t->index);
        const QVector<Dao::Index> indexes = db.indexes(*table);
        if (std::any_of(indexes.begin(), indexes.end(),
                        [&](const Dao::Index& i) { return i.name.compare(index, Qt::CaseInsensitive) == 0; }))
            continue;
        const QString column = Dao::quoteName(t->indexField(rules));
        // The name as its first row holds it.
        const QVariant name = db.scalar(QStringLiteral("SELECT %1, min(rowid) FROM %2 WHERE %1 IS NOT NULL GROUP BY %1 "
                                                       "COLLATE NOCASE HAVING count(*) > 1 ORDER BY 2 LIMIT 1")
                                            .arg(column, Dao::quoteName(*table)));
        if (name.isValid())
            return {SiteDatabaseFault::NameHeldTwice, QString::fromLatin1(t->name), index, name.toString()};
    }
    return {};
}

// Said of a file whose fixed tables the other edition would read.
QString editionNote(const SiteDatabaseCheck& check)
{
    if (!check.otherEdition)
        return QString();
    return OtherEdition() == Edition::V10 ? QStringLiteral(" It was made by the earlier edition of the program.")
                                          : QStringLiteral(" It was made by the current edition of the program.");
}

// The note of a whole database of the other edition, with the way on.
QString editionWayOn(const SiteDatabaseCheck& check)
{
    return check.otherEdition ? u' ' + OtherEditionsWayOn() : QString();
}

SiteDatabaseFault faultOf(ColumnMisfit misfit)
{
    switch (misfit) {
    case ColumnMisfit::NoText: return SiteDatabaseFault::NotATextColumn;
    case ColumnMisfit::NoNumbers: return SiteDatabaseFault::NotANumberColumn;
    case ColumnMisfit::ChangesNumbers: return SiteDatabaseFault::RoundingColumn;
    case ColumnMisfit::NoDates: return SiteDatabaseFault::NotADateColumn;
    }
    return SiteDatabaseFault::None;
}

SiteDatabaseFault faultOf(const FieldsMismatch& mismatch)
{
    switch (mismatch.kind) {
    case FieldsMismatch::Kind::ColumnWithoutField: return SiteDatabaseFault::NotAField;
    case FieldsMismatch::Kind::FieldWithoutColumn: return SiteDatabaseFault::FieldWithoutColumn;
    case FieldsMismatch::Kind::ColumnKind: return faultOf(mismatch.misfit);
    case FieldsMismatch::Kind::NotANumber: return SiteDatabaseFault::NotANumber;
    }
    return SiteDatabaseFault::None;
}

// The open points table would be replaced by the table: a copy that the
// opener refuses would leave the project without its points.
SiteDatabaseCheck pointsTableCheck(Dao::Database& db, const QString& table)
{
    if (!db.field(table, CounterColumn())) {
        SiteDatabaseCheck check{SiteDatabaseFault::MissingColumn, PointsTable, CounterColumn(), QString()};
        check.otherEdition = db.field(table, RulesOf(OtherEdition()).counterColumn).has_value();
        return check;
    }
    const std::optional<FieldsMismatch> mismatch = CompareWithFields(db, table, ColumnKinds::Checked);
    if (!mismatch)
        return {};
    return {faultOf(*mismatch), PointsTable, mismatch->column, mismatch->value};
}

// Another points table that the project could open later, its columns the
// CFG fields': held to the kinds of the one that replaces the open points
// table. One of other fields is another project's, which its own opening
// checks.
SiteDatabaseCheck otherPointsTableCheck(Dao::Database& db, const QString& table)
{
    const std::optional<FieldsMismatch> mismatch = CompareWithFields(db, table, ColumnKinds::Checked);
    if (!mismatch || mismatch->ofNames())
        return {};
    return {faultOf(*mismatch), table, mismatch->column, mismatch->value};
}

// The first column of t that the program reads and writes whose kind in the
// table of db would not hold what the program keeps there.
SiteDatabaseCheck columnOfOtherKind(const Dao::Database& db, const QString& table, const FixedTable& t)
{
    const QVector<Dao::Field> made = t.columns(Rules());
    for (const QString& name : t.used(Rules())) {
        const auto own = std::find_if(made.begin(), made.end(), [&](const Dao::Field& f) { return f.name == name; });
        const std::optional<Dao::Field> found = db.field(table, name);
        if (own == made.end() || !found)
            continue;
        if (const std::optional<ColumnMisfit> misfit = MisfitOf(*found, own->type))
            return {faultOf(*misfit), QString::fromLatin1(t.name), found->name, Dao::typeDeclaration(*found)};
    }
    return {};
}

const FixedTable* fixedTableNamed(const QString& name)
{
    for (const FixedTable* t : TablesRead)
        if (name == QLatin1String(t->name))
            return t;
    return nullptr;
}

bool isOpenPointsTable(const QString& table)
{
    return !PointsTable.isEmpty() && table.trimmed().compare(PointsTable.trimmed(), Qt::CaseInsensitive) == 0;
}

QString fieldTypeOf(const QString& field)
{
    return FieldType[FieldIndexOf(field)].toUpper();
}

// Why a fixed table was not imported: a column that would not hold what
// the program keeps there.
QString fixedColumnWhy(const SiteDatabaseCheck& check)
{
    const QString declared = QStringLiteral("its column %1 is declared %2").arg(check.column, check.detail);
    const QString there = QStringLiteral(" in that column of its table %1.").arg(check.table);
    switch (check.fault) {
    case SiteDatabaseFault::NotATextColumn: return declared + QStringLiteral(", but the program keeps text") + there;
    case SiteDatabaseFault::NotANumberColumn: return declared + QStringLiteral(", but the program keeps numbers") + there;
    case SiteDatabaseFault::NotADateColumn: return declared + QStringLiteral(", but the program keeps dates") + there;
    default:
        return declared + QStringLiteral(" and %1 the numbers that the program keeps").arg(NumbersChange(check.detail))
            + there;
    }
}

// Why a table was not imported.
QString importRefusalWhy(const SiteDatabaseCheck& check)
{
    static const QString mustMatch =
        QStringLiteral(", and a table that replaces the project's points table %1 must match the CFG file's fields.");
    const bool columnKind = check.fault == SiteDatabaseFault::NotANumberColumn
        || check.fault == SiteDatabaseFault::RoundingColumn || check.fault == SiteDatabaseFault::NotATextColumn
        || check.fault == SiteDatabaseFault::NotADateColumn;
    if (columnKind && fixedTableNamed(check.table))
        return fixedColumnWhy(check);
    // A points table under another name than the open one's need not match
    // the fields' names; it is refused for its column alone.
    const QString end = isOpenPointsTable(check.table) ? mustMatch.arg(check.table) : QStringLiteral(".");
    switch (check.fault) {
    case SiteDatabaseFault::NotAField:
        return QStringLiteral("its column %1 is no field of the CFG file").arg(check.column) + mustMatch.arg(check.table);
    case SiteDatabaseFault::FieldWithoutColumn:
        return QStringLiteral("it has no column %1").arg(check.column) + mustMatch.arg(check.table);
    case SiteDatabaseFault::NotANumberColumn:
        return QStringLiteral("its column %1 is no number column, but the CFG file's field %1 is %2")
                   .arg(check.column, fieldTypeOf(check.column))
            + end;
    case SiteDatabaseFault::RoundingColumn: return ChangedNumbersWhy(check.column, check.detail) + end;
    case SiteDatabaseFault::NotATextColumn:
        return QStringLiteral("its column %1 is declared %2, but the CFG file's field %1 is %3 and holds text")
                   .arg(check.column, check.detail, fieldTypeOf(check.column))
            + end;
    case SiteDatabaseFault::NotANumber:
        return QStringLiteral("its column %1 holds a value that is no number (%2), but the CFG file's field %1 is %3")
                   .arg(check.column, check.detail.simplified(), fieldTypeOf(check.column))
            + end;
    default:
        return QStringLiteral("it has no column %1, which the program reads in its table %2.")
            .arg(check.column, check.table);
    }
}

} // namespace

SiteDatabaseCheck CheckSiteDatabase(const QString& path)
{
    if (QFileInfo(path).isFile() && QFileInfo(path).size() == 0)
        return {SiteDatabaseFault::Empty, QString(), QString(), QString()};
    try {
        const std::unique_ptr<Dao::Database> db = Dao::Database::openToInspect(path);
        SiteDatabaseCheck check = missingColumn(*db, Rules());
        if (!check.passed()) {
            check.otherEdition = missingColumn(*db, RulesOf(OtherEdition())).passed();
            return check;
        }
        return nameHeldTwice(*db, Rules());
    } catch (const Dao::Error& e) {
        return {e.inUse() ? SiteDatabaseFault::InUse : SiteDatabaseFault::Unreadable, QString(), QString(), e.cause()};
    }
}

SiteDatabaseCheck CheckImportedTable(Dao::Database& db, const QString& table)
{
    for (const FixedTable* t : TablesRead) {
        if (table.trimmed().compare(QLatin1String(t->name), Qt::CaseInsensitive) != 0)
            continue;
        const std::optional<QString> column = columnLacking(db, table, *t, Rules());
        if (!column)
            return columnOfOtherKind(db, table, *t);
        SiteDatabaseCheck check{SiteDatabaseFault::MissingColumn, QString::fromLatin1(t->name), *column, QString()};
        check.otherEdition = !columnLacking(db, table, *t, RulesOf(OtherEdition()));
        return check;
    }
    if (isOpenPointsTable(table))
        return pointsTableCheck(db, table);
    if (db.field(table, CounterColumn()))
        return otherPointsTableCheck(db, table);
    return {};
}

QString SiteDatabaseRefusal(const QString& shown, const SiteDatabaseCheck& check)
{
    QString why;
    switch (check.fault) {
    case SiteDatabaseFault::None: return QString();
    case SiteDatabaseFault::Unreadable: why = QStringLiteral("the program cannot read it (%1).").arg(check.detail); break;
    case SiteDatabaseFault::Empty:
        why = QStringLiteral("the file is empty (0 bytes), as a copy that failed leaves it, and holds no database. "
                             "It was left as it is.");
        break;
    case SiteDatabaseFault::InUse:
        // Not the file's fault: it may serve once the other program lets go.
        return shown + QStringLiteral(" cannot be opened now: ") + check.detail + u'.';
    case SiteDatabaseFault::MissingColumn:
        why = QStringLiteral("its table %1 has no column %2.").arg(check.table, check.column);
        break;
    case SiteDatabaseFault::NameHeldTwice:
        why = QStringLiteral("its table %1 has lost its index %2, which cannot be made again while two rows hold the "
                             "name %3.")
                  .arg(check.table, check.column, check.detail);
        break;
    case SiteDatabaseFault::NotAField:
    case SiteDatabaseFault::FieldWithoutColumn:
    case SiteDatabaseFault::NotANumberColumn:
    case SiteDatabaseFault::RoundingColumn:
    case SiteDatabaseFault::NotATextColumn:
    case SiteDatabaseFault::NotADateColumn:
    case SiteDatabaseFault::NotANumber:
        // Faults of a table to be imported, never of a whole database.
        return QString();
    }
    return shown + QStringLiteral(" cannot be used as a site database: ") + why + editionWayOn(check);
}

QString ImportedTableRefusal(const QString& file, const QString& table, const SiteDatabaseCheck& check)
{
    if (check.passed())
        return QString();
    return QStringLiteral("The table ") + table + QStringLiteral(" of ") + file + QStringLiteral(" was not imported: ")
        + importRefusalWhy(check) + editionNote(check);
}

bool SiteDatabaseUsable(const QString& path, const QString& shown)
{
    const SiteDatabaseCheck check = CheckSiteDatabase(path);
    if (check.passed())
        return true;
    MsgBox(SiteDatabaseRefusal(shown.isEmpty() ? path : shown, check), Buttons::OK, Icon::Exclamation);
    return false;
}

} // namespace Ostrel
