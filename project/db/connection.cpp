#include "connection.h"

#include "columns.h"

#include <QDateTime>

namespace Dao::detail {

namespace {

constexpr int CacheLimit = 64;

// How long a statement waits for another program's lock before it fails:
// long enough for a viewer's or a backup's short read, short enough that a
// command refused by a long one is told without the program seeming to hang.
constexpr int BusyTimeoutMs = 3000;

void bind(sqlite3_stmt* stmt, int i, const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::UnknownType:
    case QMetaType::Nullptr:
        sqlite3_bind_null(stmt, i);
        return;
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        sqlite3_bind_int64(stmt, i, v.toLongLong());
        return;
    case QMetaType::Double:
    case QMetaType::Float:
        sqlite3_bind_double(stmt, i, v.toDouble());
        return;
    case QMetaType::QByteArray: {
        const QByteArray b = v.toByteArray();
        sqlite3_bind_blob(stmt, i, b.constData(), int(b.size()), SQLITE_TRANSIENT);
        return;
    }
    case QMetaType::QDateTime:
        bind(stmt, i, v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
        return;
    case QMetaType::QTime:
        bind(stmt, i, v.toTime().toString(QStringLiteral("HH:mm:ss")));
        return;
    default: {
        const QByteArray u = v.toString().toUtf8();
        sqlite3_bind_text(stmt, i, u.constData(), int(u.size()), SQLITE_TRANSIENT);
    }
    }
}

} // namespace

Connection::Connection(const QString& path, int flags) : path(path), flags(flags)
{
    open();
}

Connection::~Connection()
{
    for (sqlite3_stmt* s : std::as_const(cache))
        sqlite3_finalize(s);
    sqlite3_close_v2(db);
}

void Connection::open()
{
    // A connection serves the one user-interface thread: no locking per call.
    opened = sqlite3_open_v2(path.toUtf8().constData(), &db, flags | SQLITE_OPEN_NOMUTEX, nullptr);
    if (!db)
        return;
    // Called for every rollback of a whole transaction, also one the engine
    // makes after a failure; a rollback to a savepoint is counted by Query.
    sqlite3_rollback_hook(db, [](void* c) { ++static_cast<Connection*>(c)->rollbacks; }, this);
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, BusyTimeoutMs);
}

void Connection::setUp(const QStringList& statements)
{
    settings = statements;
    for (const QString& sql : statements)
        run(*this, sql);
}

void Connection::abandonTransaction()
{
    if (!db || sqlite3_get_autocommit(db))
        return;
    try {
        run(*this, QStringLiteral("ROLLBACK"));
    } catch (const Error&) {
        // Closing the handle ends the transaction below.
    }
    if (!sqlite3_get_autocommit(db))
        reopen();
}

void Connection::reopen()
{
    for (auto it = cache.cbegin(); it != cache.cend(); ++it) {
        if (checkedOut.contains(*it))
            orphans.insert(*it);
        else
            sqlite3_finalize(*it);
    }
    cache.clear();
    checkedOut.clear();
    if (db)
        changesBefore += sqlite3_total_changes64(db);
    // The engine rolls back what the closed handle left; a statement still
    // held keeps the old handle alive until it is given back.
    sqlite3_close_v2(db);
    db = nullptr;
    othersKnown.reset();
    open();
    ++rollbacks;
    // The new handle is outside any transaction, so no Reading holds it;
    // its settings must be made.
    readingOnly = false;
    if (opened != SQLITE_OK)
        return;   // every later statement fails with the engine's reason
    try {
        for (const QString& sql : std::as_const(settings))
            run(*this, sql);
    } catch (const Error&) {
        // The statements that need them fail on their own.
    }
}

qint64 Connection::totalChanges() const
{
    return changesBefore + (db ? sqlite3_total_changes64(db) : 0);
}

bool Connection::holdsReadLock() const
{
    return db && sqlite3_txn_state(db, "main") != SQLITE_TXN_NONE;
}

qint64 Connection::versionSeen() const
{
    // The engine's count of the changes it found in the file whenever it
    // took its lock, and of its own commits.
    unsigned int version = 0;
    if (!db || sqlite3_file_control(db, "main", SQLITE_FCNTL_DATA_VERSION, &version) != SQLITE_OK)
        return -1;
    return version;
}

qint64 Connection::fileVersion()
{
    // The lock keeps every other program's commit out until it is let go.
    if (holdsReadLock())
        return versionSeen();
    // The cheapest read: the engine takes its lock and looks at the file.
    Query(*this, QStringLiteral("PRAGMA data_version")).run();
    return versionSeen();
}

bool Connection::inTransaction() const
{
    return db && !sqlite3_get_autocommit(db);
}

std::optional<qint64> Connection::othersVersion()
{
    if (!db)
        return std::nullopt;
    // Under its lock the connection reads the file as the lock found it, and
    // the number changes only with another program's change found then or
    // with a commit of its own: both change the version seen. The
    // recordsets ask at each operation; a statement runs only after such a
    // change.
    if (othersKnown && othersKnown->seen == versionSeen() && holdsReadLock())
        return othersKnown->version;
    // Holding its lock the connection waits for no one; otherwise it does
    // not wait for a program that holds the file.
    struct NoWaiting {
        explicit NoWaiting(sqlite3* db) : db(db) { sqlite3_busy_timeout(db, 0); }
        ~NoWaiting() { sqlite3_busy_timeout(db, BusyTimeoutMs); }
        sqlite3* db;
    };
    std::optional<NoWaiting> noWaiting;
    if (!holdsReadLock())
        noWaiting.emplace(db);
    try {
        Query q(*this, QStringLiteral("PRAGMA data_version"));
        if (q.next()) {
            const qint64 version = q.integer(0);
            if (const qint64 seen = versionSeen(); seen >= 0)
                othersKnown = OthersKnown{seen, version};
            return version;
        }
    } catch (const Error&) {
        // Not known now: looked at again at the next operation.
    }
    return std::nullopt;
}

sqlite3_stmt* Connection::checkOut(const QString& sql)
{
    if (sqlite3_stmt* s = cache.value(sql)) {
        if (checkedOut.contains(s))
            return nullptr;
        checkedOut.insert(s);
        return s;
    }
    if (cache.size() >= CacheLimit) {
        for (auto it = cache.begin(); it != cache.end();) {
            if (checkedOut.contains(*it)) {
                ++it;
                continue;
            }
            sqlite3_finalize(*it);
            it = cache.erase(it);
        }
    }
    sqlite3_stmt* s = nullptr;
    const QByteArray u = sql.toUtf8();
    const char* tail = nullptr;
    const int rc = sqlite3_prepare_v3(db, u.constData(), int(u.size()), SQLITE_PREPARE_PERSISTENT, &s, &tail);
    if (rc != SQLITE_OK)
        fail(rc);
    if (!s)
        throw Error(QStringLiteral("The statement is empty."));
    if (tail && !QByteArray(tail).trimmed().isEmpty()) {
        sqlite3_finalize(s);
        throw Error(QStringLiteral("Only one statement can be run at a time."));
    }
    cache.insert(sql, s);
    checkedOut.insert(s);
    return s;
}

void Connection::checkIn(sqlite3_stmt* stmt)
{
    if (orphans.remove(stmt)) {
        sqlite3_finalize(stmt);
        return;
    }
    checkedOut.remove(stmt);
}

bool IsLock(int rc)
{
    // SQLITE_LOCKED is a conflict inside the connection itself, not another program.
    return (rc & 0xff) == SQLITE_BUSY;
}

QString Connection::errorText(int rc) const
{
    const QString text = QString::fromUtf8(sqlite3_errmsg(db));
    const int code = sqlite3_extended_errcode(db);
    if (IsLock(rc))
        return QStringLiteral("the site database is in use by another program; try again when that program has "
                              "finished with it (%1)")
            .arg(text.isEmpty() ? QString::fromUtf8(sqlite3_errstr(rc)) : text);
    if ((rc & 0xff) == SQLITE_FULL)
        return QStringLiteral("the disk of the site database is full (%1)")
            .arg(text.isEmpty() ? QString::fromUtf8(sqlite3_errstr(rc)) : text);
    if (code == SQLITE_CONSTRAINT_CHECK)
        return constraintText(text);
    if (code == SQLITE_CONSTRAINT_UNIQUE || code == SQLITE_CONSTRAINT_PRIMARYKEY)
        return QStringLiteral("The change would give two records the same value in a unique index (%1).").arg(text);
    if (code == SQLITE_CONSTRAINT_NOTNULL)
        return QStringLiteral("A required field was given no value (%1).").arg(text);
    if (text.isEmpty() || text == QLatin1String("not an error"))
        return QString::fromUtf8(sqlite3_errstr(rc));
    return text;
}

void Connection::fail(int rc) const
{
    throw Error(errorText(rc), QString(), IsLock(rc));
}

Query::Query(Connection& c, const QString& sql, const QVariantList& params)
    : conn(c), rollsBack(QStringView(sql).trimmed().startsWith(QLatin1String("ROLLBACK"), Qt::CaseInsensitive))
{
    stmt = conn.checkOut(sql);
    if (!stmt) {
        const QByteArray u = sql.toUtf8();
        const int rc = sqlite3_prepare_v2(conn.db, u.constData(), int(u.size()), &stmt, nullptr);
        if (rc != SQLITE_OK)
            conn.fail(rc);
        owned = true;
    }
    if (conn.readingOnly && !sqlite3_stmt_readonly(stmt)) {
        release();
        throw Error(QStringLiteral("The site database is being read: a change cannot be made now."));
    }
    const int wanted = sqlite3_bind_parameter_count(stmt);
    if (params.size() != wanted) {
        release();
        throw Error(QStringLiteral("The statement takes %1 values; %2 were given.").arg(wanted).arg(params.size()));
    }
    for (int i = 0; i < params.size(); ++i)
        bind(stmt, i + 1, params[i]);
}

Query::~Query()
{
    release();
}

void Query::release()
{
    if (!stmt)
        return;
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    if (owned)
        sqlite3_finalize(stmt);
    else
        conn.checkIn(stmt);
    stmt = nullptr;
}

bool Query::next()
{
    const int rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE) {
        if (rollsBack)
            ++conn.rollbacks;
        return false;
    }
    const QString text = conn.errorText(rc);
    sqlite3_reset(stmt);
    throw Error(text, QString(), IsLock(rc));
}

void Query::run()
{
    while (next()) {
    }
}

int Query::columnCount() const { return sqlite3_column_count(stmt); }

QString Query::columnName(int i) const { return QString::fromUtf8(sqlite3_column_name(stmt, i)); }

QString Query::declaredType(int i) const
{
    const char* t = sqlite3_column_decltype(stmt, i);
    return t ? QString::fromUtf8(t) : QString();
}

QVariant Query::value(int i) const
{
    switch (sqlite3_column_type(stmt, i)) {
    case SQLITE_INTEGER: return qint64(sqlite3_column_int64(stmt, i));
    case SQLITE_FLOAT: return sqlite3_column_double(stmt, i);
    case SQLITE_TEXT:
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, i)),
                                 sqlite3_column_bytes(stmt, i));
    case SQLITE_BLOB:
        return QByteArray(static_cast<const char*>(sqlite3_column_blob(stmt, i)), sqlite3_column_bytes(stmt, i));
    default: return QVariant();
    }
}

qint64 Query::integer(int i) const { return sqlite3_column_int64(stmt, i); }

QVariantList Query::row() const
{
    QVariantList r;
    const int n = columnCount();
    r.reserve(n);
    for (int i = 0; i < n; ++i)
        r << value(i);
    return r;
}

int run(Connection& c, const QString& sql, const QVariantList& params)
{
    Query q(c, sql, params);
    q.run();
    return sqlite3_changes(c.db);
}

} // namespace Dao::detail
