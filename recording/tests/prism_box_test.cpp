// The prism box changes the shown record's prism with its Z; the
// points-table box switches to another points table.
#include "another_program.h"
#include "cfg_file.h"
#include "editing_fixture.h"
#include "points_table.h"
#include "site_database.h"

using namespace Ostrel;

namespace {

// B2-2 (record 7) was shot with the 1.5 m pole; its Z is 99.187. The list
// holds "Hand prism" (0.2), "Pole 1.50" and "Pole 2.00".
class PrismBox : public EditingScreen {
protected:
    void SetUp() override
    {
        EditingScreen::SetUp();
        showRecord(7);
    }
};

TEST_F(PrismBox, APrismChosenWithTheMouseChangesThePoleHeightAndZ)
{
    pick(frm.txtPrism, "Pole 2.00");
    EXPECT_DOUBLE_EQ(stored(7, "PRISM").toDouble(), 2.0);
    EXPECT_DOUBLE_EQ(stored(7, "Z").toDouble(), 98.687);
    EXPECT_DOUBLE_EQ(stored(6, "Z").toDouble(), 99.205);
    EXPECT_EQ(prompter.messages, QStringList{"1 shot(s) on B2-2 changed"});
    EXPECT_EQ(frm.txtXYZ[2]->currentText(), "98.687");
    EXPECT_EQ(frm.txtPoleHT->text(), "2");
    leave();
    EXPECT_EQ(frm.txtPrism->currentText(), "Pole 2.00");   // confirmed: it stays
    EXPECT_GE(announced, 1);
}

// Another program corrected the shown record's Z after it was shown: the
// new prism corrects that Z, and the correction is not lost.
TEST_F(PrismBox, APrismChangeCorrectsTheZAnotherProgramStored)
{
    AnotherProgram(SiteDBFile).change("UPDATE points SET Z = 99.5 WHERE ID = '    2' AND UNIT = 'B2'");
    pick(frm.txtPrism, "Pole 2.00");
    EXPECT_DOUBLE_EQ(stored(7, "PRISM").toDouble(), 2.0);
    EXPECT_DOUBLE_EQ(stored(7, "Z").toDouble(), 99.0);
    EXPECT_EQ(frm.txtXYZ[2]->currentText(), "99.000");
}

// Keys step through the list showing each height; Enter takes the prism,
// leaving without Enter puts the record's back.
TEST_F(PrismBox, APrismSteppedToWithTheKeysIsTakenAtEnter)
{
    for (bool confirm : {false, true}) {
        focus(frm.txtPrism);
        press(Qt::Key_Down);
        EXPECT_EQ(frm.txtPrism->currentText(), "Pole 2.00");
        EXPECT_EQ(frm.txtPoleHT->text(), "2.000");
        EXPECT_DOUBLE_EQ(stored(7, "PRISM").toDouble(), 1.5);
        if (confirm)
            enter();
        leave();
        EXPECT_DOUBLE_EQ(stored(7, "PRISM").toDouble(), confirm ? 2.0 : 1.5);
        EXPECT_DOUBLE_EQ(stored(7, "Z").toDouble(), confirm ? 98.687 : 99.187);
        EXPECT_EQ(frm.txtPrism->currentText(), confirm ? "Pole 2.00" : "Pole 1.50");
        EXPECT_EQ(frm.txtPoleHT->text(), confirm ? "2" : "1.5");
    }
}

TEST_F(PrismBox, APrismOfTheSameHeightOrATypedLetterChangesNothing)
{
    SiteDB->execute("INSERT INTO Ostrel_Poles (Name, Height, Offset) VALUES ('Twin 1.50', 1.5, 0)");
    OpenSiteDatabase(SiteDBFile);   // the prism list again
    showRecord(7);
    pick(frm.txtPrism, "Twin 1.50");
    focus(frm.txtPrism);
    type("h");
    EXPECT_EQ(frm.txtPrism->currentText(), "Twin 1.50");
    EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.messages.join('|').toStdString();
    EXPECT_DOUBLE_EQ(stored(7, "Z").toDouble(), 99.187);
    EXPECT_EQ(announced, 0);
}

// PRISM and Z are written together or not at all; the boxes show the record
// again.
TEST_F(PrismBox, APrismChangeThatCannotBeWrittenIsToldAndUndone)
{
    SiteDB->execute("CREATE TRIGGER refuse BEFORE UPDATE OF Z ON points BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    pick(frm.txtPrism, "Pole 2.00");
    ASSERT_EQ(prompter.messages.size(), 1);
    EXPECT_TRUE(prompter.messages[0].startsWith("Error when writing ")) << prompter.messages[0].toStdString();
    EXPECT_DOUBLE_EQ(stored(7, "PRISM").toDouble(), 1.5);
    EXPECT_DOUBLE_EQ(stored(7, "Z").toDouble(), 99.187);
    EXPECT_EQ(frm.txtPrism->currentText(), "Pole 1.50");
    EXPECT_EQ(frm.txtPoleHT->text(), "1.5");
    EXPECT_EQ(frm.txtXYZ[2]->currentText(), "99.187");
}

// A second points table, "finds", with one record.
class PointsTableBox : public EditingScreen {
protected:
    void SetUp() override
    {
        EditingScreen::SetUp();
        QString finds = QStringLiteral("finds");
        CreatePointsTable(finds);
        SiteDB->execute("INSERT INTO finds (RecNo, UNIT, ID, SUFFIX, PRISM, X, Y, Z) "
                        "VALUES (1, 'SURF', '    1', 0, 2, 1001, 2001, 99)");
    }
};

TEST_F(PointsTableBox, TheListOffersTheTablesAndAPickOpensOne)
{
    frm.txtPT->showPopup();
    frm.txtPT->hidePopup();
    EXPECT_EQ(items(frm.txtPT), QStringList({"points", "finds"}));
    pick(frm.txtPT, "finds");
    EXPECT_EQ(PointsTable, "finds");
    EXPECT_EQ(frm.txtUnit->currentText(), "SURF");
    EXPECT_EQ(frm.txtTotalRecords->text(), "1");
    EXPECT_EQ(frm.txtPT->currentText(), "finds");
    KeyTable keys = Keys({"PointTable"});
    ReadIniSection(CFGFile, "[OSTREL]", keys);
    EXPECT_EQ(keys[0].value, "finds");
    EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.messages.join('|').toStdString();
}

TEST_F(PointsTableBox, ATableIsOnlyChosenFromTheList)
{
    focus(frm.txtPT);
    type("f");
    leave();
    EXPECT_EQ(frm.txtPT->currentText(), "points");
    EXPECT_EQ(PointsTable, "points");
    // Without a site database the list is left as it is.
    SiteDBFile.clear();
    frm.txtPT->showPopup();
    frm.txtPT->hidePopup();
    EXPECT_TRUE(items(frm.txtPT).isEmpty());
}

} // namespace
