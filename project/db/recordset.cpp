// The one recordset of the layer. Over a table it is a cursor: it holds the
// row keys (rowids) in the order of the current index and reads a row when a
// field of it is read. Over a query it holds the rows the query found.
#include "columns.h"
#include "connection.h"
#include "schema.h"

#include <QMap>
#include <algorithm>
#include <unordered_map>

namespace Dao::detail {

namespace {

Error noCurrentRecord()
{
    return Error(QStringLiteral("There is no current record."));
}

class Cursor final : public Recordset {
public:
    static std::unique_ptr<Cursor> overTable(ConnectionPtr c, const QString& table);
    static std::unique_ptr<Cursor> overQuery(ConnectionPtr c, const QString& sql, const QVariantList& params);

    QString tableName() const override { return table; }
    QStringList fieldNames() const override;
    QVector<Field> fieldDefs() const override { follow(); return fields; }

    void setIndex(const QString& indexName) override;
    QString index() const override { return indexName; }
    void seek(const QVariantList& keyValues) override;
    bool noMatch() const override { return missed; }

    bool bof() const override { follow(); return count() == 0 || (!deleted && pos < 0); }
    bool eof() const override { follow(); return count() == 0 || (!deleted && pos >= count()); }
    int recordCount() const override { follow(); return int(count()); }
    void moveFirst() override;
    void moveLast() override;
    void moveNext() override;
    void movePrevious() override;

    QVariant value(const QString& field) const override;
    bool hasField(const QString& field) const override { follow(); return fieldIndex(fields, field) >= 0; }

    void addNew() override;
    void edit() override;
    void setValue(const QString& field, const QVariant& value) override;
    QVariant valueAsStored(const QString& field, const QVariant& value) const override;
    void update() override;
    void cancelUpdate() override;
    bool editing() const override { return change != Change::None; }
    void deleteCurrent() override;
    bool currentDeleted() const override { follow(); return deleted; }
    Bookmark lastModified() const override { return lastKey; }

    Bookmark bookmark() const override;
    void setBookmark(Bookmark b) override;
    void requery() override;
    quint64 recordsFollowed() const override { follow(); return followed; }

private:
    explicit Cursor(ConnectionPtr c) : conn(std::move(c)), seenRollbacks(conn->rollbacks) {}

    // Every public operation first follows the rollbacks made since the last
    // one, and another program's commits: the cursor may hold rows and
    // values the table no longer has, and lack rows it has.
    void follow() const;
    void followOutsideChange();
    void placeAfterRollback(const std::vector<qint64>& oldKeys, qint64 anchor, qsizetype following);

    bool isTable() const { return !table.isEmpty(); }
    qsizetype count() const { return isTable() ? qsizetype(keys().size()) : qsizetype(rows.size()); }
    bool hasCurrent() const { return !deleted && pos >= 0 && pos < count(); }
    void requireCurrent() const;
    void requireTable() const;
    int fieldAt(const QString& name) const;
    int settableField(const QString& name) const;   // a field a value may be given
    void moveTo(qsizetype to);

    void readTable();
    // The row keys, read when first needed after the order changed.
    std::vector<qint64>& keys() const;
    void forgetKeys();
    void loadRows();
    QString orderBy(bool descending = false) const;
    qsizetype positionOf(qint64 key) const;
    void insertKey(qsizetype at, qint64 key);
    void placeNew(qint64 key);
    void reloadKeepingCurrent();
    const QVariantList& currentRow() const;
    void storeNew();
    void storeEdit();

    ConnectionPtr conn;
    QString table;                    // "" for a query
    QVector<Field> fields;
    QString selectRow;                // one row of the table by its key
    mutable std::vector<qint64> keyList;   // table: row keys in the current order
    mutable bool keysRead = false;
    // The other programs' commits as the file stood when the keys were read
    // (Connection::othersVersion); none when it could not be known.
    mutable std::optional<qint64> keysVersion;
    quint64 followed = 0;             // recordsFollowed()
    QString sql;                      // query: its statement, values and rows
    QVariantList params;
    QVector<bool> typed;              // query: the column has a declared type
    std::vector<QVariantList> rows;

    QString indexName;
    QStringList indexFields;
    QVector<KeyColumn> indexKeys;

    // The current record is at pos; -1 is before the first, count() after
    // the last. A deleted current record leaves pos at the record after it.
    qsizetype pos = 0;
    bool deleted = false;
    bool missed = false;

    enum class Change { None, Adding, Editing } change = Change::None;
    QMap<int, QVariant> buffer;       // field index -> value as stored
    Bookmark lastKey = 0;
    qint64 deletedKey = 0;            // the current record while deleted
    quint64 seenRollbacks;            // the connection's rollback count followed

    // The current row as last read; read again after any change on the
    // connection and after any commit of another program, so that a value
    // read, and a change decided from it, is never older than the file.
    mutable qint64 cachedKey = 0;
    mutable qint64 cachedChanges = -1;
    mutable qint64 cachedVersion = -1;
    mutable QVariantList cachedRow;
};

std::unique_ptr<Cursor> Cursor::overTable(ConnectionPtr c, const QString& name)
{
    std::unique_ptr<Cursor> r(new Cursor(std::move(c)));
    r->table = detail::tableName(*r->conn, name);
    r->readTable();
    return r;
}

std::unique_ptr<Cursor> Cursor::overQuery(ConnectionPtr c, const QString& sql, const QVariantList& params)
{
    std::unique_ptr<Cursor> r(new Cursor(std::move(c)));
    r->sql = sql;
    r->params = params;
    r->loadRows();
    return r;
}

QStringList Cursor::fieldNames() const
{
    follow();
    QStringList names;
    for (const Field& f : fields)
        names << f.name;
    return names;
}

void Cursor::requireCurrent() const
{
    if (hasCurrent())
        return;
    throw deleted ? Error(QStringLiteral("The current record has been deleted.")) : noCurrentRecord();
}

void Cursor::requireTable() const
{
    if (!isTable())
        throw Error(QStringLiteral("The records of a query cannot be changed; change its table."));
}

int Cursor::settableField(const QString& name) const
{
    const int i = fieldAt(name);
    if (fields[i].autoIncrement)
        throw Error(QStringLiteral("Field %1 is numbered by the engine and cannot be set.").arg(fields[i].name));
    return i;
}

int Cursor::fieldAt(const QString& name) const
{
    const int i = fieldIndex(fields, name);
    if (i < 0)
        throw Error(QStringLiteral("There is no field %1 in %2.")
                        .arg(name, isTable() ? QStringLiteral("table ") + table : QStringLiteral("the query")));
    return i;
}

void Cursor::readTable()
{
    fields = tableFields(*conn, table);
    QStringList columns;
    for (const Field& f : std::as_const(fields))
        columns << quoteName(f.name);
    selectRow = QStringLiteral("SELECT %1 FROM %2 WHERE rowid = ?").arg(columns.join(QStringLiteral(", ")), quoteName(table));
    cachedChanges = -1;
}

QString Cursor::orderBy(bool descending) const
{
    QStringList terms;
    for (const KeyColumn& k : indexKeys)
        terms << k.expression + (k.descending != descending ? QStringLiteral(" DESC") : QString());
    terms << (descending ? QStringLiteral("rowid DESC") : QStringLiteral("rowid"));
    return terms.join(QStringLiteral(", "));
}

std::vector<qint64>& Cursor::keys() const
{
    if (!keysRead) {
        keyList.clear();
        // Known before the keys are read (a commit in between is followed
        // later), and only where it costs no look at the file of its own.
        keysVersion = conn->inTransaction() ? conn->othersVersion() : std::nullopt;
        {
            // Counting walks the pages, not the rows: cheaper than growing the list.
            Query count(*conn, QStringLiteral("SELECT count(*) FROM %1").arg(quoteName(table)));
            keyList.reserve(count.next() ? count.integer(0) : 0);
        }
        Query q(*conn, QStringLiteral("SELECT rowid FROM %1 ORDER BY %2").arg(quoteName(table), orderBy()));
        while (q.next())
            keyList.push_back(q.integer(0));
        keysRead = true;
    }
    return keyList;
}

void Cursor::forgetKeys()
{
    keysRead = false;
    keyList.clear();
}

void Cursor::loadRows()
{
    rows.clear();
    Query q(*conn, sql, params);
    fields.clear();
    typed.clear();
    for (int i = 0; i < q.columnCount(); ++i) {
        const QString declared = q.declaredType(i);
        typed << !declared.isEmpty();
        fields << fieldFromDeclaration(q.columnName(i), declared, false, false);
    }
    while (q.next()) {
        QVariantList r = q.row();
        for (int i = 0; i < r.size(); ++i)
            if (typed[i])
                r[i] = readValue(fields[i], r[i]);
        rows.push_back(std::move(r));
    }
}

qsizetype Cursor::positionOf(qint64 key) const
{
    const std::vector<qint64>& k = keys();
    const auto it = std::find(k.begin(), k.end(), key);
    return it == k.end() ? -1 : it - k.begin();
}

void Cursor::moveTo(qsizetype to)
{
    cancelUpdate();
    deleted = false;
    pos = to;
}

void Cursor::moveFirst()
{
    follow();
    if (count() == 0)
        throw noCurrentRecord();
    moveTo(0);
}

void Cursor::moveLast()
{
    follow();
    if (count() == 0)
        throw noCurrentRecord();
    moveTo(count() - 1);
}

void Cursor::moveNext()
{
    follow();
    if (deleted)
        return moveTo(pos);
    if (eof())
        throw noCurrentRecord();
    moveTo(pos + 1);
}

void Cursor::movePrevious()
{
    follow();
    if (deleted)
        return moveTo(pos - 1);
    if (bof())
        throw noCurrentRecord();
    moveTo(pos - 1);
}

void Cursor::setIndex(const QString& name)
{
    follow();
    requireTable();
    for (const IndexInfo& info : tableIndexes(*conn, table)) {
        if (info.index.name.compare(name, Qt::CaseInsensitive) != 0)
            continue;
        cancelUpdate();
        indexName = info.index.name;
        indexFields = info.index.fields;
        indexKeys = info.keys;
        forgetKeys();
        moveTo(0);
        return;
    }
    throw Error(QStringLiteral("Table %1 has no index %2.").arg(table, name));
}

void Cursor::seek(const QVariantList& keyValues)
{
    follow();
    requireTable();
    if (indexKeys.isEmpty())
        throw Error(QStringLiteral("Seek needs a current index."));
    if (keyValues.isEmpty() || keyValues.size() > indexKeys.size())
        throw Error(QStringLiteral("A seek on index %1 takes 1 to %2 values.").arg(indexName, QString::number(indexKeys.size())));
    QStringList tests;
    for (int i = 0; i < keyValues.size(); ++i)
        tests << indexKeys[i].expression + QStringLiteral(" = ?");
    const QVariant found = [&] {
        Query q(*conn, QStringLiteral("SELECT rowid FROM %1 WHERE %2 ORDER BY %3 LIMIT 1")
                           .arg(quoteName(table), tests.join(QStringLiteral(" AND ")), orderBy()),
                keyValues);
        return q.next() ? q.value(0) : QVariant();
    }();
    missed = !found.isValid();
    if (missed)
        return moveTo(count());
    qsizetype at = positionOf(found.toLongLong());
    if (at < 0) {
        // Added by another recordset or a statement since the keys were read.
        forgetKeys();
        at = positionOf(found.toLongLong());
    }
    moveTo(at);
}

const QVariantList& Cursor::currentRow() const
{
    const qint64 key = keys()[pos];
    const qint64 changes = conn->totalChanges();
    if (cachedChanges != changes || cachedKey != key || cachedVersion != conn->fileVersion()) {
        Query q(*conn, selectRow, {key});
        if (!q.next())
            throw Error(QStringLiteral("The current record has been deleted."));
        cachedRow = q.row();
        cachedKey = key;
        cachedChanges = changes;
        // As the file stood when the row was read.
        cachedVersion = conn->versionSeen();
    }
    return cachedRow;
}

QVariant Cursor::value(const QString& name) const
{
    follow();
    const int i = fieldAt(name);
    if (change != Change::None && buffer.contains(i))
        return readValue(fields[i], buffer.value(i));
    if (change == Change::Adding)
        return QVariant();
    requireCurrent();
    if (!isTable())
        return rows[pos][i];
    return readValue(fields[i], currentRow()[i]);
}

void Cursor::addNew()
{
    follow();
    requireTable();
    cancelUpdate();
    keys();   // read before the new row, which then takes its place in them
    change = Change::Adding;
}

void Cursor::edit()
{
    follow();
    requireTable();
    requireCurrent();
    cancelUpdate();
    change = Change::Editing;
}

void Cursor::setValue(const QString& name, const QVariant& value)
{
    follow();
    if (change == Change::None)
        throw Error(QStringLiteral("A value can only be set after addNew or edit."));
    const int i = settableField(name);
    buffer[i] = storedValue(fields[i], value);
}

QVariant Cursor::valueAsStored(const QString& name, const QVariant& value) const
{
    follow();
    const int i = settableField(name);
    return readValue(fields[i], storedValue(fields[i], value));
}

void Cursor::update()
{
    follow();
    switch (change) {
    case Change::None: throw Error(QStringLiteral("There is no new or changed record to store."));
    case Change::Adding: return storeNew();
    case Change::Editing: return storeEdit();
    }
}

void Cursor::cancelUpdate()
{
    change = Change::None;
    buffer.clear();
}

void Cursor::storeNew()
{
    keys();   // read before the new row, which then takes its place in them
    QStringList columns, marks;
    QVariantList values;
    for (auto it = buffer.cbegin(); it != buffer.cend(); ++it) {
        columns << quoteName(fields[it.key()].name);
        marks << QStringLiteral("?");
        values << it.value();
    }
    const QString target = quoteName(table);
    run(*conn, columns.isEmpty() ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(target)
                                 : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                       .arg(target, columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
        values);
    lastKey = sqlite3_last_insert_rowid(conn->db);
    cancelUpdate();
    placeNew(lastKey);
}

void Cursor::storeEdit()
{
    QStringList sets;
    QVariantList values;
    bool reorder = false;
    for (auto it = buffer.cbegin(); it != buffer.cend(); ++it) {
        const QString& name = fields[it.key()].name;
        sets << quoteName(name) + QStringLiteral(" = ?");
        values << it.value();
        reorder = reorder || indexFields.contains(name, Qt::CaseInsensitive);
    }
    const qint64 key = keys()[pos];
    if (!sets.isEmpty()) {
        values << key;
        const int changed = run(*conn, QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?")
                                           .arg(quoteName(table), sets.join(QStringLiteral(", "))),
                                values);
        if (changed == 0)
            throw Error(QStringLiteral("The current record has been deleted."));
    }
    lastKey = key;
    cancelUpdate();
    if (reorder)
        reloadKeepingCurrent();
}

void Cursor::insertKey(qsizetype at, qint64 key)
{
    std::vector<qint64>& k = keys();
    k.insert(k.begin() + at, key);
    if (pos >= at)
        ++pos;
}

// A new row goes where the current order puts it: rows are nearly always
// added at the end (the next record number), which costs one look-up.
void Cursor::placeNew(qint64 key)
{
    if (indexKeys.isEmpty()) {
        const std::vector<qint64>& k = keys();
        return insertKey(std::lower_bound(k.begin(), k.end(), key) - k.begin(), key);
    }
    const QString firstKey = QStringLiteral("SELECT rowid FROM %1 ORDER BY %2 LIMIT 1");
    auto isFirst = [&](bool descending) {
        Query q(*conn, firstKey.arg(quoteName(table), orderBy(descending)));
        return q.next() && q.integer(0) == key;
    };
    if (isFirst(true))
        return insertKey(count(), key);
    if (isFirst(false))
        return insertKey(0, key);
    reloadKeepingCurrent();
}

void Cursor::reloadKeepingCurrent()
{
    const bool had = hasCurrent();
    const qint64 key = had ? keys()[pos] : 0;
    const bool atEnd = !deleted && pos >= count();
    forgetKeys();
    if (had)
        pos = positionOf(key);
    else
        pos = atEnd ? count() : std::min(pos, count());
}

void Cursor::deleteCurrent()
{
    follow();
    requireTable();
    requireCurrent();
    cancelUpdate();
    deletedKey = keys()[pos];
    run(*conn, QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(quoteName(table)), {deletedKey});
    std::vector<qint64>& k = keys();
    k.erase(k.begin() + pos);
    deleted = true;
}

Bookmark Cursor::bookmark() const
{
    follow();
    requireCurrent();
    return isTable() ? keys()[pos] : pos;
}

void Cursor::setBookmark(Bookmark b)
{
    follow();
    const qsizetype at = isTable() ? positionOf(b) : (b >= 0 && b < count() ? qsizetype(b) : -1);
    if (at < 0)
        throw Error(QStringLiteral("The bookmark is not valid."));
    moveTo(at);
}

void Cursor::requery()
{
    seenRollbacks = conn->rollbacks;
    cancelUpdate();
    if (!isTable()) {
        loadRows();
        return moveTo(0);
    }
    readTable();
    if (!indexName.isEmpty())
        return setIndex(indexName);
    forgetKeys();
    moveTo(0);
}

void Cursor::follow() const
{
    // Cursors live on the heap and are never made const: the const
    // operations may bring their own cursor up to date.
    if (seenRollbacks != conn->rollbacks) {
        const_cast<Cursor*>(this)->followOutsideChange();
        return;
    }
    // Another program's commits are followed inside a transaction (a
    // Reading among them), where looking costs nothing: the engine has
    // looked at the file as the transaction took its lock.
    if (!isTable() || !keysRead || !conn->inTransaction())
        return;
    if (const std::optional<qint64> now = conn->othersVersion(); now && now != keysVersion)
        const_cast<Cursor*>(this)->followOutsideChange();
}

// After a rollback, or another program's commit, the table is read again:
// rows added meanwhile (or undone) join the cursor (or leave it), deleted
// rows leave it (or come back), changed values are read afresh, and
// columns added or dropped meanwhile are as the table has them. The current
// record stays current where the table still has it.
void Cursor::followOutsideChange()
{
    cachedChanges = -1;
    if (!isTable()) {
        seenRollbacks = conn->rollbacks;   // a query holds the rows it found
        return;
    }
    const QVector<Field> before = fields;
    const QVector<Field> now = tableFields(*conn, table);
    const bool sameColumns = std::equal(before.begin(), before.end(), now.begin(), now.end(),
                                        [](const Field& a, const Field& b) {
                                            return a.name == b.name && a.type == b.type && a.size == b.size;
                                        });
    if (!sameColumns) {
        cancelUpdate();
        readTable();
    }
    seenRollbacks = conn->rollbacks;
    if (!keysRead)
        return;   // positions refer to keys not read yet: nothing to move
    const bool wasDeleted = deleted;
    const bool onRecord = !deleted && pos >= 0 && pos < qsizetype(keyList.size());
    const qint64 anchor = wasDeleted ? deletedKey : onRecord ? keyList[pos] : 0;
    const bool atEnd = !deleted && pos >= qsizetype(keyList.size());
    std::vector<qint64> oldKeys;
    oldKeys.swap(keyList);
    forgetKeys();
    // A deleted record's place is already that of the record after it.
    if (wasDeleted || onRecord)
        placeAfterRollback(oldKeys, anchor, wasDeleted ? pos : pos + 1);
    else
        pos = atEnd ? count() : -1;
    if (keys() != oldKeys)
        ++followed;
}

// The current record (or the deleted one), anchor, at its new place; one
// that the rollback removed counts as deleted, before the first record that
// followed it (from oldKeys[following] on) and is still there.
void Cursor::placeAfterRollback(const std::vector<qint64>& oldKeys, qint64 anchor, qsizetype following)
{
    const std::vector<qint64>& now = keys();
    std::unordered_map<qint64, qsizetype> at;
    at.reserve(now.size());
    for (qsizetype i = 0; i < qsizetype(now.size()); ++i)
        at.emplace(now[i], i);
    if (const auto it = at.find(anchor); it != at.end()) {
        pos = it->second;
        deleted = false;
        return;
    }
    if (change == Change::Editing)
        cancelUpdate();
    deleted = true;
    deletedKey = anchor;
    pos = count();
    for (qsizetype i = following; i < qsizetype(oldKeys.size()); ++i)
        if (const auto next = at.find(oldKeys[i]); next != at.end()) {
            pos = next->second;
            break;
        }
}

} // namespace

std::unique_ptr<Recordset> openTableCursor(ConnectionPtr c, const QString& table)
{
    return Cursor::overTable(std::move(c), table);
}

std::unique_ptr<Recordset> openQueryCursor(ConnectionPtr c, const QString& sql, const QVariantList& params)
{
    return Cursor::overQuery(std::move(c), sql, params);
}

} // namespace Dao::detail
