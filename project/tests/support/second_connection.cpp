/*
 * Reads one value at a time from a database file through a read-only SQLite connection opened and
 * closed around each query, so each read sees only what has been committed to the file. value and
 * count build their SQL and pass it to scalar.
 */
#include "second_connection.h"

#include "points_table.h"

#include <sqlite3.h>
#include <stdexcept>

QVariant SecondConnection::scalar(const QString& sql, const QVariantList& params) const
{
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        // sqlite3_open_v2 can hand back a handle even when it fails, so the handle is closed
        // before throwing.
        sqlite3_close(db);
        throw std::runtime_error("cannot open " + path.toStdString());
    }
    sqlite3_stmt* statement = nullptr;
    // A prepare error, such as a missing table, throws with SQLite's message; the message is
    // copied before the close ends it.
    if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &statement, nullptr) != SQLITE_OK) {
        const std::string error = sqlite3_errmsg(db);
        sqlite3_close(db);
        throw std::runtime_error(error);
    }
    // Parameters bind by position from 1: Int and LongLong as 64-bit integers, Double as a real,
    // and anything else as text. SQLITE_TRANSIENT makes SQLite copy the text, since the UTF-8
    // array is a temporary.
    for (int i = 0; i < params.size(); ++i) {
        const QVariant& p = params[i];
        if (p.typeId() == QMetaType::Int || p.typeId() == QMetaType::LongLong)
            sqlite3_bind_int64(statement, i + 1, p.toLongLong());
        else if (p.typeId() == QMetaType::Double)
            sqlite3_bind_double(statement, i + 1, p.toDouble());
        else
            sqlite3_bind_text(statement, i + 1, p.toString().toUtf8().constData(), -1, SQLITE_TRANSIENT);
    }
    QVariant out;
    // Only the first row's first column is read; a blob, a Null, no row at all or a failing step
    // leave out invalid.
    if (sqlite3_step(statement) == SQLITE_ROW) {
        switch (sqlite3_column_type(statement, 0)) {
        case SQLITE_INTEGER: out = qint64(sqlite3_column_int64(statement, 0)); break;
        case SQLITE_FLOAT: out = sqlite3_column_double(statement, 0); break;
        case SQLITE_TEXT:
            out = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
            break;
        default: break;
        }
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return out;
}

QVariant SecondConnection::value(const QString& table, int recNo, const QString& column) const
{
    // For example, value("points", 5, "X") runs SELECT "X" FROM "points" WHERE the quoted counter
    // column = ?, with 5 bound.
    return scalar(QStringLiteral("SELECT \"%1\" FROM \"%2\" WHERE \"%3\" = ?").arg(column, table, Ostrel::CounterColumn()),
                  {recNo});
}

int SecondConnection::count(const QString& table) const
{
    // count(*) comes back as an integer; if the step fails, the invalid QVariant gives 0.
    return scalar(QStringLiteral("SELECT count(*) FROM \"%1\"").arg(table)).toInt();
}
