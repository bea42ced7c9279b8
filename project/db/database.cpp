#include "database.h"

#include "columns.h"
#include "connection.h"
#include "schema.h"

#include "regular_file.h"

#include <QFile>
#include <QFileInfo>

namespace Dao {

using namespace detail;

namespace {

const QString EmptyFileText = QStringLiteral("the file is empty (0 bytes): it holds no database");

Error cannot(const QString& path, const char* verb, const QString& why, bool inUse = false)
{
    return Error(QStringLiteral("The site database %1 cannot be %2: %3.").arg(path, QLatin1String(verb), why), why,
                 inUse);
}

Error cannot(const QString& path, const char* verb, const Error& e)
{
    return cannot(path, verb, e.description(), e.inUse());
}

ConnectionPtr connect(const QString& path, int flags, const char* verb)
{
    auto c = std::make_shared<Connection>(path, flags);
    if (const int rc = c->openResult(); rc != SQLITE_OK)
        throw cannot(path, verb, c->db ? c->errorText(rc) : QString::fromUtf8(sqlite3_errstr(rc)), IsLock(rc));
    return c;
}

// A site database is one file: the rollback journal, and every commit
// reaches the disk before the call returns.
void configure(Connection& c)
{
    c.setUp({QStringLiteral("PRAGMA journal_mode = DELETE"), QStringLiteral("PRAGMA synchronous = FULL")});
}

// A change that is undone at once: finds a file locked by another program
// and a file or folder that cannot be written.
void tryWriting(Connection& c)
{
    qint64 version = 0;
    {
        Query q(c, QStringLiteral("PRAGMA user_version"));
        if (q.next())
            version = q.integer(0);
    }
    run(c, QStringLiteral("BEGIN IMMEDIATE"));
    try {
        run(c, QStringLiteral("PRAGMA user_version = %1").arg(version));
    } catch (const Error&) {
        run(c, QStringLiteral("ROLLBACK"));
        throw;
    }
    run(c, QStringLiteral("ROLLBACK"));
}

// An existing file opened with flags. Reading the schema is what finds a file
// that is not a database or is damaged.
ConnectionPtr connectExisting(const QString& path, int flags)
{
    // Judged before the engine opens it: it would wait on a FIFO.
    if (const std::optional<QString> kind = Ostrel::NotRegularFile(path))
        throw cannot(path, "opened", QStringLiteral("it is not a regular file but ") + *kind);
    const QFileInfo file(path);
    if (!file.isFile())
        throw cannot(path, "opened", QStringLiteral("there is no such file"));
    // The engine would take a file of no bytes (a copy that failed, as a
    // rule) for an empty database and write its tables into it.
    if (file.size() == 0)
        throw cannot(path, "opened", EmptyFileText);
    auto c = connect(path, flags, "opened");
    try {
        detail::tableNames(*c);
    } catch (const Error& e) {
        throw cannot(path, "opened", e);
    }
    return c;
}

} // namespace

Error::Error(const QString& description, const QString& cause, bool inUse)
    : std::runtime_error(description.toStdString()), text(description), why(cause), heldByOther(inUse)
{
}

QString quoteName(const QString& name)
{
    return u'"' + QString(name).replace(u'"', QLatin1String("\"\"")) + u'"';
}

void RemoveJournals(const QString& path)
{
    for (const char* suffix : {"-journal", "-wal", "-shm"})
        QFile::remove(path + QLatin1String(suffix));
}

Database::Database(std::shared_ptr<detail::Connection> connection) : conn(std::move(connection)) {}

Database::~Database() = default;

std::unique_ptr<Database> Database::create(const QString& path)
{
    if (QFileInfo::exists(path))
        throw cannot(path, "created", QStringLiteral("a file of that name exists"));
    auto c = connect(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, "created");
    try {
        configure(*c);
        // The engine writes nothing until the first change: the header is
        // written at once, since a file of no bytes is refused as no database.
        run(*c, QStringLiteral("PRAGMA user_version = 0"));
    } catch (const Error& e) {
        throw cannot(path, "created", e);
    }
    return std::unique_ptr<Database>(new Database(c));
}

std::unique_ptr<Database> Database::open(const QString& path)
{
    auto c = connectExisting(path, SQLITE_OPEN_READWRITE);
    try {
        if (sqlite3_db_readonly(c->db, "main") == 1)
            throw Error(QStringLiteral("the file is read-only"));
        configure(*c);
    } catch (const Error& e) {
        throw cannot(path, "opened", e);
    }
    try {
        tryWriting(*c);
    } catch (const Error& e) {
        if (e.inUse())
            throw cannot(path, "opened", e);
        throw cannot(path, "opened",
                     e.description() + QStringLiteral(" (it cannot be written: another program may hold it, or "
                                                      "the file or its folder is read-only)"));
    }
    return std::unique_ptr<Database>(new Database(c));
}

std::unique_ptr<Database> Database::openForReading(const QString& path)
{
    return std::unique_ptr<Database>(new Database(connectExisting(path, SQLITE_OPEN_READONLY)));
}

std::unique_ptr<Database> Database::openToInspect(const QString& path)
{
    // A read-only connection cannot roll back the journal of a cut-off change.
    auto c = connectExisting(path, SQLITE_OPEN_READWRITE);
    c->setUp({QStringLiteral("PRAGMA query_only = 1")});
    return std::unique_ptr<Database>(new Database(c));
}

QString Database::path() const { return conn->path; }

sqlite3* Database::handle() const { return conn->db; }

qint64 Database::changeCount() const { return conn->totalChanges(); }

QStringList Database::tableNames() const { return detail::tableNames(*conn); }

bool Database::tableExists(const QString& name) const
{
    const QStringList names = tableNames();
    return std::any_of(names.begin(), names.end(),
                       [&](const QString& t) { return t.compare(name, Qt::CaseInsensitive) == 0; });
}

namespace {

// A name with its ASCII letters in lower case: how SQLite compares names.
QString asciiLower(const QString& name)
{
    QString out = name;
    for (QChar& c : out)
        if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() + 32);
    return out;
}

} // namespace

QString Database::sqlTableName(const QString& name) const
{
    for (const QString& t : tableNames())
        if (t.compare(name, Qt::CaseInsensitive) == 0)
            return asciiLower(t) == asciiLower(name) ? name : t;
    return name;
}

void Database::createTable(const QString& name, const QVector<Field>& fields)
{
    if (fields.isEmpty())
        throw Error(QStringLiteral("Table %1 needs at least one field.").arg(name));
    QStringList columns;
    for (const Field& f : fields)
        columns << columnDefinition(f);
    run(*conn, QStringLiteral("CREATE TABLE %1 (%2)").arg(quoteName(name), columns.join(QStringLiteral(", "))));
}

void Database::deleteTable(const QString& name)
{
    run(*conn, QStringLiteral("DROP TABLE %1").arg(quoteName(detail::tableName(*conn, name))));
}

void Database::renameTable(const QString& from, const QString& to)
{
    run(*conn, QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(quoteName(detail::tableName(*conn, from)), quoteName(to)));
}

QVector<Field> Database::fields(const QString& table) const { return tableFields(*conn, table); }

std::optional<Field> Database::field(const QString& table, const QString& name) const
{
    const QVector<Field> all = fields(table);
    const int i = fieldIndex(all, name);
    if (i < 0)
        return std::nullopt;
    return all[i];
}

void Database::appendField(const QString& table, const Field& field)
{
    run(*conn, QStringLiteral("ALTER TABLE %1 ADD COLUMN %2")
                   .arg(quoteName(detail::tableName(*conn, table)), columnDefinition(field)));
}

void Database::deleteField(const QString& table, const QString& name)
{
    run(*conn, QStringLiteral("ALTER TABLE %1 DROP COLUMN %2").arg(quoteName(detail::tableName(*conn, table)), quoteName(name)));
}

void Database::renameField(const QString& table, const QString& from, const QString& to)
{
    run(*conn, QStringLiteral("ALTER TABLE %1 RENAME COLUMN %2 TO %3")
                   .arg(quoteName(detail::tableName(*conn, table)), quoteName(from), quoteName(to)));
}

QVector<Index> Database::indexes(const QString& table) const
{
    QVector<Index> out;
    for (const IndexInfo& info : tableIndexes(*conn, table))
        out << info.index;
    return out;
}

void Database::createIndex(const QString& table, const Index& index)
{
    Transaction t(*this);
    detail::createIndex(*conn, table, index);
    t.commit();
}

void Database::deleteIndex(const QString& table, const QString& name)
{
    Transaction t(*this);
    detail::deleteIndex(*conn, table, name);
    t.commit();
}

int Database::execute(const QString& sql, const QVariantList& params) { return run(*conn, sql, params); }

QVariant Database::scalar(const QString& sql, const QVariantList& params)
{
    Query q(*conn, sql, params);
    return q.next() ? q.value(0) : QVariant();
}

void Database::forEach(const QString& sql, const QVariantList& params, const std::function<void(const Row&)>& onRow)
{
    Query q(*conn, sql, params);
    while (q.next())
        onRow(q);
}

std::unique_ptr<Recordset> Database::openTable(const QString& table) { return openTableCursor(conn, table); }

std::unique_ptr<Recordset> Database::openQuery(const QString& sql, const QVariantList& params, RecordsetType)
{
    return openQueryCursor(conn, sql, params);
}

void Database::begin() { run(*conn, QStringLiteral("BEGIN IMMEDIATE")); }

void Database::commit()
{
    try {
        run(*conn, QStringLiteral("COMMIT"));
    } catch (const Error&) {
        conn->abandonTransaction();
        throw;
    }
}

void Database::rollback()
{
    // Some failures end the transaction inside the engine already.
    conn->abandonTransaction();
}

void Database::abandonTransaction() { conn->abandonTransaction(); }

Transaction::Transaction(Database& db) : db(db), outermost(sqlite3_get_autocommit(db.handle()) != 0)
{
    // The outermost one takes the write lock before anything is read in it.
    // A transaction that has read holds a read lock, and the engine refuses
    // its first write at once, without waiting, while another program holds
    // the write lock (neither could go on waiting for the other); begun
    // with the write lock, it waits for that program as every other write
    // does.
    db.execute(outermost ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("SAVEPOINT dao"));
}

Transaction::~Transaction()
{
    if (done || sqlite3_get_autocommit(db.handle()))
        return;
    if (outermost) {
        // A rollback needs no lock.
        db.abandonTransaction();
        return;
    }
    try {
        db.execute(QStringLiteral("ROLLBACK TO dao"));
        db.execute(QStringLiteral("RELEASE dao"));
    } catch (const Error&) {
        // The outer transaction ends it.
    }
}

Reading::Reading(Database& db) : conn(db.conn)
{
    if (!conn->db || !sqlite3_get_autocommit(conn->db))
        return;
    // A deferred transaction: the lock is taken by the first read.
    run(*conn, QStringLiteral("BEGIN"));
    began = true;
    conn->readingOnly = true;
}

Reading::~Reading()
{
    if (!began)
        return;
    conn->readingOnly = false;
    if (!conn->db || sqlite3_get_autocommit(conn->db))
        return;
    try {
        // Only lets the lock go: nothing was changed.
        run(*conn, QStringLiteral("COMMIT"));
    } catch (const Error&) {
        conn->abandonTransaction();
    }
}

void Transaction::commit()
{
    try {
        db.execute(outermost ? QStringLiteral("COMMIT") : QStringLiteral("RELEASE dao"));
    } catch (const Error&) {
        if (outermost) {
            done = true;
            db.abandonTransaction();
        }
        throw;
    }
    done = true;
}

} // namespace Dao
