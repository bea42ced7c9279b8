// The open sqlite3 connection behind a Database and its recordsets, and the
// running of one statement over it.
#pragma once

#include "database.h"

#include <QHash>
#include <QSet>
#include <sqlite3.h>

namespace Dao::detail {

class Connection {
public:
    Connection(sqlite3* db, const QString& path);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    sqlite3* const db;
    const QString path;

    // A prepared statement from the cache, checked out until checkIn; nullptr
    // when the cached one is checked out (the caller then prepares its own).
    sqlite3_stmt* checkOut(const QString& sql);
    void checkIn(sqlite3_stmt* stmt);
    // The engine's text for the last failure, made readable for the user.
    QString errorText(int rc) const;
    [[noreturn]] void fail(int rc) const;

    // Counts the rollbacks on the connection, of a transaction (by statement
    // or by the engine after a failure) or to a savepoint: the recordsets
    // compare it to know when what they hold may no longer be in the table.
    quint64 rollbacks = 0;

private:
    QHash<QString, sqlite3_stmt*> cache;
    // Statements held by a live Query: never handed out twice nor finalized.
    QSet<sqlite3_stmt*> checkedOut;
};

using ConnectionPtr = std::shared_ptr<Connection>;

// One run of a statement. The statement is reset when the Query ends, so that
// no read stays open between calls: an open read would hold back the commit
// of every later change on the connection.
class Query : public Row {
public:
    Query(Connection& c, const QString& sql, const QVariantList& params = {});
    ~Query() override;
    Query(const Query&) = delete;
    Query& operator=(const Query&) = delete;

    bool next();               // steps to the next row; false after the last
    void run();                // steps to the end
    int columnCount() const;
    QString columnName(int i) const;
    QString declaredType(int i) const;
    int size() const override { return columnCount(); }
    QVariant value(int i) const override;
    qint64 integer(int i) const;
    QVariantList row() const;

private:
    void release();
    Connection& conn;
    sqlite3_stmt* stmt = nullptr;
    bool owned = false;
    bool rollsBack = false;    // a ROLLBACK or ROLLBACK TO statement
};

// Runs one statement to its end; returns the number of rows changed.
int run(Connection& c, const QString& sql, const QVariantList& params = {});

// The recordsets (recordset.cpp).
std::unique_ptr<Recordset> openTableCursor(ConnectionPtr c, const QString& table);
std::unique_ptr<Recordset> openQueryCursor(ConnectionPtr c, const QString& sql, const QVariantList& params);

} // namespace Dao::detail
