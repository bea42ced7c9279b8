// Deleting the shown shot or its whole object, and the record shown after.
#include "editing_fixture.h"
#include "silent_topcon.h"

#include <QPushButton>
#include <QTimer>

using namespace Ostrel;

namespace {

const QString Warning = QStringLiteral("Warning:  Deleting will permanently remove records.  Continue anyway?");

// A1-2 gets a third shot, record 8 with suffix 2; B2-1 a second one,
// record 9, so that A1-3's shots lie apart: records 4 and 10.
class DeleteRecord : public EditingScreen {
protected:
    void SetUp() override
    {
        EditingScreen::SetUp();
        for (const auto& [recNo, unit, id, suffix] : {std::tuple{8, "A1", "    2", 2}, std::tuple{9, "B2", "    1", 1},
                                                      std::tuple{10, "A1", "    3", 1}})
            SiteDB->execute("INSERT INTO points (RecNo, UNIT, ID, SUFFIX, PRISM, X, Y, Z) "
                            "VALUES (?, ?, ?, ?, 1.5, 1003, 2003, 99.3)",
                            {recNo, QString(unit), QString(id), suffix});
        PointsRS->requery();
        frm.UpDatePointNo();
    }
    QList<int> recNos() const
    {
        QList<int> out;
        for (int r = 1; r <= 10; ++r)
            if (stored(r, "RecNo").isValid())
                out << r;
        return out;
    }
};

struct DeleteCase {
    int shown;
    std::deque<Answer> answers;   // after the warning's Yes
    QStringList messages;         // after the warning
    QList<int> left;
    int showsAfter;
    const char* a1LastAfter;
};

void PrintTo(const DeleteCase& c, std::ostream* os)
{
    *os << "shown" << c.shown << "_answer" << (c.answers.empty() ? 0 : int(c.answers[0]));
}

class Deleting : public DeleteRecord, public testing::WithParamInterface<DeleteCase> {};

TEST_P(Deleting, DeletesTheShotOrTheObjectAndShowsItsNeighbour)
{
    const DeleteCase& c = GetParam();
    showRecord(c.shown);
    prompter.answers = {Answer::Yes};
    prompter.answers.insert(prompter.answers.end(), c.answers.begin(), c.answers.end());
    frm.Command2->click();
    EXPECT_EQ(prompter.messages.value(0), Warning);
    EXPECT_EQ(prompter.messages.mid(1), c.messages);
    EXPECT_EQ(recNos(), c.left);
    EXPECT_EQ(currentRecNo(), c.showsAfter);
    EXPECT_EQ(frm.txtCurrentRecord->text(), QString::number(c.left.indexOf(c.showsAfter) + 1));
    EXPECT_EQ(frm.txtTotalRecords->text(), QString::number(c.left.size()));
    EXPECT_EQ(storedUnit("A1", "ID"), c.a1LastAfter);
    EXPECT_TRUE(frm.Picture1->hasFocus());
}

INSTANTIATE_TEST_SUITE_P(
    Objects, Deleting,
    testing::Values(
        // A single shot that carries its unit's last ID: one question, the ID goes back.
        DeleteCase{5, {}, {}, {1, 2, 3, 4, 6, 7, 8, 9, 10}, 6, "    3"},
        // Three shots, all of them: the screen goes on after the object's last.
        DeleteCase{3, {Answer::Yes}, {"Delete all 3 records for A1-2?"}, {1, 4, 5, 6, 7, 9, 10}, 9, "    4"},
        // No on a continuation shot: that shot only; the neighbour is still the object's.
        DeleteCase{3, {Answer::No}, {"Delete all 3 records for A1-2?"}, {1, 2, 4, 5, 6, 7, 8, 9, 10}, 9, "    4"},
        // No on the first shot: refused.
        DeleteCase{2,
                   {Answer::No},
                   {"Delete all 3 records for A1-2?",
                    "You cannot delete the first shot in a series.  You must delete the entire object"},
                   {1, 2, 3, 4, 5, 6, 7, 8, 9, 10},
                   2,
                   "    4"},
        // Shots at the end of the table: the record before the object's first.
        DeleteCase{10, {Answer::Yes}, {"Delete all 2 records for A1-3?"}, {1, 2, 3, 5, 6, 7, 8, 9}, 3, "    4"}));

TEST_F(DeleteRecord, NoToTheWarningDeletesNothing)
{
    showRecord(5);
    prompter.answers = {Answer::No};
    frm.Command2->click();
    EXPECT_EQ(prompter.messages, QStringList{Warning});
    EXPECT_EQ(file->count("points"), 10);
    EXPECT_EQ(currentRecNo(), 5);
    EXPECT_EQ(prompter.defaultOf.value(Warning), Answer::No);
    EXPECT_EQ(announced, 0);
}

// The object is the record's, not what the boxes were typed over with.
TEST_F(DeleteRecord, TheShownRecordsObjectIsDeletedWhateverTheBoxesHold)
{
    showRecord(7);
    frm.txtID->setEditText("    1");
    prompter.answers = {Answer::Yes};
    frm.DeleteRecord();
    EXPECT_FALSE(stored(7, "RecNo").isValid());
    EXPECT_TRUE(stored(6, "RecNo").isValid());
    EXPECT_TRUE(stored(9, "RecNo").isValid());
}

TEST_F(DeleteRecord, DeletingTheLastObjectEmptiesTheScreen)
{
    SiteDB->execute("DELETE FROM points WHERE RecNo <> 7");
    PointsRS->requery();
    showRecord(7);
    prompter.answers = {Answer::Yes};
    frm.Command2->click();
    EXPECT_EQ(file->count("points"), 0);
    EXPECT_EQ(frm.txtCurrentRecord->text(), "0");
    EXPECT_EQ(frm.txtTotalRecords->text(), "0");
    for (QWidget* box : {static_cast<QWidget*>(frm.txtUnit), static_cast<QWidget*>(frm.txtID),
                         static_cast<QWidget*>(frm.txtSuffix), static_cast<QWidget*>(frm.txtXYZ[0]), fieldBox("NOTES"),
                         fieldBox("CODE")})
        EXPECT_EQ(frmMain::BoxText(box), "");
    EXPECT_EQ(storedUnit("B2", "ID"), "    1");
}

// The ID goes back and the shots go in one step, or neither.
TEST_F(DeleteRecord, AnObjectThatCannotBeDeletedKeepsItsShotsAndItsUnitsID)
{
    SiteDB->execute("CREATE TRIGGER refuse BEFORE DELETE ON points WHEN OLD.RecNo = 10 "
                    "BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    SiteDB->execute("UPDATE Ostrel_Units SET ID = '    3' WHERE Unit = 'A1'");
    showRecord(4);
    prompter.answers = {Answer::Yes, Answer::Yes};
    frm.Command2->click();
    ASSERT_EQ(prompter.messages.size(), 3);
    EXPECT_TRUE(prompter.messages[2].contains("disk full")) << prompter.messages[2].toStdString();
    EXPECT_EQ(recNos().size(), 10);
    EXPECT_EQ(storedUnit("A1", "ID"), "    3");
    EXPECT_EQ(currentRecNo(), 4);
    EXPECT_EQ(frm.txtID->currentText(), "    3");
    EXPECT_EQ(announced, 0);
}

TEST_F(DeleteRecord, WithoutAPointsTableDeleteObjIsRefused)
{
    warning(Warning::Points) = true;
    frm.Command2->click();
    EXPECT_EQ(prompter.messages, QStringList{"Open points table before performing this operation"});
    EXPECT_EQ(file->count("points"), 10);
}

// While a measurement waits for the instrument nothing of the project may
// change: a deletion, a prism or term picked, a unit or an offset chosen with
// the mouse all do nothing.
TEST_F(DeleteRecord, NothingIsEditedWhileAShotWaits)
{
    SilentTopcon topcon;
    showRecord(7);
    topcon.whenAsked([&] {
        prompter.answers = {Answer::Yes, Answer::Yes, Answer::Yes};
        frm.Command2->click();
        pick(frm.txtPrism, "Pole 2.00");
        pick(frm.MenuBox[FieldIndexOf("CODE")], "BONE");
        pick(frm.txtUnit, "SURF");
        pick(frm.txtXYZ[0], "Offset East");
        frm.txtID->setEditText("    9");
        emit frm.txtID->activated(0);
        escape();
    });
    frm.cmdShoot_Click();
    EXPECT_TRUE(CancelFlag);
    EXPECT_EQ(file->count("points"), 10);
    EXPECT_DOUBLE_EQ(stored(7, "PRISM").toDouble(), 1.5);
    EXPECT_EQ(stored(7, "CODE"), "SEDIMENT");
    EXPECT_EQ(stored(7, "UNIT"), "B2");
    EXPECT_EQ(stored(7, "ID"), "    2");
    EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.messages.join('|').toStdString();
    EXPECT_TRUE(dialogs.shown.isEmpty());
    EXPECT_EQ(announced, 0);
}

} // namespace
