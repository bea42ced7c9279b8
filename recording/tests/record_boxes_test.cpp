// The suffix, unit and X, Y and Z boxes change the shown record only.
#include "editing_fixture.h"
#include "frm_offset.h"

#include <QRadioButton>

using namespace Ostrel;

namespace {

using SuffixBox = EditingScreen;

// Records 2 and 3 are A1-2 with suffixes 0 and 1, record 4 A1-3; the
// record before decides which suffix may follow it.
TEST_F(SuffixBox, ASuffixMayNotGoBelowThePrecedingRecords)
{
    const QString first = "First record on a point must have suffix=0";
    const struct {
        int recNo;
        int before;   // SUFFIX given to the record before; -1 leaves it
        const char* typed;
        QStringList messages;
        int stored;
    } cases[] = {
        {3, -1, "2", {"1 shot(s) on A1-2 changed"}, 2},
        {3, -1, "12", {"1 shot(s) on A1-2 changed"}, 2},   // each digit replaces the text
        {3, -1, "0", {first, "1 shot(s) on A1-2 changed"}, 0},
        {4, 5, "3", {"Cannot reverse Suffix sequence -- reenter"}, 0},
        {1, -1, "2", {first}, 0},   // the table's first record
    };
    for (const auto& c : cases) {
        SetUp();
        if (c.before >= 0)
            SiteDB->execute("UPDATE points SET SUFFIX = ? WHERE RecNo = ?", {c.before, c.recNo - 1});
        showRecord(c.recNo);
        focus(frm.txtSuffix);
        type(QString::fromLatin1(c.typed));
        enter();
        EXPECT_EQ(prompter.messages, c.messages) << c.recNo << " " << c.typed;
        EXPECT_EQ(stored(c.recNo, "SUFFIX").toInt(), c.stored) << c.recNo << " " << c.typed;
        EXPECT_EQ(frm.txtSuffix->text(), QString::number(c.stored)) << c.recNo << " " << c.typed;
        EXPECT_EQ(currentRecNo(), c.recNo);   // the next edit changes this record
    }
}

TEST_F(SuffixBox, ATypedSuffixLeftWithoutEnterDisappears)
{
    showRecord(3);
    focus(frm.txtSuffix);
    type("4");
    leave();
    EXPECT_EQ(frm.txtSuffix->text(), "1");
    EXPECT_EQ(stored(3, "SUFFIX").toInt(), 1);
}

using UnitBox = EditingScreen;

// The list is read from the units table; a unit picked from it moves the
// shown first shot there with the unit's next ID.
TEST_F(UnitBox, AUnitPickedFromTheListMovesAFirstShot)
{
    SiteDB->execute("INSERT INTO Ostrel_Units (Unit, ID, SUFFIX) VALUES ('C3', '   12', 0)");
    showRecord(5);   // A1-4, A1's last ID
    pick(frm.txtUnit, "C3");
    EXPECT_EQ(items(frm.txtUnit), QStringList({"A1", "B2", "C3", "SURF"}));
    EXPECT_EQ(stored(5, "UNIT"), "C3");
    EXPECT_EQ(stored(5, "ID"), "   13");
    EXPECT_EQ(storedUnit("C3", "ID"), "   13");
    EXPECT_EQ(storedUnit("A1", "ID"), "    3");
    EXPECT_EQ(frm.txtID->currentText(), "   13");
    leave();
    EXPECT_EQ(frm.txtUnit->currentText(), "C3");
    EXPECT_GE(announced, 1);
}

// With records shown, keys neither commit a unit nor change one: what is
// typed, or stepped to with the arrows, goes when the box is left.
TEST_F(UnitBox, KeysDoNotMoveARecord)
{
    showRecord(5);
    focus(frm.txtUnit);
    type("B2");
    enter();
    press(Qt::Key_Down);
    leave();
    EXPECT_EQ(frm.txtUnit->currentText(), "A1");
    EXPECT_EQ(frm.txtID->currentText(), "    4");
    EXPECT_EQ(stored(5, "UNIT"), "A1");
    EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.messages.join('|').toStdString();
}

TEST_F(UnitBox, AContinuationShotKeepsItsUnit)
{
    showRecord(3);
    pick(frm.txtUnit, "B2");
    EXPECT_EQ(prompter.messages, QStringList{"You cannot change unit within a series"});
    EXPECT_EQ(frm.txtUnit->currentText(), "B2");   // until the box is left
    leave();
    EXPECT_EQ(frm.txtUnit->currentText(), "A1");
    EXPECT_EQ(frm.txtID->currentText(), "    2");
    EXPECT_EQ(frm.txtSuffix->text(), "1");
    EXPECT_EQ(stored(3, "UNIT"), "A1");
}

using XYZBoxes = EditingScreen;

// B2-2 (record 7) lies at X 1010.733.
TEST_F(XYZBoxes, ACoordinateTypedAndEnteredIsStoredWithoutAMessage)
{
    showRecord(7);
    focus(frm.txtXYZ[0]);
    type("10x10.8");
    enter();
    EXPECT_DOUBLE_EQ(stored(7, "X").toDouble(), 1010.8);
    EXPECT_EQ(frm.txtXYZ[0]->currentText(), "1010.800");
    EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.messages.join('|').toStdString();
    EXPECT_EQ(announced, 1);
}

TEST_F(XYZBoxes, WhatIsNoCoordinateOrNotEnteredIsNotStored)
{
    const struct {
        const char* typed;
        int endKey;   // 0: the box is left
        const char* message;
        const char* box;
    } cases[] = {
        {"-", Qt::Key_Return, "This field requires numeric input only", "-"},
        {"1.2.3", Qt::Key_Return, "This field requires numeric input only", "1.2.3"},
        {"999", Qt::Key_Escape, "", "1010.733"},
        {"999", 0, "", "1010.733"},
    };
    for (const auto& c : cases) {
        showRecord(7);
        focus(frm.txtXYZ[0]);
        type(QString::fromLatin1(c.typed));
        if (c.endKey == Qt::Key_Return)
            enter();
        else if (c.endKey == Qt::Key_Escape)
            escape();
        else
            leave();
        EXPECT_EQ(prompter.messages.join('|'), QLatin1String(c.message)) << c.typed;
        EXPECT_EQ(frm.txtXYZ[0]->currentText(), c.box) << c.typed;
        EXPECT_DOUBLE_EQ(stored(7, "X").toDouble(), 1010.733);
        leave();
        EXPECT_EQ(frm.txtXYZ[0]->currentText(), "1010.733");
    }
}

// An offset of 5 cm east is stored once its question is answered Yes;
// Cancel in the offset window stores nothing.
TEST_F(XYZBoxes, AnOffsetMovesTheCoordinate)
{
    for (bool ok : {false, true}) {
        showRecord(7);
        dialogs.then<frmOffSet>([ok](frmOffSet& offset) {
            offset.Text1->setText("5");
            if (ok)
                offset.Command1_Click();
            else
                offset.Command2_Click();
        });
        prompter.answers = {Answer::Yes};
        pick(frm.txtXYZ[0], "Offset East");
        EXPECT_EQ(dialogs.shown.last(), "Offset East");
        EXPECT_DOUBLE_EQ(stored(7, "X").toDouble(), ok ? 1010.783 : 1010.733);
        EXPECT_EQ(frm.txtXYZ[0]->currentText(), ok ? "1010.783" : "1010.733");
        EXPECT_EQ(prompter.messages, ok ? QStringList{"Adjust X from 1010.733 to 1010.783?"} : QStringList());
    }
}

// A coordinate that cannot be written is told; the next change is told as
// usual, not silenced by the coordinate's quiet write.
TEST_F(XYZBoxes, AFailedWriteLeavesTheNextMessageAlone)
{
    SiteDB->execute("CREATE TRIGGER refuse BEFORE UPDATE OF X ON points BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    showRecord(7);
    focus(frm.txtXYZ[0]);
    type("1011");
    enter();
    ASSERT_EQ(prompter.messages.size(), 1);
    EXPECT_TRUE(prompter.messages[0].startsWith("Error when writing ")) << prompter.messages[0].toStdString();
    EXPECT_DOUBLE_EQ(stored(7, "X").toDouble(), 1010.733);
    escape();
    focus(fieldBox("NOTES"));
    type("sieve");
    enter();
    EXPECT_EQ(prompter.messages.value(1), "1 shot(s) on B2-2 changed");
}

} // namespace
