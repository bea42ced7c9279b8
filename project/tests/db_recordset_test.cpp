// The recordset: which record is current after each operation, seek,
// bookmarks, and the values a column refuses.
#include "db_fixture.h"

using Dao::Database;
using Dao::Field;
using Dao::Type;

namespace {

// Table Pts with records RecNo 1..5 (units A1..A5) in the order of the
// record-counter index, open as rs.
class DbRecordset : public TempFolder {
protected:
    // Every test starts from the same five records, with rs on RecordCounter.
    void SetUp() override { fill(); }

    // (Re)makes the table and opens rs over it.
    void fill()
    {
        // The old recordset is dropped before the table it reads is deleted and made again.
        rs.reset();
        if (db->tableExists("Pts"))
            db->deleteTable("Pts");
        // Code is a Text(4) without the zero-length flag. Must has both trailing flags, and
        // ARequiredFieldIsRefusedAtUpdate depends on its required rule.
        db->createTable("Pts", {Field{"RecNo", Type::Long}, Field{"UNIT", Type::Text, 10, true},
                                Field{"X", Type::Double}, Field{"SUFFIX", Type::Integer},
                                Field{"Code", Type::Text, 4}, Field{"Must", Type::Text, 4, true, true}});
        // RecordCounter is primary, required and unique on RecNo. UnitName is only unique, on
        // UNIT.
        db->createIndex("Pts", {"RecordCounter", {"RecNo"}, true, true, true});
        db->createIndex("Pts", {"UnitName", {"UNIT"}, false, false, true});
        // The rows are inserted as 4, 2, 5, 1, 3, so the index order 1 to 5 differs from insertion
        // order. WithoutIndexTheTableRunsInTheOrderRowsWereAdded reads that order back.
        for (int n : {4, 2, 5, 1, 3})
            db->execute("INSERT INTO Pts (RecNo, UNIT, Must) VALUES (?, ?, 'm')", {n, QString("A%1").arg(n)});
        // The table and index are named in lower case. rs->index() later returns the stored
        // spelling "RecordCounter".
        rs = db->openTable("pts");
        rs->setIndex("recordcounter");
    }

    // This throws when there is no current record, because value() does.
    int current() const { return rs->value("RecNo").toInt(); }

    // Must is filled because update refuses a record without it. UNIT gets "B<n>" so appended
    // records differ from the fill's "A<n>".
    void append(int recNo)
    {
        rs->addNew();
        rs->setValue("RecNo", recNo);
        rs->setValue("UNIT", QString("B%1").arg(recNo));
        rs->setValue("Must", "m");
        rs->update();
    }

    std::unique_ptr<Database> db = Database::create(path("site.mdb"));
    std::unique_ptr<Dao::Recordset> rs;
};

} // namespace

TEST_F(DbRecordset, OpensOnTheFirstRecordInIndexOrder)
{
    EXPECT_EQ(rs->index(), "RecordCounter");
    // The count is known straight after opening. The recordset stands on the first record in index
    // order, not at either end.
    EXPECT_EQ(rs->recordCount(), 5);
    EXPECT_FALSE(rs->bof());
    EXPECT_FALSE(rs->eof());
    QList<int> order;
    for (rs->moveFirst(); !rs->eof(); rs->moveNext())
        order << current();
    EXPECT_EQ(order, QList<int>({1, 2, 3, 4, 5}));
}

TEST_F(DbRecordset, WithoutIndexTheTableRunsInTheOrderRowsWereAdded)
{
    // A recordset with no index set runs in insertion order, giving 4, 2, 5, 1, 3.
    auto plain = db->openTable("Pts");
    QList<int> order;
    for (; !plain->eof(); plain->moveNext())
        order << plain->value("recno").toInt();
    EXPECT_EQ(order, QList<int>({4, 2, 5, 1, 3}));
    // seek needs an index, so it throws here.
    EXPECT_THROW(plain->seek({1}), Dao::Error);
}

TEST_F(DbRecordset, BofAndEofAtBothEnds)
{
    rs->moveLast();
    EXPECT_EQ(current(), 5);
    // Moving past the last record sets eof. value and another moveNext then throw.
    rs->moveNext();
    EXPECT_TRUE(rs->eof());
    EXPECT_FALSE(rs->bof());
    EXPECT_THROW(rs->value("RecNo"), Dao::Error);
    EXPECT_THROW(rs->moveNext(), Dao::Error);
    // movePrevious from eof returns to the last record, 5. moveNext from bof below likewise
    // returns to 1.
    rs->movePrevious();
    EXPECT_EQ(current(), 5);
    rs->moveFirst();
    rs->movePrevious();
    EXPECT_TRUE(rs->bof());
    EXPECT_FALSE(rs->eof());
    EXPECT_THROW(rs->movePrevious(), Dao::Error);
    rs->moveNext();
    EXPECT_EQ(current(), 1);
}

TEST_F(DbRecordset, AnEmptyTableIsAtBothEnds)
{
    db->execute("DELETE FROM Pts");
    // requery picks up the statement's DELETE. An empty table is at both ends at once, and
    // moveFirst, moveLast and value all throw.
    rs->requery();
    EXPECT_TRUE(rs->bof());
    EXPECT_TRUE(rs->eof());
    EXPECT_EQ(rs->recordCount(), 0);
    EXPECT_THROW(rs->moveFirst(), Dao::Error);
    EXPECT_THROW(rs->moveLast(), Dao::Error);
    EXPECT_THROW(rs->value("UNIT"), Dao::Error);
    // An append turns the empty set into one record that moveLast can reach.
    append(1);
    EXPECT_EQ(rs->recordCount(), 1);
    rs->moveLast();
    EXPECT_EQ(current(), 1);
}

TEST_F(DbRecordset, AppendKeepsThePreviousRecordCurrentAndTakesItsPlaceInOrder)
{
    struct Case {
        int recNo;
        QList<int> order;
    };
    // The appended RecNo decides where the record sits: 9 goes after 5, and 0 goes before 1.
    const Case cases[] = {
        {9, {1, 2, 3, 4, 5, 9}},   // the usual append, at the end
        {0, {0, 1, 2, 3, 4, 5}},   // before the first
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.recNo);
        fill();
        rs->moveFirst();
        rs->moveNext();
        append(c.recNo);
        // The record that was current before the append, 2, stays current.
        EXPECT_EQ(current(), 2);
        EXPECT_EQ(rs->recordCount(), 6);
        // lastModified is a bookmark to the appended record, so setBookmark moves there.
        rs->setBookmark(rs->lastModified());
        EXPECT_EQ(current(), c.recNo);
        QList<int> order;
        for (rs->moveFirst(); !rs->eof(); rs->moveNext())
            order << current();
        EXPECT_EQ(order, c.order);
    }
}

TEST_F(DbRecordset, AppendInTheMiddleAndAfterEof)
{
    // The records become 10 to 50, leaving gaps for 25.
    db->execute("UPDATE Pts SET RecNo = RecNo * 10");
    rs->requery();
    rs->moveLast();
    rs->moveNext();                       // after the last record
    append(25);
    // An append made at eof leaves the recordset at eof.
    EXPECT_TRUE(rs->eof());
    rs->movePrevious();
    // Stepping back from eof gives the last record in index order, 50, not the 25 just added.
    EXPECT_EQ(current(), 50);
    rs->setBookmark(rs->lastModified());
    rs->moveNext();
    // From 25, moveNext reaches 30, so 25 sits between 20 and 30 in the index order.
    EXPECT_EQ(current(), 30);
}

TEST_F(DbRecordset, DeleteLeavesNoCurrentRecordUntilAMove)
{
    rs->seek({3});
    // After a delete there is no current record, yet neither bof nor eof is set. value and edit
    // throw until a move.
    rs->deleteCurrent();
    EXPECT_FALSE(rs->bof());
    EXPECT_FALSE(rs->eof());
    EXPECT_THROW(rs->value("UNIT"), Dao::Error);
    EXPECT_THROW(rs->edit(), Dao::Error);
    EXPECT_EQ(rs->recordCount(), 4);
    // Moving on from the deleted 3 reaches 4, the next record in order.
    rs->moveNext();
    EXPECT_EQ(current(), 4);
    rs->deleteCurrent();
    // With 3 and 4 both gone, moving back from the deleted 4 reaches 2.
    rs->movePrevious();
    EXPECT_EQ(current(), 2);
    rs->moveLast();
    rs->deleteCurrent();
    rs->moveNext();
    EXPECT_TRUE(rs->eof());
    // Records 3, 4 and 5 were deleted in the table itself, so 1,2 remain.
    EXPECT_EQ(db->scalar("SELECT group_concat(RecNo) FROM (SELECT RecNo FROM Pts ORDER BY RecNo)").toString(), "1,2");
}

TEST_F(DbRecordset, SeekHitAndMiss)
{
    rs->seek({4});
    EXPECT_FALSE(rs->noMatch());
    EXPECT_EQ(current(), 4);
    rs->moveNext();
    EXPECT_EQ(current(), 5);
    // The text "2" is converted to the key's type before matching.
    rs->seek({"2"});                      // the number as text, as a box holds it
    EXPECT_EQ(current(), 2);
    rs->seek({42});
    // A miss sets noMatch and eof and leaves no current record.
    EXPECT_TRUE(rs->noMatch());
    EXPECT_TRUE(rs->eof());
    EXPECT_THROW(rs->value("RecNo"), Dao::Error);
    rs->setIndex("UNITNAME");
    // On the unique text index, "a3" finds "A3" without case.
    rs->seek({"a3"});
    EXPECT_FALSE(rs->noMatch());
    EXPECT_EQ(current(), 3);
    // Two key values against a one-field index are refused.
    EXPECT_THROW(rs->seek({"A1", 2}), Dao::Error);
    EXPECT_THROW(rs->setIndex("NoSuchIndex"), Dao::Error);
}

TEST_F(DbRecordset, SeekFindsARecordAddedElsewhere)
{
    // The record is added by a statement after rs was opened, and seek still finds it.
    db->execute("INSERT INTO Pts (RecNo, Must) VALUES (7, 'm')");
    rs->seek({7});
    EXPECT_FALSE(rs->noMatch());
    EXPECT_EQ(current(), 7);
}

TEST_F(DbRecordset, BookmarkSurvivesAnAppendAndARequery)
{
    rs->seek({3});
    const Dao::Bookmark mark = rs->bookmark();
    // A bookmark taken before an append still finds its record afterwards.
    append(6);
    rs->moveFirst();
    rs->setBookmark(mark);
    EXPECT_EQ(current(), 3);
    db->execute("INSERT INTO Pts (RecNo, Must) VALUES (0, 'm')");
    // After requery, the count includes the record added by the statement. The recordset stands on
    // the first record, 0, and the old bookmark still finds 3.
    rs->requery();
    EXPECT_EQ(rs->recordCount(), 7);
    EXPECT_EQ(current(), 0);
    rs->setBookmark(mark);
    EXPECT_EQ(current(), 3);
    // A bookmark that matches no record throws.
    EXPECT_THROW(rs->setBookmark(99999), Dao::Error);
}

TEST_F(DbRecordset, ValuesByNameInAnyCaseWithNullInvalid)
{
    rs->seek({1});
    EXPECT_EQ(rs->value("unit").toString(), "A1");
    // The value types follow the columns: QString for text, Int for Long.
    EXPECT_EQ(rs->value("Unit").typeId(), QMetaType::QString);
    EXPECT_EQ(rs->value("RECNO").typeId(), QMetaType::Int);
    // X was never set, so its NULL comes back as an invalid QVariant. An unknown field is
    // different: hasField is false and value throws.
    EXPECT_FALSE(rs->value("x").isValid());
    EXPECT_TRUE(rs->hasField("sUFFIX"));
    EXPECT_FALSE(rs->hasField("Depth"));
    EXPECT_THROW(rs->value("Depth"), Dao::Error);
    // fieldNames follows declaration order.
    EXPECT_EQ(rs->fieldNames().first(), "RecNo");
}

TEST_F(DbRecordset, ValuesAColumnRefusesAtSetValue)
{
    struct Case {
        const char* field;
        QVariant value;
    };
    // Each case breaks one rule: 11 characters in a Text(10), a decimal comma, a word in a Double,
    // 40000 in an Integer, an empty Code, and a field that does not exist.
    const Case refused[] = {
        {"UNIT", "ABCDEFGHIJK"},   // 11 characters in a Text(10)
        {"X", "12,5"},
        {"X", "north"},
        {"SUFFIX", 40000},
        {"Code", ""},              // no zero-length text allowed
        {"Nothing", 1},
    };
    rs->seek({1});
    rs->edit();
    for (const Case& c : refused) {
        SCOPED_TRACE(c.field);
        // valueAsStored refuses exactly what setValue refuses, so a value can be checked in
        // advance.
        EXPECT_THROW(rs->valueAsStored(c.field, c.value), Dao::Error);
        EXPECT_THROW(rs->setValue(c.field, c.value), Dao::Error);
    }
    // Every refused value left the record untouched, so the update stores UNIT A1 and an X that is
    // still NULL.
    rs->update();
    EXPECT_EQ(rs->value("UNIT").toString(), "A1");
    EXPECT_FALSE(rs->value("X").isValid());
    try {
        rs->edit();
        rs->setValue("UNIT", "ABCDEFGHIJK");
        FAIL();
    } catch (const Dao::Error& e) {
        // The refusal names the field.
        EXPECT_TRUE(e.description().contains("UNIT")) << e.description().toStdString();
    }
}

TEST_F(DbRecordset, ValuesAreStoredAsTheirColumns)
{
    struct Case {
        const char* field;
        QVariant value;
        QVariant stored;
    };
    // Worked conversions: " 12.5 " is trimmed to 12.5, a blank becomes NULL, "2.5" rounds half to
    // even as 2 and 3.5 as 4, and 12 becomes "12". Ten characters fit the Text(10), and an empty
    // UNIT is allowed.
    const Case cases[] = {
        {"X", " 12.5 ", 12.5},
        {"X", "  ", QVariant()},      // a blank number box is no value
        {"SUFFIX", "2.5", 2},         // halves to the even number
        {"SUFFIX", 3.5, 4},
        {"UNIT", 12, "12"},
        {"UNIT", "ABCDEFGHIJ", "ABCDEFGHIJ"},
        {"UNIT", "", ""},
    };
    rs->seek({1});
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " " + c.value.toString().toStdString());
        // Told beforehand, without a change of the record.
        const QVariant before = rs->value(c.field);
        // valueAsStored gives the converted value without changing the record or starting an edit.
        EXPECT_EQ(rs->valueAsStored(c.field, c.value), c.stored);
        EXPECT_EQ(rs->value(c.field), before);
        EXPECT_FALSE(rs->editing());
        rs->edit();
        rs->setValue(c.field, c.value);
        rs->update();
        // After update, the stored value equals what valueAsStored predicted.
        EXPECT_EQ(rs->value(c.field), c.stored);
    }
}

TEST_F(DbRecordset, ARequiredFieldIsRefusedAtUpdate)
{
    rs->addNew();
    rs->setValue("RecNo", 6);
    // The required Must was never set. update throws and leaves the record in editing.
    EXPECT_THROW(rs->update(), Dao::Error);
    EXPECT_TRUE(rs->editing());
    // cancelUpdate drops the new record, so neither the recordset nor the table gains a row.
    rs->cancelUpdate();
    EXPECT_EQ(rs->recordCount(), 5);
    EXPECT_EQ(db->scalar("SELECT count(*) FROM Pts").toInt(), 5);
}

TEST_F(DbRecordset, EditKeepsTheEditedRecordCurrentWhereverItMoves)
{
    rs->seek({2});
    rs->edit();
    rs->setValue("RecNo", 10);
    // The pending 10 shows before update. After update, record 2 moves to the end of the index
    // order, with 5 before it.
    EXPECT_EQ(current(), 10);             // the change shows before it is stored
    rs->update();
    EXPECT_EQ(current(), 10);
    // After an edit, lastModified points at the edited record.
    EXPECT_EQ(rs->lastModified(), rs->bookmark());
    rs->movePrevious();
    EXPECT_EQ(current(), 5);
    rs->moveLast();
    EXPECT_EQ(current(), 10);
}

TEST_F(DbRecordset, AMoveCancelsAChangeNotStored)
{
    rs->addNew();
    rs->setValue("RecNo", 8);
    // A move discards the pending new record. update and setValue then throw, because nothing is
    // being edited.
    rs->moveLast();
    EXPECT_FALSE(rs->editing());
    EXPECT_THROW(rs->update(), Dao::Error);
    EXPECT_THROW(rs->setValue("RecNo", 1), Dao::Error);
    EXPECT_EQ(rs->recordCount(), 5);
}

TEST_F(DbRecordset, ARowChangedByAStatementIsReadFresh)
{
    rs->seek({1});
    EXPECT_EQ(rs->value("UNIT").toString(), "A1");
    // A statement on the same Database changes the current row, and the recordset reads the new
    // value at once.
    db->execute("UPDATE Pts SET UNIT = ? WHERE RecNo = 1", {"Z9"});
    EXPECT_EQ(rs->value("UNIT").toString(), "Z9");
}

// Another program changes the row the recordset stands on after it was
// read: the value is the one stored now, read alone, in a transaction or
// in a reading.
TEST_F(DbRecordset, ARowAnotherProgramChangedIsReadFresh)
{
    const struct {
        const char* when;
        std::function<std::string()> read;
    } cases[] = {
        {"alone", [this] { return rs->value("UNIT").toString().toStdString(); }},
        {"in a transaction",
         [this] {
             Dao::Transaction t(*db);
             return rs->value("UNIT").toString().toStdString();
         }},
        {"in a reading",
         [this] {
             Dao::Reading reading(*db);
             return rs->value("UNIT").toString().toStdString();
         }},
        {"alone after a reading",
         [this, reads = 0]() mutable {
             std::optional<Dao::Reading> reading;
             if (reads++ == 0)
                 reading.emplace(*db);
             return rs->value("UNIT").toString().toStdString();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.when);
        fill();
        rs->seek({2});
        ASSERT_EQ(rs->value("UNIT").toString(), "A2");
        // rawSql commits from a separate connection after the recordset has read the row.
        rawSql(path("site.mdb"), "UPDATE Pts SET UNIT = 'Z2' WHERE RecNo = 2");
        EXPECT_EQ(c.read(), "Z2");
        // And again: each commit of another program is seen.
        rawSql(path("site.mdb"), "UPDATE Pts SET UNIT = 'Y2' WHERE RecNo = 2");
        EXPECT_EQ(c.read(), "Y2");
    }
}

TEST_F(DbRecordset, AQueryRecordsetHoldsTypedRowsAndIsReadOnly)
{
    auto q = db->openQuery("SELECT RecNo, UNIT, max(RecNo) AS top FROM Pts WHERE UNIT <> ? GROUP BY RecNo ORDER BY RecNo",
                           {"A1"}, Dao::RecordsetType::Snapshot);
    EXPECT_EQ(q->recordCount(), 4);
    EXPECT_EQ(q->value("recno").typeId(), QMetaType::Int);
    EXPECT_EQ(q->value("recno").toInt(), 2);
    q->moveLast();
    EXPECT_EQ(q->value("UNIT").toString(), "A5");
    const Dao::Bookmark mark = q->bookmark();
    q->moveFirst();
    // Bookmarks work on a snapshot as well. The aliased aggregate "top" reads 5 on the last row.
    q->setBookmark(mark);
    EXPECT_EQ(q->value("top").toInt(), 5);
    // A query recordset refuses adding and deleting.
    EXPECT_THROW(q->addNew(), Dao::Error);
    EXPECT_THROW(q->deleteCurrent(), Dao::Error);
    // An aggregate over no rows still gives one row, holding NULL. The unaliased column is named
    // by its expression text.
    auto none = db->openQuery("SELECT max(RecNo) FROM Pts WHERE RecNo > 100");
    EXPECT_EQ(none->recordCount(), 1);
    EXPECT_FALSE(none->value("max(RecNo)").isValid());
}

TEST_F(DbRecordset, ManyDifferentStatementsLeaveTheRecordsetsWorking)
{
    // The layer keeps a limited number of statements prepared. Whatever the
    // number of other statements run before it, an index lookup, which runs
    // several statements at once, keeps working.
    int unique = 0;
    // There are 71 rounds, running 70 to 140 distinct SELECTs each, 7455 in all. Each round
    // switches index, and both orders end at A5.
    for (int k = 0; k <= 70; ++k) {
        for (int n = 0; n < 70 + k; ++n)
            ASSERT_EQ(db->scalar(QString("SELECT %1").arg(++unique)).toInt(), unique);
        rs->setIndex(k % 2 ? "UnitName" : "RecordCounter");
        rs->moveLast();
        EXPECT_EQ(rs->value("UNIT").toString(), "A5");
    }
}

namespace {

// The ways a change is undone: a savepoint, a transaction rolled back by the
// program, and one the engine rolls back after a failing statement.
struct Undoing {
    const char* way;
    // undo runs the change and then undoes it in its own way.
    std::function<void(Database&, const std::function<void()>&)> undo;
};

const Undoing undoings[] = {
    {"savepoint", [](Database& d, const std::function<void()>& change) {
         // The Transaction is destroyed without commit, so the change is undone.
         Dao::Transaction t(d);
         change();
     }},
    {"transaction", [](Database& d, const std::function<void()>& change) {
         d.begin();
         change();
         d.rollback();
     }},
    {"engine", [](Database& d, const std::function<void()>& change) {
         // IF NOT EXISTS lets every call reuse the same table and trigger, since fill does not
         // remove them.
         d.execute("CREATE TABLE IF NOT EXISTS Refused (a)");
         // RAISE(ROLLBACK) in the trigger makes SQLite roll back the whole open transaction when a
         // row is inserted into Refused.
         d.execute("CREATE TRIGGER IF NOT EXISTS refuse BEFORE INSERT ON Refused "
                   "BEGIN SELECT RAISE(ROLLBACK, 'undone'); END");
         d.begin();
         change();
         EXPECT_THROW(d.execute("INSERT INTO Refused VALUES (1)"), Dao::Error);
         // Autocommit confirms that the engine itself ended the transaction.
         EXPECT_TRUE(sqlite3_get_autocommit(d.handle()));
     }},
};

} // namespace

// After a rollback the cursor, its count and the values it serves are the
// table's again: the next append shows once, a deleted record comes back,
// an edited value is read as stored.
TEST_F(DbRecordset, AfterARollbackTheCursorMatchesItsTable)
{
    auto recNos = [this] {
        QList<int> order;
        // An empty set is skipped because moveFirst throws on an empty table.
        if (rs->recordCount() > 0)
            for (rs->moveFirst(); !rs->eof(); rs->moveNext())
                order << current();
        return order;
    };
    const QList<int> five{1, 2, 3, 4, 5};
    for (const Undoing& u : undoings) {
        SCOPED_TRACE(u.way);

        fill();
        rs->seek({3});
        // The record 6 is undone. The count returns to 5 and the recordset still stands on 3.
        u.undo(*db, [this] { append(6); });
        EXPECT_EQ(rs->recordCount(), 5);
        EXPECT_EQ(current(), 3);
        append(7);
        // The next append, 7, shows once, and the count matches the table.
        EXPECT_EQ(rs->recordCount(), db->scalar("SELECT count(*) FROM Pts").toInt());
        EXPECT_EQ(recNos(), QList<int>({1, 2, 3, 4, 5, 7}));

        // Standing on the added record: it is gone, as if deleted.
        fill();
        // The recordset stands on 6 when 6 is undone. value then throws, as after a delete, and
        // movePrevious reaches 5.
        u.undo(*db, [this] {
            append(6);
            rs->moveLast();
        });
        EXPECT_EQ(rs->recordCount(), 5);
        EXPECT_THROW(rs->value("UNIT"), Dao::Error);
        rs->movePrevious();
        EXPECT_EQ(current(), 5);

        fill();
        rs->seek({3});
        // The deleted 3 comes back as the current record.
        u.undo(*db, [this] { rs->deleteCurrent(); });
        EXPECT_EQ(rs->recordCount(), 5);
        EXPECT_EQ(current(), 3);
        EXPECT_EQ(recNos(), five);

        fill();
        rs->seek({2});
        u.undo(*db, [this] {
            rs->edit();
            rs->setValue("UNIT", "Z2");
            rs->update();
            // Inside the change the edited "Z2" is read, and after the undo the stored "A2" is
            // read again.
            EXPECT_EQ(rs->value("UNIT").toString(), "Z2");
        });
        EXPECT_EQ(rs->value("UNIT").toString(), "A2");
    }
}

// A column added in a change that was undone is no longer read.
TEST_F(DbRecordset, AfterARollbackTheColumnsAreTheTables)
{
    for (const Undoing& u : undoings) {
        SCOPED_TRACE(u.way);
        fill();
        rs->seek({2});
        u.undo(*db, [this] {
            db->appendField("Pts", Field{"Extra", Type::Text, 5});
            // requery inside the change picks up the new column, so the undo must also take it
            // away from the recordset.
            rs->requery();
            rs->seek({2});
            EXPECT_TRUE(rs->hasField("Extra"));
        });
        // After the undo the column is gone, and the other values still read as stored.
        EXPECT_FALSE(rs->hasField("Extra"));
        EXPECT_EQ(rs->value("UNIT").toString(), "A2");
    }
}
