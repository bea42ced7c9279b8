#include "connection.h"

#include "columns.h"

#include <QDateTime>

namespace Dao::detail {

namespace {

constexpr int CacheLimit = 64;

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

Connection::Connection(sqlite3* db, const QString& path) : db(db), path(path)
{
    // Called for every rollback of a whole transaction, also one the engine
    // makes after a failure; a rollback to a savepoint is counted by Query.
    if (db)
        sqlite3_rollback_hook(db, [](void* c) { ++static_cast<Connection*>(c)->rollbacks; }, this);
}

Connection::~Connection()
{
    for (sqlite3_stmt* s : std::as_const(cache))
        sqlite3_finalize(s);
    sqlite3_close_v2(db);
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
    checkedOut.remove(stmt);
}

QString Connection::errorText(int rc) const
{
    const QString text = QString::fromUtf8(sqlite3_errmsg(db));
    const int code = sqlite3_extended_errcode(db);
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
    throw Error(errorText(rc));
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
    throw Error(text);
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
