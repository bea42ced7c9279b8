// The database layer: files, table definitions, statements, transactions.
#include "another_program.h"
#include "db_fixture.h"
#include "files.h"
#include "second_connection.h"
#include "short_write.h"

#include <QFile>
#include <QFileInfo>
#include <functional>
#include <unistd.h>

using Dao::Database;
using Dao::Field;
using Dao::Type;

namespace {

// Each test gets its own temporary folder with a new site.mdb in it. The base TempFolder is built
// before this member, so its dir already exists when path() is called here.
class DbDatabase : public TempFolder {
protected:
    // The file is created when the fixture is constructed. Every test in this fixture therefore
    // starts with site.mdb present, which is what CreateRefusesAnExistingFile relies on.
    std::unique_ptr<Database> db = Database::create(path("site.mdb"));
};

using DbOpen = TempFolder;

// Turns an open attempt into text that the cases can search. It returns the description of the
// Dao::Error thrown by Database::open, or "opened" when open returns. Exceptions of any other type
// propagate to the test.
std::string openError(const QString& file)
{
    try {
        Database::open(file);
    } catch (const Dao::Error& e) {
        return e.description().toStdString();
    }
    return "opened";
}

} // namespace

TEST_F(DbDatabase, CreateRefusesAnExistingFile)
{
    // The fixture has already created site.mdb, so a second create on the same path must throw
    // rather than overwrite it.
    EXPECT_THROW(Database::create(path("site.mdb")), Dao::Error);
}

TEST_F(DbDatabase, ColumnDeclarationsReadBack)
{
    // The counter is built apart from the list because autoIncrement is set as a member after
    // construction, not through the brace arguments.
    Field counter = Field{"Counter", Type::Long};
    counter.autoIncrement = true;
    // All eleven types are declared once. The trailing arguments set size, zero-length text and
    // the required flag for some fields, as the member checks below compare them.
    const QVector<Field> fields{
        Field{"Name", Type::Text, 20},         Field{"Unit", Type::Text, 40, true}, Field{"Must", Type::Text, 5, false, true},
        Field{"Suffix", Type::Integer},        Field{"RecNo", Type::Long},          Field{"X", Type::Single},
        Field{"Height", Type::Double},         Field{"day", Type::Date},            Field{"Flag", Type::Boolean},
        Field{"Notes", Type::Memo, 0, true},   counter,
    };
    db->createTable("T", fields);
    // The table is read back as "t" although it was created as "T", so table names must match
    // without case. The fields must come back in declaration order, because they are compared
    // index by index.
    const QVector<Field> back = db->fields("t");
    ASSERT_EQ(back.size(), fields.size());
    for (int i = 0; i < fields.size(); ++i) {
        // Names the field in any failure reported by the six checks below.
        SCOPED_TRACE(fields[i].name.toStdString());
        EXPECT_EQ(back[i].name, fields[i].name);
        EXPECT_EQ(back[i].type, fields[i].type);
        EXPECT_EQ(back[i].size, fields[i].size);
        EXPECT_EQ(back[i].allowZeroLength, fields[i].allowZeroLength);
        EXPECT_EQ(back[i].required, fields[i].required);
        EXPECT_EQ(back[i].autoIncrement, fields[i].autoIncrement);
    }
    const QString declared = db->scalar("SELECT type FROM pragma_table_info('T') WHERE name = 'Name'").toString();
    EXPECT_EQ(declared, "TEXT(20)");
}

TEST_F(DbDatabase, NamesCompareWithoutCase)
{
    db->createTable("Points", {Field{"UNIT", Type::Text, 10}});
    EXPECT_TRUE(db->tableExists("POINTS"));
    // The lookup is made in lower case, but field returns the spelling stored at creation.
    EXPECT_EQ(db->field("points", "unit")->name, "UNIT");
    // An unknown field gives an empty optional, not an exception.
    EXPECT_FALSE(db->field("points", "unit2").has_value());
    // Deleting also finds the table in a mixed case.
    db->deleteTable("pOINTS");
    EXPECT_FALSE(db->tableExists("Points"));
}

// SQLite folds the case of ASCII letters only: a name in another case
// beyond ASCII is found, and SQL gets the table's own spelling; one that
// differs only in ASCII letters is kept.
TEST_F(DbDatabase, SqlGetsANameItFinds)
{
    // The table name mixes non-ASCII letters (É, é, Æ) with ASCII ones, so both kinds of case
    // folding are exercised.
    db->createTable("\u00c9t\u00e9 \u00c6 A", {Field{"UNIT", Type::Text, 10}});
    EXPECT_TRUE(db->tableExists("\u00e9T\u00c9 \u00e6 a"));
    struct Case { QString given, sql; };
    // The first case differs in non-ASCII case, so it is turned into the stored spelling. The
    // second differs only in ASCII letters (T against t, a against A), so it is passed on as
    // given. The unknown "none" passes through unchanged.
    const Case cases[] = {{"\u00e9T\u00c9 \u00e6 a", "\u00c9t\u00e9 \u00c6 A"},
                          {"\u00c9T\u00e9 \u00c6 a", "\u00c9T\u00e9 \u00c6 a"},
                          {"none", "none"}};
    for (const Case& c : cases) {
        EXPECT_EQ(db->sqlTableName(c.given), c.sql) << c.given.toStdString();
        // "none" names no table, so only the two real names are run through SQL. Each must name
        // the empty table, which gives a count of 0.
        if (c.given != "none")
            EXPECT_EQ(db->scalar(QString("SELECT count(*) FROM %1").arg(Dao::quoteName(c.sql))).toInt(), 0);
    }
}

TEST_F(DbDatabase, TextValuesCompareWithoutCaseInQueries)
{
    db->createTable("Units", {Field{"Unit", Type::Text, 10}, Field{"ID", Type::Text, 5}});
    // The ID is stored as text with leading spaces. It must come back with those spaces, not as a
    // number.
    db->execute("INSERT INTO Units VALUES (?, ?)", {"n12e4", "   12"});
    db->execute("INSERT INTO Units VALUES (?, ?)", {"N12E5", "abcde"});
    // "N12E4" matches the stored "n12e4" only. "N12E5" differs in its last character, so exactly
    // one ID is returned.
    EXPECT_EQ(db->scalar("SELECT ID FROM Units WHERE Unit = ?", {"N12E4"}).toString(), "   12");
    // Numeric IDs are those below "A"; letters in either case are not.
    EXPECT_EQ(db->scalar("SELECT count(*) FROM Units WHERE ID < 'A'").toInt(), 1);
    // The field is appended after creation. It must compare without case too, so the rule belongs
    // to every text column and not only to those given to createTable.
    db->appendField("Units", Field{"Level", Type::Text, 10, true});
    db->execute("UPDATE Units SET Level = 'Top'");
    // 'TOP' matches the stored 'Top' in both rows, giving 2.
    EXPECT_EQ(db->scalar("SELECT count(*) FROM Units WHERE Level = 'TOP'").toInt(), 2);
}

TEST_F(DbDatabase, OddNamesAreQuotedAndValuesBound)
{
    // Embedded double quotes are doubled and the whole name is wrapped in double quotes: a"b
    // becomes "a""b".
    EXPECT_EQ(Dao::quoteName("a\"b"), "\"a\"\"b\"");
    const QString table = "Trench \"A\"; [1]";
    db->createTable(table, {Field{"Note's", Type::Text, 60, true}});
    // The value is text that reads like SQL. Bound as a parameter, it must be stored verbatim.
    const QString value = "x'); DROP TABLE \"Trench\"; --";
    db->execute(QString("INSERT INTO %1 VALUES (?)").arg(Dao::quoteName(table)), {value});
    // It reads back unchanged, and the table still exists on the next line. This shows that the
    // DROP text was stored as data and never run.
    EXPECT_EQ(db->scalar(QString("SELECT \"Note's\" FROM %1").arg(Dao::quoteName(table))).toString(), value);
    EXPECT_TRUE(db->tableExists(table));
}

TEST_F(DbDatabase, ForEachHandsOverRowsInOrder)
{
    db->createTable("T", {Field{"N", Type::Long}});
    // The rows are inserted out of order so that the ORDER BY, not the insertion order, decides
    // what the callback sees.
    for (int n : {3, 1, 2})
        db->execute("INSERT INTO T VALUES (?)", {n});
    QList<int> seen;
    // The bound 0 keeps all three rows. The callback runs once per row, in result order, giving 1,
    // 2, 3.
    db->forEach("SELECT N FROM T WHERE N > ? ORDER BY N", {0}, [&](const Dao::Row& row) { seen << row.value(0).toInt(); });
    EXPECT_EQ(seen, QList<int>({1, 2, 3}));
}

TEST_F(DbDatabase, EngineRefusesWhatTheLayerRefusesAlsoThroughStatements)
{
    // Z is a Text(5) declared without the zero-length flag, so an empty string breaks its rule.
    db->createTable("T", {Field{"Name", Type::Text, 3}, Field{"H", Type::Double}, Field{"S", Type::Integer},
                          Field{"Z", Type::Text, 5}});
    struct Case {
        const char* sql;
        QVariant value;
    };
    // Each case breaks exactly one column's rule through a plain statement. The cases are: four
    // characters in a Text(3), a word in a Double, 40000 in an Integer, and an empty text where
    // zero length is not allowed.
    const Case cases[] = {
        {"INSERT INTO T (Name) VALUES (?)", "ABCD"},
        {"INSERT INTO T (H) VALUES (?)", "tall"},
        {"INSERT INTO T (S) VALUES (?)", 40000},
        {"INSERT INTO T (Z) VALUES (?)", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql);
        EXPECT_THROW(db->execute(c.sql, {c.value}), Dao::Error);
    }
    // No refused insert left a row behind.
    EXPECT_EQ(db->scalar("SELECT count(*) FROM T").toInt(), 0);
    try {
        // The same too-long case is repeated to check the layer's own wording of that refusal.
        db->execute("INSERT INTO T (Name) VALUES (?)", {"ABCD"});
    } catch (const Dao::Error& e) {
        EXPECT_EQ(e.description(), "A text is too long for its field.");
    }
    // Numeric text bound for a Double column is converted, so 12.5 is stored as a number.
    db->execute("INSERT INTO T (H) VALUES (?)", {"12.5"});
    EXPECT_DOUBLE_EQ(db->scalar("SELECT H FROM T").toDouble(), 12.5);
}

TEST_F(DbDatabase, IndexesPerTableWithCaseBlindText)
{
    for (const char* t : {"Trench1", "Trench2"}) {
        db->createTable(t, {Field{"RecNo", Type::Long}, Field{"Unit", Type::Text, 10}});
        db->createIndex(t, {"RecordCounter", {"recno"}, true, true, true});
    }
    db->createIndex("Trench1", {"UnitName", {"Unit"}, false, false, true});
    // The indexes come back in the order they were created.
    const QVector<Dao::Index> indexes = db->indexes("trench1");
    ASSERT_EQ(indexes.size(), 2);
    EXPECT_EQ(indexes[0].name, "RecordCounter");
    EXPECT_EQ(indexes[0].fields, QStringList{"RecNo"});
    EXPECT_TRUE(indexes[0].primary && indexes[0].required && indexes[0].unique);
    EXPECT_EQ(indexes[1].name, "UnitName");
    EXPECT_FALSE(indexes[1].primary || indexes[1].required);
    db->execute("INSERT INTO Trench1 VALUES (1, 'A1')");
    // 'a1' clashes with 'A1' under the unique UnitName index, because text compares without case.
    EXPECT_THROW(db->execute("INSERT INTO Trench1 VALUES (2, 'a1')"), Dao::Error);
    // The required RecordCounter index refuses NULL, both on an insert and on an update.
    EXPECT_THROW(db->execute("INSERT INTO Trench1 VALUES (NULL, 'B')"), Dao::Error);
    EXPECT_THROW(db->execute("UPDATE Trench1 SET RecNo = NULL"), Dao::Error);
    // An index over a field that does not exist is refused.
    EXPECT_THROW(db->createIndex("Trench1", {"Other", {"Nothing"}, false, false, false}), Dao::Error);
}

TEST_F(DbDatabase, FieldsAreAppendedDeletedAndRenamedKeepingValues)
{
    db->createTable("T", {Field{"A", Type::Text, 5}, Field{"B", Type::Double}});
    db->execute("INSERT INTO T VALUES ('x', 1.5)");
    db->appendField("T", Field{"C", Type::Text, 7, true});
    // Table and field are named in lower case. The new spelling "AA" is kept as given, and the
    // value 'x' survives the rename.
    db->renameField("t", "a", "AA");
    // Deleting B leaves AA and C in declaration order, and C keeps its size of 7.
    db->deleteField("T", "b");
    const QVector<Field> fields = db->fields("T");
    ASSERT_EQ(fields.size(), 2);
    EXPECT_EQ(fields[0].name, "AA");
    EXPECT_EQ(fields[1].name, "C");
    EXPECT_EQ(fields[1].size, 7);
    EXPECT_EQ(db->scalar("SELECT AA FROM T").toString(), "x");
}

TEST_F(DbDatabase, TransactionsKeepAllOrNothing)
{
    db->createTable("T", {Field{"N", Type::Long}});
    {
        // The transactions nest. The outer one commits row 1, while the inner one ends without
        // commit, so only its row 2 is undone.
        Dao::Transaction outer(*db);
        db->execute("INSERT INTO T VALUES (1)");
        {
            Dao::Transaction inner(*db);
            db->execute("INSERT INTO T VALUES (2)");
        }
        outer.commit();
    }
    // group_concat gives "1", which shows that row 2 was undone without taking row 1 with it.
    EXPECT_EQ(db->scalar("SELECT group_concat(N) FROM T").toString(), "1");
    {
        // A Transaction destroyed without commit undoes its change, so row 3 is not kept.
        Dao::Transaction undone(*db);
        db->execute("INSERT INTO T VALUES (3)");
    }
    // The explicit begin and rollback undo row 4, so the count stays at 1.
    db->begin();
    db->execute("INSERT INTO T VALUES (4)");
    db->rollback();
    EXPECT_EQ(db->scalar("SELECT count(*) FROM T").toInt(), 1);
}

TEST_F(DbDatabase, ChangesAreOnDiskBeforeTheCallReturns)
{
    // synchronous 2 is FULL, and journal mode delete removes the journal at each commit. Together
    // they keep a commit on disk before the call returns.
    EXPECT_EQ(db->scalar("PRAGMA synchronous").toInt(), 2);   // FULL
    EXPECT_EQ(db->scalar("PRAGMA journal_mode").toString(), "delete");
    db->createTable("T", {Field{"N", Type::Long}});
    // The change goes through a recordset rather than a statement, so the recordset's update must
    // commit too.
    auto rs = db->openTable("T");
    rs->addNew();
    rs->setValue("N", 7);
    rs->update();
    // Another program sees the record at once.
    sqlite3* other = nullptr;
    // A separate raw SQLite connection reads the row immediately. That only works if db holds no
    // open transaction around it.
    ASSERT_EQ(sqlite3_open(path("site.mdb").toUtf8().constData(), &other), SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(other, "SELECT N FROM T", -1, &stmt, nullptr);
    ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(stmt, 0), 7);
    sqlite3_finalize(stmt);
    sqlite3_close(other);
}

TEST_F(DbDatabase, RecordsetOutlivesItsDatabaseObject)
{
    db->createTable("T", {Field{"N", Type::Long}});
    db->execute("INSERT INTO T VALUES (5)");
    auto rs = db->openTable("T");
    // The Database object is destroyed before the recordset is read. The recordset must still give
    // the value, found here through the lower-case name "n".
    db.reset();
    EXPECT_EQ(rs->value("n").toInt(), 5);
}

TEST_F(DbOpen, OpenRefusesFilesThatAreNoUsableSiteDatabase)
{
    // The length is given explicitly so that the embedded NUL bytes are written. The content is
    // not an SQLite file, so the engine reports "file is not a database".
    writeFile(path("jet.mdb"), QByteArray("Standard Jet DB\0\0\0 not sqlite at all", 37));
    // A real database is made first, and its temporary Database is destroyed at the end of the
    // statement.
    Database::create(path("damaged.mdb"))->createTable("T", {Field{"N", Type::Long}});
    {
        QFile f(path("damaged.mdb"));
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        // SQLite's file header is the first 100 bytes. Writing 0xFF over the bytes after it keeps
        // the header intact but garbles the page contents, which the engine reports as malformed.
        f.seek(100);
        f.write(QByteArray(200, '\xff'));
    }
    struct Case {
        const char* file;
        const char* engineText;
    };
    // Every message must name the full path and contain the engine's own text. The missing file is
    // reported in the layer's own words.
    const Case cases[] = {
        {"jet.mdb", "file is not a database"},
        {"damaged.mdb", "malformed"},
        {"missing.mdb", "there is no such file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string text = openError(path(c.file));
        EXPECT_NE(text.find(path(c.file).toStdString()), std::string::npos) << text;
        EXPECT_NE(text.find(c.engineText), std::string::npos) << text;
    }
}

TEST_F(DbOpen, OpenRefusesAFileLockedByAnotherProgram)
{
    Database::create(path("site.mdb"))->createTable("T", {Field{"N", Type::Long}});
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path("site.mdb").toUtf8().constData(), &other), SQLITE_OK);
    // BEGIN EXCLUSIVE followed by a write holds an exclusive lock until ROLLBACK. The open attempt
    // in between must fail, with text naming the file and saying "locked".
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE; INSERT INTO T VALUES (1);", nullptr, nullptr, nullptr), SQLITE_OK);
    const std::string text = openError(path("site.mdb"));
    // The lock is released and the connection closed straight after the attempt, before the
    // checks.
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_NE(text.find("site.mdb"), std::string::npos) << text;
    EXPECT_NE(text.find("locked"), std::string::npos) << text;
}

TEST_F(DbOpen, OpenRefusesAReadOnlyFile)
{
    // The superuser ignores the permission bits, so the read-only case could not occur.
    if (geteuid() == 0)
        GTEST_SKIP() << "file permissions do not bind the superuser";
    Database::create(path("site.mdb"))->createTable("T", {Field{"N", Type::Long}});
    // Only owner reading is left. Opening needs to write, so the refusal must say "read-only".
    QFile::setPermissions(path("site.mdb"), QFile::ReadOwner);
    const std::string text = openError(path("site.mdb"));
    EXPECT_NE(text.find("site.mdb"), std::string::npos) << text;
    EXPECT_NE(text.find("read-only"), std::string::npos) << text;
}

namespace {

// Another program's count of the rows of T, read through its own connection.
int rowsSeenByOthers(const QString& file)
{
    // SecondConnection is a connection of its own, so it sees only what db has committed.
    SecondConnection other(file);
    return other.count("T");
}

// In SQLite's commit hook, a nonzero return turns the commit into a rollback. With a count of 1,
// the hook returns 1 and sets it to 0, so exactly one commit is refused. With 0, every commit
// passes.
int refuseOnce(void* refusals)
{
    int& left = *static_cast<int*>(refusals);
    return left > 0 ? left-- : 0;
}

// Refuses every rollback on the connection, counting them.
int refuseRollback(void* refused, int action, const char* what, const char*, const char*, const char*)
{
    // For SQLITE_TRANSACTION and SQLITE_SAVEPOINT, the authorizer's third argument names the
    // operation. Only "ROLLBACK" is matched, so BEGIN, COMMIT and RELEASE still pass.
    const bool rollback = (action == SQLITE_TRANSACTION || action == SQLITE_SAVEPOINT) && what
        && QByteArray(what).compare("ROLLBACK", Qt::CaseInsensitive) == 0;
    if (!rollback)
        return SQLITE_OK;
    ++*static_cast<int*>(refused);
    // SQLITE_DENY makes the ROLLBACK statement itself fail, so the layer cannot end the
    // transaction that way.
    return SQLITE_DENY;
}

} // namespace

// A commit that fails takes the whole transaction with it: the file is free
// for other programs at once, and the next change is committed on its own,
// not kept inside a transaction that can no longer commit.
TEST_F(DbDatabase, ACommitThatFailsLeavesNoTransactionOpen)
{
    db->createTable("T", {Field{"N", Type::Long}});
    const QString file = path("site.mdb");
    AnotherProgram other(file);
    int refusals = 0;
    const struct {
        const char* how;
        std::function<void()> refuse;
        bool inUse;
    } cases[] = {
        {"another program reads meanwhile", [&] { other.holdReading(); }, true},
        {"the engine refuses the commit", [&] { refusals = 1; }, false},
    };
    // The hook is installed once for both cases. During the first case, refusals is 0, so it lets
    // every commit through.
    sqlite3_commit_hook(db->handle(), refuseOnce, &refusals);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        // T is cleared before refuse() runs, so the DELETE's own commit is never the one the hook
        // refuses.
        db->execute("DELETE FROM T");
        c.refuse();
        try {
            Dao::Transaction t(*db);
            db->execute("INSERT INTO T VALUES (1)");
            db->execute("INSERT INTO T VALUES (2)");
            t.commit();
            // This line is reached only if the commit succeeded, which neither case should allow.
            ADD_FAILURE() << "committed";
        } catch (const Dao::Error& e) {
            EXPECT_EQ(e.inUse(), c.inUse) << e.description().toStdString();
        }
        // An autocommit connection has no transaction open, so the failed commit ended it.
        EXPECT_TRUE(sqlite3_get_autocommit(db->handle()));
        EXPECT_EQ(db->scalar("SELECT count(*) FROM T").toInt(), 0);
        // The other program's lock is released first so that a fresh connection can count the
        // rows.
        other.letGo();
        EXPECT_EQ(rowsSeenByOthers(file), 0);
        // In delete journal mode, a leftover "-journal" file would mean the transaction was left
        // unfinished.
        EXPECT_FALSE(QFile::exists(file + "-journal"));
        {
            // The next transaction must commit by itself, giving one row for others to see.
            Dao::Transaction next(*db);
            db->execute("INSERT INTO T VALUES (3)");
            next.commit();
        }
        EXPECT_EQ(rowsSeenByOthers(file), 1);
    }
}

// The same when a change is refused before the commit: nothing of the
// transaction stays, though releasing its savepoint would have to commit.
TEST_F(DbDatabase, ATransactionUndoneWhileAnotherProgramReadsLeavesNoTransactionOpen)
{
    db->createTable("T", {Field{"N", Type::Long}});
    AnotherProgram other(path("site.mdb"));
    // The read lock is taken before the transaction, so ending it cannot involve a commit that
    // would need the write lock.
    other.holdReading();
    {
        // The transaction ends without commit while the file is read elsewhere. The insert of 1
        // must be undone and the connection left in autocommit.
        Dao::Transaction t(*db);
        db->execute("INSERT INTO T VALUES (1)");
    }
    EXPECT_TRUE(sqlite3_get_autocommit(db->handle()));
    other.letGo();
    db->execute("INSERT INTO T VALUES (2)");
    // Only row 2 is seen, committed by itself straight after the other program let go.
    EXPECT_EQ(rowsSeenByOthers(path("site.mdb")), 1);
}

// A transaction that reads before it writes waits for another program's
// short write, as a single change does, and reads the table as that
// program left it.
TEST_F(DbDatabase, ATransactionThatReadsFirstWaitsOutAnotherProgramsWrite)
{
    db->createTable("T", {Field{"N", Type::Long}});
    db->execute("INSERT INTO T VALUES (1)");
    auto rs = db->openTable("T");
    {
        // ShortWrite performs a brief insert of 2 from another connection. waitedFor reports
        // whether db had to wait for it.
        ShortWrite other(path("site.mdb"), "INSERT INTO T VALUES (2)");
        Dao::Transaction t(*db);
        const int highest = db->scalar("SELECT max(N) FROM T").toInt();
        rs->addNew();
        rs->setValue("N", highest + 10);
        rs->update();
        t.commit();
        EXPECT_TRUE(other.waitedFor());
    }
    EXPECT_EQ(db->scalar("SELECT group_concat(N) FROM (SELECT N FROM T ORDER BY N)").toString(), "1,2,12");
    EXPECT_EQ(rowsSeenByOthers(path("site.mdb")), 3);
}

// A reading only reads: a change made in it is refused and keeps nothing,
// and the next change after it is committed at once. Inside a transaction a
// reading adds nothing: the change is the transaction's.
TEST_F(DbDatabase, AReadingRefusesAChange)
{
    db->createTable("T", {Field{"N", Type::Long}});
    auto rs = db->openTable("T");
    const struct {
        const char* how;
        std::function<void()> change;
    } cases[] = {
        {"a statement", [&] { db->execute("INSERT INTO T VALUES (1)"); }},
        {"a recordset",
         [&] {
             rs->addNew();
             rs->setValue("N", 1);
             rs->update();
         }},
        {"a transaction",
         [&] {
             Dao::Transaction t(*db);
             db->execute("INSERT INTO T VALUES (1)");
             t.commit();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        {
            Dao::Reading reading(*db);
            EXPECT_THROW(c.change(), Dao::Error);
        }
        // The recordset case leaves an added record pending after its update is refused.
        // cancelUpdate drops it before the count is checked.
        rs->cancelUpdate();
        EXPECT_EQ(rs->recordCount(), 0);
        EXPECT_EQ(rowsSeenByOthers(path("site.mdb")), 0);
    }
    // Once the Reading has ended, a plain statement commits at once and others see it.
    db->execute("INSERT INTO T VALUES (2)");
    EXPECT_EQ(rowsSeenByOthers(path("site.mdb")), 1);
    {
        Dao::Transaction t(*db);
        // A Reading opened inside a transaction does not refuse, so the insert of 3 is committed
        // with the transaction.
        Dao::Reading reading(*db);
        db->execute("INSERT INTO T VALUES (3)");
        t.commit();
    }
    EXPECT_EQ(rowsSeenByOthers(path("site.mdb")), 2);
}

// When not even a rollback can end the failed transaction, the connection
// is opened again: the next change is committed, and a recordset opened
// before reads the table as it is.
TEST_F(DbDatabase, ATransactionTheEngineCannotRollBackGoesWithTheConnection)
{
    db->createTable("T", {Field{"N", Type::Long}});
    db->execute("INSERT INTO T VALUES (7)");
    auto rs = db->openTable("T");
    AnotherProgram other(path("site.mdb"));
    other.holdReading();
    int refused = 0;
    // From here on, every rollback on this connection is refused. The held read lock makes the
    // commit fail, so the failed transaction cannot be ended by rolling back.
    sqlite3_set_authorizer(db->handle(), refuseRollback, &refused);
    {
        Dao::Transaction t(*db);
        rs->addNew();
        rs->setValue("N", 8);
        rs->update();
        // Inside the transaction, the recordset counts its own new record 8 alongside 7.
        EXPECT_EQ(rs->recordCount(), 2);
        EXPECT_THROW(t.commit(), Dao::Error);
    }
    // At least one rollback was attempted and refused, which may happen more than once.
    EXPECT_GE(refused, 1);
    EXPECT_TRUE(sqlite3_get_autocommit(db->handle()));
    // A connection of its own: rollbacks are taken again.
    db->begin();
    db->execute("INSERT INTO T VALUES (10)");
    db->rollback();
    EXPECT_TRUE(sqlite3_get_autocommit(db->handle()));
    // The recordset opened earlier now reads the table as stored: one record, 7, with 8 gone.
    EXPECT_EQ(rs->recordCount(), 1);
    rs->moveFirst();
    EXPECT_EQ(rs->value("N").toInt(), 7);
    other.letGo();
    // The new connection got the same FULL synchronous setting as the first.
    EXPECT_EQ(db->scalar("PRAGMA synchronous").toInt(), 2);   // set up as before
    rs->addNew();
    rs->setValue("N", 9);
    rs->update();
    // Others see the two records 7 and 9, committed through the recordset on the new connection.
    EXPECT_EQ(rowsSeenByOthers(path("site.mdb")), 2);
    EXPECT_EQ(rs->recordCount(), 2);
}

// A site database held by another program is refused in words that say so,
// and the refusal tells that it is a matter of time.
TEST_F(DbOpen, AFileHeldByAnotherProgramIsInUse)
{
    Database::create(path("site.mdb"))->createTable("T", {Field{"N", Type::Long}});
    AnotherProgram other(path("site.mdb"));
    other.holdWhole();
    // The three open entry points are taken as function pointers, so each is called the same way
    // with one path.
    for (auto open : {&Database::open, &Database::openToInspect, &Database::openForReading}) {
        try {
            open(path("site.mdb"));
            ADD_FAILURE() << "opened";
        } catch (const Dao::Error& e) {
            EXPECT_TRUE(e.inUse());
            // The message must both say the file is in use and carry the engine's "database is
            // locked" text. e.inUse() flags the refusal as a matter of waiting.
            EXPECT_TRUE(e.description().contains("is in use by another program; try again when that program has "
                                                 "finished with it (database is locked)"))
                << e.description().toStdString();
        }
    }
}

// A file of no bytes (a copy that failed, as a rule) is no database: it is
// refused and left as it is.
TEST_F(DbOpen, AnEmptyFileIsRefusedAndLeftEmpty)
{
    // SQLite by itself takes an empty file as a new database. Each open must refuse it instead,
    // with the exact message given.
    writeFile(path("empty.mdb"), "");
    for (auto open : {&Database::open, &Database::openToInspect, &Database::openForReading}) {
        try {
            open(path("empty.mdb"));
            ADD_FAILURE() << "opened";
        } catch (const Dao::Error& e) {
            EXPECT_EQ(e.description(), "The site database " + path("empty.mdb")
                                           + " cannot be opened: the file is empty (0 bytes): it holds no database.");
        }
    }
    // Still 0 bytes, so no attempt wrote a database into the file.
    EXPECT_EQ(QFileInfo(path("empty.mdb")).size(), 0);
}
