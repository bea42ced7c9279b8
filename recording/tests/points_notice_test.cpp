// Every writer of the points table sends the one notice that the table
// changed, once the change is in the file: a window reading the table then
// finds it. The recording screen's lists follow the notice.
#include "current_record.h"
#include "editing_fixture.h"
#include "points_table.h"
#include "site_database.h"

#include <QComboBox>
#include <QLineEdit>

using namespace Ostrel;

namespace {

using PointsNotice = EditingScreen;

TEST_F(PointsNotice, EveryWriterAnnouncesItsCommittedChange)
{
    const struct {
        const char* writer;
        std::function<void(frmMain&)> write;
        std::deque<Answer> answers;
        int records;          // in the file at the first notice
        const char* notes;    // NOTES of record 7 at the first notice
    } cases[] = {
        {"New Object", [](frmMain& f) { f.cmdShoot_Click(); }, {}, 8, "bucket 14"},
        {"+-Shot", [](frmMain& f) { f.cmdPlusShot_Click(); }, {}, 8, "bucket 14"},
        {"shot button", [](frmMain& f) { f.Button_Click(1); }, {}, 8, "bucket 14"},
        {"manual shot", [](frmMain&) { AddMeasurementRecord(Shot); }, {}, 8, "bucket 14"},
        {"edit", [](frmMain& f) { f.UpdatePointsTable("NOTES", "sieve", 0, 1); }, {}, 7, "sieve"},
        {"deletion", [](frmMain& f) { f.DeleteRecord(); }, {Answer::Yes}, 6, nullptr},
    };
    for (const auto& c : cases) {
        SetUp();
        QList<std::pair<int, QVariant>> seen;
        QObject::connect(&projectNotice(), &ProjectNotice::pointsChanged, &frm,
                         [&] { seen.append({file->count("points"), stored(7, "NOTES")}); });
        prompter.answers = c.answers;
        c.write(frm);
        ASSERT_FALSE(seen.isEmpty()) << c.writer;
        EXPECT_EQ(seen[0].first, c.records) << c.writer;
        EXPECT_EQ(seen[0].second, c.notes ? QVariant(c.notes) : QVariant()) << c.writer;
    }
}

// The lists of the recording screen follow the notices of units and prisms;
// the text typed into the unit box, not yet committed, and the record shown
// stay as they were.
TEST_F(PointsNotice, TheListsFollowAndWhatIsTypedStays)
{
    focus(frm.txtUnit);
    type("Z");
    ASSERT_EQ(frm.txtUnit->currentText(), "Z");
    SiteDB->execute("INSERT INTO Ostrel_Units (Unit, ID, MinX, MinY, MaxX, MaxY) VALUES ('C3', '0', 1, 1, 2, 2)");
    SiteDB->execute("UPDATE Ostrel_Poles SET Height = 1.6 WHERE Name = 'Pole 1.50'");
    ReloadUnitList();
    ReloadPrismList();
    EXPECT_GE(frm.txtUnit->findText("C3"), 0);
    EXPECT_EQ(frm.txtUnit->currentText(), "Z");
    EXPECT_TRUE(frm.txtUnit->hasFocus());
    EXPECT_EQ(frm.txtPrism->currentText(), "Pole 1.50");
    EXPECT_EQ(frm.txtPoleHT->text(), "1.6");
    EXPECT_EQ(CurrentRecNo(), 7);
    EXPECT_EQ(stored(7, "UNIT"), "B2");
    EXPECT_DOUBLE_EQ(stored(7, "PRISM").toDouble(), 1.5);
}

// The prism confirmed in the prism box after its height changed: the shown
// record's Z goes from the height the record was stored with.
TEST_F(PointsNotice, APrismConfirmedAfterItsHeightChangedCorrectsZFromTheStoredHeight)
{
    const double z = stored(7, "Z").toDouble();
    SiteDB->execute("UPDATE Ostrel_Poles SET Height = 1.6 WHERE Name = 'Pole 1.50'");
    ReloadPrismList();
    focus(frm.txtPrism);
    enter();
    EXPECT_DOUBLE_EQ(stored(7, "PRISM").toDouble(), 1.6);
    EXPECT_NEAR(stored(7, "Z").toDouble(), z - 0.1, 1e-9);
}

} // namespace
