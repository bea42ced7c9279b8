// A table recordset and the records another program adds and deletes in the
// same file: inside a Reading or a transaction the recordset counts, moves
// over and stands on the records the file holds; outside one it looks at
// the file no more often than before, and goes on with the records it held.
#include "db_fixture.h"

using Dao::Database;
using Dao::Field;
using Dao::Type;

namespace {

// Table Pts with records RecNo 1..5, open as rs in record-counter order.
class DbOtherPrograms : public TempFolder {
protected:
    void SetUp() override
    {
        db->createTable("Pts", {Field{"RecNo", Type::Long}, Field{"UNIT", Type::Text, 10}});
        db->createIndex("Pts", {"RecordCounter", {"RecNo"}, true, true, true});
        for (int n = 1; n <= 5; ++n)
            db->execute("INSERT INTO Pts (RecNo, UNIT) VALUES (?, 'A1')", {n});
        rs = db->openTable("Pts");
        rs->setIndex("RecordCounter");
    }
    int current() const { return rs->value("RecNo").toInt(); }
    QList<int> records() const
    {
        QList<int> out;
        if (rs->recordCount() == 0)
            return out;
        for (rs->moveFirst(); !rs->eof(); rs->moveNext())
            out << current();
        return out;
    }

    std::unique_ptr<Database> db = Database::create(path("site.mdb"));
    std::unique_ptr<Dao::Recordset> rs;
};

} // namespace

TEST_F(DbOtherPrograms, InsideAReadingTheRecordsAreTheFiles)
{
    const struct {
        const char* other;
        int shown;                // the current record before
        QList<int> records;       // inside a Reading afterwards
        bool shownDeleted;
        int afterMoveNext;        // 0: past the end
    } cases[] = {
        {"DELETE FROM Pts WHERE RecNo = 5", 5, {1, 2, 3, 4}, true, 0},
        {"DELETE FROM Pts WHERE RecNo = 3", 3, {1, 2, 4, 5}, true, 4},
        {"DELETE FROM Pts WHERE RecNo = 1", 3, {2, 3, 4, 5}, false, 4},
        {"INSERT INTO Pts (RecNo, UNIT) VALUES (6, 'B2')", 5, {1, 2, 3, 4, 5, 6}, false, 6},
        {"DELETE FROM Pts", 2, {}, true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.other);
        db->execute("DELETE FROM Pts");
        for (int n = 1; n <= 5; ++n)
            db->execute("INSERT INTO Pts (RecNo, UNIT) VALUES (?, 'A1')", {n});
        rs->requery();
        rs->seek({c.shown});
        const quint64 followed = rs->recordsFollowed();
        rawSql(path("site.mdb"), c.other);
        // Outside a transaction nothing looks at the file for the records.
        EXPECT_EQ(rs->recordCount(), 5);
        EXPECT_FALSE(rs->currentDeleted());
        Dao::Reading reading(*db);
        EXPECT_EQ(rs->recordCount(), c.records.size());
        EXPECT_EQ(rs->currentDeleted(), c.shownDeleted);
        if (!c.shownDeleted)
            EXPECT_EQ(current(), c.shown);
        EXPECT_GT(rs->recordsFollowed(), followed);
        if (!c.records.isEmpty()) {
            rs->moveNext();
            EXPECT_EQ(rs->eof() ? 0 : current(), c.afterMoveNext);
        }
        EXPECT_EQ(records(), c.records);
    }
}

// The recordset's own changes, and another program's change of a value, do
// not make it read its records again.
TEST_F(DbOtherPrograms, OwnChangesAndChangedValuesAreNoRecordsFollowed)
{
    const quint64 followed = rs->recordsFollowed();
    {
        Dao::Transaction t(*db);
        rs->addNew();
        rs->setValue("RecNo", 6);
        rs->update();
        t.commit();
    }
    rawSql(path("site.mdb"), "UPDATE Pts SET UNIT = 'C3' WHERE RecNo = 2");
    {
        Dao::Reading reading(*db);
        EXPECT_EQ(records(), QList<int>({1, 2, 3, 4, 5, 6}));
        rs->seek({2});
        EXPECT_EQ(rs->value("UNIT").toString(), "C3");
    }
    EXPECT_EQ(rs->recordsFollowed(), followed);
}
