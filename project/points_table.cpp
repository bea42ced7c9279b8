#include "points_table.h"

#include "busy_pointer.h"
#include "cfg_keys.h"
#include "edition.h"
#include "helpers.h"
#include "points_notice.h"
#include "prompter.h"
#include "reporting.h"
#include "screens.h"
#include "site_database.h"
#include "suspending_events.h"
#include "value_checks.h"

namespace Ostrel {

namespace {

const QString CounterIndex = QStringLiteral("RecordCounter");

Dao::Field counterField()
{
    Dao::Field f;
    f.name = CounterColumn();
    f.type = Dao::Type::Long;
    f.autoIncrement = Rules().engineNumbersRecords;
    return f;
}

Dao::Index counterIndex()
{
    Dao::Index index;
    index.name = CounterIndex;
    index.fields = {CounterColumn()};
    index.primary = index.required = index.unique = true;
    return index;
}

// The records of one object (unit and ID) are found without reading the
// whole table: its shots, its highest suffix.
const QString ObjectIndex = QStringLiteral("UnitID");

void addObjectIndex(Dao::Database& db, const QString& table)
{
    if (!db.field(table, QStringLiteral("UNIT")) || !db.field(table, QStringLiteral("ID")))
        return;
    for (const Dao::Index& index : db.indexes(table))
        if (index.name.compare(ObjectIndex, Qt::CaseInsensitive) == 0)
            return;
    Dao::Index index;
    index.name = ObjectIndex;
    index.fields = {QStringLiteral("UNIT"), QStringLiteral("ID")};
    db.createIndex(table, index);
}

} // namespace

QString CounterColumn() { return Rules().counterColumn; }

Dao::Index PointsCounterIndex() { return counterIndex(); }

namespace {

// The kind of column the program makes for field i: Double for a field of
// numbers, Text for a TEXT, MENU or UNIT field (or one of no type yet), none
// for another type.
std::optional<Dao::Type> columnTypeFor(int i)
{
    if (IsNumberField(i))
        return Dao::Type::Double;
    const QString& type = FieldType[i];
    if (type == QLatin1String("TEXT") || type == QLatin1String("MENU") || type == QLatin1String("UNIT") || type.isEmpty())
        return Dao::Type::Text;
    return std::nullopt;
}

// The first value of the column that is no number (a text, or the kind of
// any other value), or none. A column made outside the program holds what
// it was given, whatever it is declared.
std::optional<QString> notANumberIn(Dao::Database& db, const QString& table, const QString& column)
{
    const QString q = Dao::quoteName(column);
    const QVariant found =
        db.scalar(QStringLiteral("SELECT CASE typeof(%1) WHEN 'text' THEN %1 ELSE typeof(%1) END FROM %2 "
                                 "WHERE typeof(%1) NOT IN ('integer', 'real', 'null') LIMIT 1")
                      .arg(q, Dao::quoteName(table)));
    if (!found.isValid())
        return std::nullopt;
    return found.toString();
}

// The column of field i (any case), or null.
const Dao::Field* columnOf(const QVector<Dao::Field>& columns, int i)
{
    const auto column = std::find_if(columns.cbegin(), columns.cend(), [&](const Dao::Field& c) {
        return c.name.compare(FieldName[i], Qt::CaseInsensitive) == 0;
    });
    return column == columns.cend() ? nullptr : &*column;
}

std::optional<FieldsMismatch> compareNames(const QVector<Dao::Field>& columns)
{
    using Kind = FieldsMismatch::Kind;
    for (const Dao::Field& column : columns)
        if (column.name.compare(CounterColumn(), Qt::CaseInsensitive) != 0 && FieldIndexOf(column.name) == 0)
            return FieldsMismatch{Kind::ColumnWithoutField, column.name, QString()};
    for (int i = 1; i <= FieldCount; ++i)
        if (!columnOf(columns, i))
            return FieldsMismatch{Kind::FieldWithoutColumn, FieldName[i], QString()};
    return std::nullopt;
}

} // namespace

std::optional<ColumnMisfit> MisfitOf(const Dao::Field& found, Dao::Type made)
{
    using Dao::Type;
    const bool text = found.type == Type::Text || found.type == Type::Memo;
    switch (made) {
    case Type::Text: return text ? std::nullopt : std::optional(ColumnMisfit::NoText);
    case Type::Double:
        if (found.type == Type::Integer || found.type == Type::Long || found.type == Type::Boolean)
            return ColumnMisfit::ChangesNumbers;
        if (found.type == Type::Double || found.type == Type::Single)
            return std::nullopt;
        return ColumnMisfit::NoNumbers;
    case Type::Date: return text || found.type == Type::Date ? std::nullopt : std::optional(ColumnMisfit::NoDates);
    default: return std::nullopt;
    }
}

QString NumbersChange(const QString& declared)
{
    return declared == Dao::typeDeclaration(Dao::Field{QString(), Dao::Type::Boolean})
        ? QStringLiteral("would make Yes or No of")
        : QStringLiteral("would round");
}

QString ChangedNumbersWhy(const QString& column, const QString& declared)
{
    return QStringLiteral("its column %1 is declared %2 and %3 the numbers of the CFG file's field %1, which is %4")
        .arg(column, declared, NumbersChange(declared), FieldType[FieldIndexOf(column)].toUpper());
}

std::optional<FieldsMismatch> CompareWithFields(Dao::Database& db, const QString& table, ColumnKinds kinds)
{
    using Kind = FieldsMismatch::Kind;
    const QVector<Dao::Field> columns = db.fields(table);
    if (std::optional<FieldsMismatch> names = compareNames(columns))
        return names;
    // A column of whole numbers or Yes/No would change every number stored
    // in it. Over a text column a number field would store its numbers as
    // text; words in its column it would show as 0. A number column under a
    // text field refuses every text that is no number.
    for (int i = 1; i <= FieldCount; ++i) {
        const std::optional<Dao::Type> wanted = columnTypeFor(i);
        if (!wanted)
            continue;
        const Dao::Field& column = *columnOf(columns, i);
        const std::optional<ColumnMisfit> misfit = MisfitOf(column, *wanted);
        if (misfit && (misfit == ColumnMisfit::ChangesNumbers || kinds == ColumnKinds::Checked))
            return FieldsMismatch{Kind::ColumnKind, column.name, Dao::typeDeclaration(column), *misfit};
        if (kinds == ColumnKinds::Checked && wanted == Dao::Type::Double)
            if (const std::optional<QString> value = notANumberIn(db, table, column.name))
                return FieldsMismatch{Kind::NotANumber, column.name, *value};
    }
    return std::nullopt;
}

std::optional<Dao::Field> ColumnForField(int i, bool allowZeroLength)
{
    Dao::Field f;
    f.name = FieldName[i];
    const std::optional<Dao::Type> type = columnTypeFor(i);
    if (!type)
        return std::nullopt;
    if (type == Dao::Type::Double) {
        f.type = Dao::Type::Double;
        return f;
    }
    DefaultFieldLength(i);
    f.type = Dao::Type::Text;
    f.size = FieldLength[i];
    f.allowZeroLength = allowZeroLength;
    return f;
}

void CreatePointsTable(QString& name)
{
    name = name.trimmed();
    const bool exists = TableExists(name);
    if (exists && MsgBox(QStringLiteral("Overwrite existing table?"), Buttons::YesNo) != Answer::Yes) {
        name.clear();
        return;
    }
    Dao::Database& db = OpenDatabase();
    BusyPointer busy;
    QVector<Dao::Field> columns{counterField()};
    for (int i = 1; i <= FieldCount; ++i)
        if (auto c = ColumnForField(i, true))
            columns << *c;
    Dao::Transaction transaction(db);
    if (exists)
        db.deleteTable(name);
    db.createTable(name, columns);
    db.createIndex(name, counterIndex());
    addObjectIndex(db, name);
    transaction.commit();
    // The recordset goes only with the table it stood on: a failed overwrite
    // leaves both as they were.
    if (exists)
        PointsRS.reset();
}

int NextRecordNumber()
{
    const QVariant highest = OpenDatabase().scalar(
        QStringLiteral("SELECT max(%1) FROM %2").arg(Dao::quoteName(CounterColumn()), Dao::quoteName(PointsTable)));
    const qint64 next = highest.isValid() ? highest.toLongLong() + 1 : 1;
    if (next > MaxRecords)
        throw Dao::Error(QStringLiteral("The points table %1 is full: record numbers end at %2.").arg(PointsTable, QString::number(MaxRecords)));
    return int(next);
}

void NumberNewRecord(int number)
{
    if (!Rules().engineNumbersRecords)
        PointsRS->setValue(CounterColumn(), number);
}

void StorePendingRecord(const ColumnValues& values, std::optional<int> number)
{
    QString writing = CounterColumn();
    try {
        if (number)
            NumberNewRecord(*number);
        for (const auto& [column, value] : values) {
            writing = column;
            PointsRS->setValue(column, value);
        }
        writing = QStringLiteral("the record");
        PointsRS->update();
    } catch (const Dao::Error& e) {
        PointsRS->cancelUpdate();
        ThrowWritingError(writing, e);
    }
}

void AddMeasurementRecord(const ShotData& shot)
{
    if (!PointsRS)
        throw Dao::Error(QStringLiteral("No points table is open."));
    const int number = NextRecordNumber();
    // PRISM as a measured shot writes it: the pole height taken off Z.
    const std::pair<const char*, QVariant> measured[] = {
        {"PRISM", shot.PoleHeight},          {"X", Fixed(shot.X, 3)},           {"Y", Fixed(shot.Y, 3)},
        {"Z", Fixed(shot.Z, 3)},             {"VANGLE", Fixed(shot.Vangle, 4)}, {"HANGLE", Fixed(shot.Hangle, 4)},
        {"SLOPED", Fixed(shot.SlopeD, 3)},
    };
    // A table without the column does not get the value.
    ColumnValues values;
    for (const auto& [column, value] : measured)
        if (PointsRS->hasField(QLatin1String(column)))
            values.append({QLatin1String(column), value});
    PointsRS->addNew();
    StorePendingRecord(values, number);
    AnnouncePointsChange();
}

} // namespace Ostrel

namespace OstrelWindows {

using namespace Ostrel;

namespace {

// The name PointsRS was opened under, as PointsTable gave it.
QString openedTable;

// A recordset over PointsTable in record-number order, its records read. A
// table made elsewhere without the record-counter index gets it.
std::unique_ptr<Dao::Recordset> pointsRecordset()
{
    Dao::Database& db = OpenDatabase();
    try {
        addObjectIndex(db, PointsTable);
    } catch (const Dao::Error& e) {
        // Without it the look-ups of an object read the whole table: slower,
        // no less right. Another program's lock keeps the table from being read.
        if (e.inUse())
            throw;
    }
    std::unique_ptr<Dao::Recordset> rs = db.openTable(PointsTable);
    try {
        rs->setIndex(CounterIndex);
    } catch (const Dao::Error&) {
        rs.reset();
        db.createIndex(PointsTable, counterIndex());
        rs = db.openTable(PointsTable);
        rs->setIndex(CounterIndex);
    }
    rs->recordCount();
    return rs;
}

void openPointsRecordset()
{
    std::unique_ptr<Dao::Recordset> rs = pointsRecordset();
    PointsRS = std::move(rs);
    openedTable = PointsTable;
}

// The open table's recordset released, and its counters with it.
void releasePoints()
{
    screens().HideBlankFieldsLabel();
    screens().ShowTotalRecords(QStringLiteral("0"));
    PointsRS.reset();
}

void closePoints()
{
    PointsTable.clear();
    warning(Warning::Points) = true;
    RecordBoxesEnabled = false;
}

// The table named was refused: none is open.
void closeRefused()
{
    releasePoints();
    closePoints();
    screens().ShowPointsTableName(QString());
    CancelFlag = true;
    screens().StateChanged();
    AnnouncePointsTableReplaced();
}

void mismatch(const QString& message)
{
    MsgBox(message);
    closeRefused();
}

void mismatch()
{
    mismatch(QStringLiteral("Points table and CFG file do not match.  Select different Points table or create one."));
}

// The column of a TEXT or MENU field differs from the field's length.
bool needsResize(int i, const Dao::Field& column)
{
    const QString type = FieldType[i].toUpper();
    if (type != QLatin1String("TEXT") && type != QLatin1String("MENU"))
        return false;
    DefaultFieldLength(i);
    return column.size != FieldLength[i];
}

// Resizes every TEXT and MENU column whose size differs from its field's
// length.
void resizeColumns()
{
    QVector<Dao::Field> columns = SiteDB->fields(PointsTable);
    for (int i = 1; i <= FieldCount; ++i) {
        const auto column = std::find_if(columns.cbegin(), columns.cend(), [&](const Dao::Field& c) {
            return c.name.compare(FieldName[i], Qt::CaseInsensitive) == 0;
        });
        if (column != columns.cend() && needsResize(i, *column)) {
            ResizePointsField(i);
            columns = SiteDB->fields(PointsTable);
        }
    }
}

void showOpenedTable()
{
    if (PointsRS->recordCount() > 0) {
        PointsRS->moveFirst();
        PointsRS->moveLast();
    }
    RecordBoxesEnabled = true;
    warning(Warning::Points) = false;
    AnnouncePointsTableReplaced();
    screens().StateChanged();
    {
        SuspendingEvents suspended;
        if (!PointsRS->bof() && !PointsRS->eof()) {
            PointsRS->moveLast();
            screens().UpDatePointNo();
        }
        screens().ShowValues();
    }
    // Spelled as the CFG layout and the chooser spell it: a key written in
    // another spelling would rewrite the CFG file at every opening.
    WriteCfgKeys({{QStringLiteral("PointTable"), PointsTable}});
}

void resizeColumn(int i)
{
    Dao::Database& db = OpenDatabase();
    const QString table = PointsTable;
    const auto column = db.field(table, FieldName[i]);
    if (!column)
        throw Dao::Error(QStringLiteral("Field %1 is not in points table %2.").arg(FieldName[i], table));
    Dao::Field temp = *column;
    temp.name = QStringLiteral("*temp");
    temp.type = Dao::Type::Text;
    temp.size = FieldLength[i];
    temp.required = false;
    // Only the size changes: a text column keeps its zero-length permission.
    temp.allowZeroLength = column->type == Dao::Type::Text || column->type == Dao::Type::Memo ? column->allowZeroLength : true;
    const QString quoted = Dao::quoteName(column->name);
    const int tooLong = db.scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE length(%2) > ?").arg(Dao::quoteName(table), quoted),
                                  {temp.size})
                            .toInt();
    if (tooLong > 0)
        throw Dao::Error(QStringLiteral("Field %1 of points table %2 cannot be made %3 characters long (records with a "
                                        "longer text: %4). The field keeps its size.")
                             .arg(column->name, table, QString::number(temp.size), QString::number(tooLong)));
    SQLText = QStringLiteral("UPDATE %1 SET %2 = %3").arg(Dao::quoteName(table), Dao::quoteName(temp.name), quoted);
    // An indexed column cannot be dropped: its indexes go, and come back on the new column.
    QVector<Dao::Index> covering;
    for (const Dao::Index& index : db.indexes(table))
        if (index.fields.contains(column->name, Qt::CaseInsensitive))
            covering << index;
    Dao::Transaction transaction(db);
    for (const Dao::Index& index : covering)
        db.deleteIndex(table, index.name);
    db.appendField(table, temp);
    db.execute(SQLText);
    db.deleteField(table, column->name);
    db.renameField(table, temp.name, FieldName[i]);
    for (const Dao::Index& index : covering)
        db.createIndex(table, index);
    transaction.commit();
}

// A table that could not be read: the one that was open stays open, with
// its name and warnings as they were; with none open, none is.
void keepWhatWasOpen()
{
    if (PointsRS) {
        PointsTable = openedTable;
        screens().ShowPointsTableName(PointsTable);
        return;
    }
    closePoints();
    screens().StateChanged();
}

// A table whose column would change the numbers of its field: every later
// shot would be stored changed. The table that was open stays open (it was
// checked so when it opened), unless it is the one refused.
void refuseChangingNumbers(const FieldsMismatch& m)
{
    MsgBox(QStringLiteral("The points table %1 was not opened: %2.").arg(PointsTable, ChangedNumbersWhy(m.column, m.value)),
           Buttons::OK, Icon::Exclamation);
    if (!PointsRS || openedTable.trimmed().compare(PointsTable.trimmed(), Qt::CaseInsensitive) == 0)
        return closeRefused();
    keepWhatWasOpen();
    CancelFlag = true;
}

// The opening, which keeps the table that was open until the one named is
// read: a failure to read it throws with the open table as it was.
void openPointsTable()
{
    // The existence test ignores blanks around the name; so does the rest.
    PointsTable = PointsTable.trimmed();
    if (!TableExists(PointsTable)) {
        releasePoints();
        closePoints();
        screens().StateChanged();
        AnnouncePointsTableReplaced();
        if (Rules().offerMissingPointsTable
            && MsgBox(QStringLiteral("Points table not present.  Create one now?"), Buttons::YesNo) == Answer::Yes)
            screens().ChoosePointsTable();
        return;
    }
    // Kept as typed, unless SQL would not find the table by that name.
    PointsTable = SiteDB->sqlTableName(PointsTable);
    // A table that does not match is refused before any column is resized.
    if (const std::optional<FieldsMismatch> m = CompareWithFields(*SiteDB, PointsTable))
        return m->kind == FieldsMismatch::Kind::ColumnKind ? refuseChangingNumbers(*m) : mismatch();
    // Twice: a resize that failed is tried once more.
    resizeColumns();
    resizeColumns();
    std::unique_ptr<Dao::Recordset> rs;
    try {
        rs = pointsRecordset();
    } catch (const Dao::Error& e) {
        if (e.inUse())
            throw;
        return mismatch(FailureText(QStringLiteral("The points table %1 could not be opened").arg(PointsTable),
                                    e.cause()));
    }
    releasePoints();
    screens().ShowPointsTableName(PointsTable);
    PointsRS = std::move(rs);
    openedTable = PointsTable;
    showOpenedTable();
}

} // namespace

void OpenPointsTable()
{
    try {
        openPointsTable();
    } catch (const Dao::Error&) {
        keepWhatWasOpen();
        throw;
    }
}

void ResizePointsField(int i)
{
    PointsRS.reset();
    try {
        resizeColumn(i);
    } catch (const Dao::Error& e) {
        MsgBox(FailureText(QStringLiteral("The column of field %1 could not be resized").arg(FieldName[i]), e.cause()),
               Buttons::OK, Icon::Exclamation);
    }
    try {
        openPointsRecordset();
    } catch (const Dao::Error&) {
        // The opener reports a table it cannot open.
        PointsRS.reset();
    }
}

void ListPointsTables()
{
    TableCount = 0;
    if (!SiteDB)
        return;
    static const char* const passedOver[] = {"Vistrum", "MSys", "$$", "Ostrel_"};
    bool full = false;
    for (const QString& name : SiteDB->tableNames()) {
        if (name.startsWith(QLatin1String("sqlite_"), Qt::CaseInsensitive))
            continue;
        if (std::any_of(std::begin(passedOver), std::end(passedOver),
                        [&](const char* p) { return name.startsWith(QLatin1String(p)); }))
            continue;
        const auto counter = SiteDB->field(name, CounterColumn());
        if (!counter || counter->type == Dao::Type::Memo)
            continue;
        full = TableCount == MaxTables;
        if (full)
            break;
        TableNames[++TableCount] = name.toLower();
    }
    if (full)
        MsgBox(QStringLiteral("The site database holds more than %1 points tables; only the first %1 are listed.").arg(MaxTables));
}

} // namespace OstrelWindows
