// Every writer of the points table sends the one notice that the table
// changed, once the change is in the file: a window reading the table then
// finds it.
#include "editing_fixture.h"
#include "points_table.h"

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

} // namespace
