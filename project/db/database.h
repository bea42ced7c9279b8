// A small database layer over the sqlite3 C API in the shape of a recordset
// interface: databases, table definitions with fields and indexes, recordsets
// with seek, add, edit, update, delete, move and bookmarks, and parameterised
// statements. Only what the program uses is here.
//
// Column types and sizes live in the column declarations ("TEXT(20)",
// "SMALLINT", "INTEGER", "DOUBLE", "SINGLE", "DATETIME"; "TEXT ZEROLENGTH(40)"
// for a text column that accepts an empty text; NOT NULL for required) and are
// read back from them. Names of tables, columns and indexes compare without
// regard to case. Every change is committed before the call returns (the
// rollback journal, synchronous FULL).
#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>

struct sqlite3;

namespace Dao {

namespace detail {
class Connection;
}

// An engine error; description() is the text shown to the user. cause() is
// why, alone, when the description wraps it in a sentence naming the file.
// inUse(): another program held the database for longer than the program
// waits; the same command may succeed later.
class Error : public std::runtime_error {
public:
    explicit Error(const QString& description, const QString& cause = QString(), bool inUse = false);
    QString description() const { return text; }
    QString cause() const { return why.isEmpty() ? text : why; }
    bool inUse() const { return heldByOther; }

private:
    QString text, why;
    bool heldByOther = false;
};

enum class Type { Integer, Long, Single, Double, Date, Text, Boolean, Memo };

struct Field {
    QString name;
    Type type = Type::Text;
    int size = 0;                 // characters, for Text (0 is made 255, the engine's largest)
    bool allowZeroLength = false; // Text: an empty text may be stored
    bool required = false;        // NOT NULL
    bool autoIncrement = false;   // Long only: numbered by the engine
};

struct Index {
    QString name;
    QStringList fields;           // given joined by ";" in the design
    bool primary = false;
    bool required = false;
    bool unique = false;
};

class Recordset;

// One row of a query as forEach hands it over; valid only during the call.
class Row {
public:
    virtual ~Row() = default;
    virtual int size() const = 0;
    virtual QVariant value(int column) const = 0;   // Null is an invalid QVariant
};

enum class RecordsetType { Table, Dynaset, Snapshot, ForwardOnly };

class Database {
public:
    // Makes a new database file; an existing file is an error.
    static std::unique_ptr<Database> create(const QString& path);
    // Opens an existing site database for reading and writing. A file that is
    // not an SQLite database, is damaged, locked or cannot be written is an
    // Error naming the file.
    static std::unique_ptr<Database> open(const QString& path);
    // Opens an existing database to read it only (another project's site
    // database): nothing is written to the file. A file that is not an
    // SQLite database or is damaged is an Error naming the file.
    static std::unique_ptr<Database> openForReading(const QString& path);
    // Opens an existing site database to look at it before it is opened:
    // nothing that the program runs on it can write, but the engine may
    // first finish undoing a change that was cut off (by a crash or a kill),
    // as every opening of the file must. Errors as for openForReading.
    static std::unique_ptr<Database> openToInspect(const QString& path);
    ~Database();

    QString path() const;

    // Table definitions, in the engine's order (creation order); SQLite's own
    // tables ("sqlite_...") are included, as the design's engine lists its
    // system tables.
    QStringList tableNames() const;
    bool tableExists(const QString& name) const;
    // The name by which SQL finds the table given: name itself, unless it
    // differs from the table's own spelling in the case of letters beyond
    // ASCII, which SQLite does not fold as this layer does ("\u00e9t\u00e9" for
    // "\u00c9T\u00c9"); then the table's spelling. name when there is no such table.
    QString sqlTableName(const QString& name) const;
    void createTable(const QString& name, const QVector<Field>& fields);
    void deleteTable(const QString& name);
    void renameTable(const QString& from, const QString& to);

    QVector<Field> fields(const QString& table) const;
    // The column of that name (any case); no value when the table lacks it.
    std::optional<Field> field(const QString& table, const QString& name) const;
    void appendField(const QString& table, const Field& field);
    void deleteField(const QString& table, const QString& name);
    void renameField(const QString& table, const QString& from, const QString& to);

    // Text fields of an index sort and compare without regard to case; a
    // primary or required index refuses Null in its fields.
    QVector<Index> indexes(const QString& table) const;
    void createIndex(const QString& table, const Index& index);
    void deleteIndex(const QString& table, const QString& name);

    // Runs one statement; values are bound to its "?" parameters in order.
    // Returns the number of rows changed.
    int execute(const QString& sql, const QVariantList& params = {});
    // First column of the first row of a query, or a null value.
    QVariant scalar(const QString& sql, const QVariantList& params = {});
    // Hands every row of a query to onRow, in the query's order, without
    // keeping the rows: for reading a large table in one pass.
    void forEach(const QString& sql, const QVariantList& params, const std::function<void(const Row& row)>& onRow);

    // A table-type recordset over a whole table (no current index until
    // setIndex), or a recordset over the rows of a query. A query recordset
    // is read-only and holds the rows it found when it was opened (the
    // program's queries return a few rows; large tables are read through
    // table recordsets or forEach).
    std::unique_ptr<Recordset> openTable(const QString& table);
    std::unique_ptr<Recordset> openQuery(const QString& sql, const QVariantList& params = {},
                                         RecordsetType type = RecordsetType::Dynaset);

    // Several changes as one: everything between begin and commit is kept or
    // nothing is (a commit that fails undoes them all). rollback() undoes
    // what was done since begin(). See also Transaction below.
    void begin();
    void commit();
    void rollback();
    // Ends an open transaction keeping nothing of it; when the engine cannot
    // roll it back, the connection is closed and opened again (recordsets
    // follow as after a rollback). Nothing happens outside a transaction.
    void abandonTransaction();

    // The rows written through this database so far: two counts differ when
    // something was written between them.
    qint64 changeCount() const;

    sqlite3* handle() const;

private:
    friend class Reading;
    explicit Database(std::shared_ptr<detail::Connection> connection);
    // Shared with the recordsets, which stay usable after the Database is gone.
    std::shared_ptr<detail::Connection> conn;
};

// A multi-step change: what is done while it lives is kept only when
// commit() is called; otherwise its destructor undoes it. Transactions nest
// (an inner one is a savepoint of the outer). The outermost one takes the
// write lock when it begins, waiting for another program's write as a
// single change does, so that what it reads is not changed under it and its
// writes are not refused for a read it made. It either commits or is gone: when its commit fails (another program holds the
// file, the disk is full) the whole transaction is rolled back before the
// Error reaches the caller, and a rollback the engine cannot make closes
// and reopens the connection, so that no later change is made inside a
// transaction that can no longer commit.
class Transaction {
public:
    explicit Transaction(Database& db);
    ~Transaction();
    void commit();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

private:
    Database& db;
    const bool outermost;   // began the connection's transaction
    bool done = false;
};

// Several reads as one: what they read is the file as it stood at one
// moment, and the engine takes its lock on the file once for all of them
// instead of once for each. Meanwhile another program's commit waits (as
// for any read), so a Reading is short and never spans a question to the
// user. It only reads: a change made while it lives is an Error. Inside a
// transaction it adds nothing.
class Reading {
public:
    explicit Reading(Database& db);
    ~Reading();
    Reading(const Reading&) = delete;
    Reading& operator=(const Reading&) = delete;

private:
    std::shared_ptr<detail::Connection> conn;
    bool began = false;
};

// Quotes an identifier for SQL: "name", with inner quotes doubled.
QString quoteName(const QString& name);

// The type of a column of the field as its declaration names it:
// "TEXT(20)", "SMALLINT", "INTEGER", "SINGLE", "DOUBLE", "DATETIME"...
QString typeDeclaration(const Field& field);

// Removes the journals beside the database file at path. Once a new file has
// taken that name, the journals of the file it replaced would be applied to
// it at its next opening.
void RemoveJournals(const QString& path);

using Bookmark = qint64;

// A cursor over the rows of a table or query. A table recordset holds only
// the ordered list of row keys and fetches a row when a field is read; a query
// recordset holds the rows it found. A table recordset follows every rollback
// on its database (of a transaction, by the engine after a failure, or to a
// savepoint): its records, count and values are the table's again, and its
// current record stays current where the table still has it (one the
// rollback removed counts as deleted).
class Recordset {
public:
    virtual ~Recordset() = default;

    virtual QString tableName() const = 0;
    virtual QStringList fieldNames() const = 0;
    virtual QVector<Field> fieldDefs() const = 0;

    // Table-type only: orders the records by the named index; an unknown
    // index is an Error. The current record becomes the first.
    virtual void setIndex(const QString& indexName) = 0;
    virtual QString index() const = 0;
    // Finds the first record whose index fields equal the values (the first
    // values.size() fields of the index; text compares without regard to
    // case); NoMatch tells whether none did (there is then no current record,
    // as after a move past the end).
    virtual void seek(const QVariantList& keyValues) = 0;
    virtual bool noMatch() const = 0;

    // Before the first / after the last record; both on an empty recordset.
    // Moving past an end is an Error, as is moveFirst/moveLast on an empty one.
    virtual bool bof() const = 0;
    virtual bool eof() const = 0;
    virtual int recordCount() const = 0;
    virtual void moveFirst() = 0;
    virtual void moveLast() = 0;
    virtual void moveNext() = 0;
    virtual void movePrevious() = 0;

    // Fields of the current record by name (any case), as the file holds
    // them now: also after a change that another program committed. A
    // missing field is an Error; Null is an invalid QVariant. Text comes as
    // QString, Integer and Long as int, Single and Double as double, Date as
    // QDateTime (QDate, QTime for a stored date or time alone), Boolean as
    // bool.
    virtual QVariant value(const QString& field) const = 0;
    virtual bool hasField(const QString& field) const = 0;

    // AddNew/Edit start a change of a new or the current record; setValue
    // checks the value against its column (an over-long text, a zero-length
    // text where the column allows none, or a non-number for a numeric column
    // is an Error; an empty or blank text for a numeric column is Null);
    // update stores and commits it. After update of a new record the current
    // record is the one it was before; after update of an edit it is the
    // edited record. A move cancels a change that was not stored.
    virtual void addNew() = 0;
    virtual void edit() = 0;
    virtual void setValue(const QString& field, const QVariant& value) = 0;
    // The value that setValue would store in the field, as value() gives it
    // back once stored; the Error setValue would throw for a value the column
    // refuses. Changes nothing: a whole record can be checked before any of
    // it is written.
    virtual QVariant valueAsStored(const QString& field, const QVariant& value) const = 0;
    virtual void update() = 0;
    virtual void cancelUpdate() = 0;
    virtual bool editing() const = 0;
    // Deletes the current record; it stays current, but deleted (reading it
    // is an Error), until a move.
    virtual void deleteCurrent() = 0;
    // The current record is deleted: through this recordset, or gone from
    // the table by a rollback or by another program's change. A move goes
    // on from where it stood.
    virtual bool currentDeleted() const = 0;
    // The bookmark of the record last added or changed by update.
    virtual Bookmark lastModified() const = 0;

    virtual Bookmark bookmark() const = 0;
    virtual void setBookmark(Bookmark b) = 0;

    // Reads the rows anew (after changes made through other recordsets or
    // statements); the first record becomes current.
    virtual void requery() = 0;
    // Counts the times a table recordset found the table's records other
    // than it held them, and took them as they are: after a rollback, or
    // after another program added or deleted records (a recordset follows
    // another program's commits inside a transaction or a Reading, where
    // they cost no look at the file). A position worked out from the
    // records before such a count may no longer hold.
    virtual quint64 recordsFollowed() const = 0;
};

} // namespace Dao
