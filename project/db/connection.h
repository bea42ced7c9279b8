// The open sqlite3 connection behind a Database and its recordsets, and the
// running of one statement over it.
#pragma once

#include "database.h"

#include <QHash>
#include <QSet>
#include <QStringList>
#include <optional>
#include <sqlite3.h>

namespace Dao::detail {

class Connection {
public:
    // Opens the file at path with the sqlite3 open flags; openResult() tells
    // how it went.
    Connection(const QString& path, int flags);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // The handle changes only when the connection is opened again (reopen).
    sqlite3* db = nullptr;
    const QString path;

    int openResult() const { return opened; }
    // Runs the statements now and again after every reopening: the settings
    // of the connection (journal, synchronous writes, query only).
    void setUp(const QStringList& statements);

    // A prepared statement from the cache, checked out until checkIn; nullptr
    // when the cached one is checked out (the caller then prepares its own).
    sqlite3_stmt* checkOut(const QString& sql);
    void checkIn(sqlite3_stmt* stmt);
    // The engine's text for the last failure, made readable for the user.
    QString errorText(int rc) const;
    [[noreturn]] void fail(int rc) const;

    // Ends the open transaction keeping nothing of it. A transaction that the
    // engine cannot roll back goes with the handle: the connection is opened
    // again, so that no later change is made inside it.
    void abandonTransaction();
    // Closes the handle and opens the file again with the same settings.
    void reopen();

    // The rows written through the connection so far, over every reopening.
    qint64 totalChanges() const;
    // A number that changes whenever what the file holds may have changed:
    // another connection (another program) or this one committed a change.
    // fileVersion() tells it as the file stands now. While the connection
    // holds the engine's read lock (in a transaction that has read, or
    // while a read runs) no one else can commit, and it is known without a
    // read; otherwise the file is looked at under the engine's lock, so that
    // it waits for (and may be refused by) a program that holds the file.
    // versionSeen() is the number as the last read found it, without
    // looking at the file.
    qint64 fileVersion();
    qint64 versionSeen() const;
    bool holdsReadLock() const;
    // Inside a transaction (a Reading among them): the engine looks at the
    // file once, as the transaction's first statement takes its lock.
    bool inTransaction() const;
    // A number that changes whenever another connection (another program)
    // committed a change to the file, and only then: this connection's own
    // changes leave it. It is looked at without waiting: none while another
    // program holds the file, or when the file cannot be read.
    std::optional<qint64> othersVersion();

    // A Reading is open: the statements run may only read.
    bool readingOnly = false;

    // Counts the rollbacks on the connection, of a transaction (by statement
    // or by the engine after a failure) or to a savepoint, and its
    // reopenings: the recordsets compare it to know when what they hold may
    // no longer be in the table.
    quint64 rollbacks = 0;

private:
    void open();

    const int flags;
    int opened = SQLITE_OK;
    // othersVersion() as last looked at, and the version seen then.
    struct OthersKnown {
        qint64 seen;
        qint64 version;
    };
    std::optional<OthersKnown> othersKnown;
    QStringList settings;
    qint64 changesBefore = 0;   // written through the handles closed by reopen
    QHash<QString, sqlite3_stmt*> cache;
    // Statements held by a live Query: never handed out twice nor finalized.
    QSet<sqlite3_stmt*> checkedOut;
    // Statements of a closed handle still held by a live Query: finalized
    // when it gives them back.
    QSet<sqlite3_stmt*> orphans;
};

// The engine's failure rc is another program holding the file.
bool IsLock(int rc);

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
