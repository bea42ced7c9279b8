// What the menu items that act in the main window itself do: Delete All
// points, the prism list after the prisms editor, the station message, the
// options, the plot layers, the plotting-program tables, the about box, the
// transfer window and the warning labels of the recording screen.
#include "db/database.h"
#include "exchange.h"
#include "frm_ce_updownload.h"
#include "frm_main.h"
#include "frm_polesheet.h"
#include "frm_theodolite.h"
#include "ini_key.h"
#include "ini_section.h"
#include "mdi_main.h"
#include "notices_heard.h"
#include "plot_layers.h"
#include "points_notice.h"
#include "qt_print.h"
#include "sample_window.h"
#include "scripted_prompter.h"
#include "site_database.h"
#include "state.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace Ostrel;

namespace {

class MenuCommands : public SampleWindow {
protected:
    // Counts the rows through the site database; the table name is pasted into the SQL.
    int rows(const char* table) { return SiteDB->scalar(QStringLiteral("SELECT count(*) FROM ") + table).toInt(); }
    // Reads the key from the CFG file on disk, so it sees what the command wrote, not what is in
    // memory.
    QString cfgKey(const char* name) const { return KeyIn(cfg, "[OSTREL]", name); }
    // Each entry is name=data, and the data is the prism's index into PoleHeights and PoleOffsets.
    QStringList prisms()
    {
        QStringList out;
        for (int k = 0; k < frm().txtPrism->count(); ++k)
            out << frm().txtPrism->itemText(k) + "=" + frm().txtPrism->itemData(k).toString();
        return out;
    }
};

// The message must match this text exactly for the default answer to be looked up.
const QString DeleteAllQuestion = "Warning:  This action will permanently remove all records from the current points "
                                  "table.  Continue anyway?";

} // namespace

TEST_F(MenuCommands, DeleteAllPointsEmptiesTheTableOnlyAfterYes)
{
    main->mnuDeleteAll->trigger();   // Return: No
    EXPECT_EQ(prompter.messages, QStringList{DeleteAllQuestion});
    // No is the default button, so pressing Return keeps the points.
    EXPECT_EQ(prompter.defaultOf.value(DeleteAllQuestion), Answer::No);
    EXPECT_EQ(rows("points"), 7);
    EXPECT_EQ(frm().txtTotalRecords->text(), "7");

    // Windows showing the table are told once, when the records are gone.
    int recordsWhenTold = -1;
    // Records the row count at the moment of the notice, which shows that the rows were gone
    // before windows were told.
    QObject::connect(&projectNotice(), &ProjectNotice::pointsTableReplaced, main.get(),
                     [&] { recordsWhenTold = rows("points"); });
    // Collects the notices that are heard while it exists.
    Notices notices;
    prompter.answers = {Answer::Yes};
    main->mnuDeleteAll->trigger();
    EXPECT_EQ(notices.heard, QStringList{"notice: points table"}) << notices.heard.join('|').toStdString();
    EXPECT_EQ(recordsWhenTold, 0);
    EXPECT_EQ(rows("points"), 0);
    // The recordset is opened again on the emptied table.
    EXPECT_TRUE(PointsRS && PointsRS->recordCount() == 0);
    EXPECT_EQ(PointsTable, "points");
    EXPECT_EQ(frm().txtTotalRecords->text(), "0");
    EXPECT_EQ(frm().txtUnit->currentText(), "");
    EXPECT_EQ(frm().txtXYZ[0]->currentText(), "");
    EXPECT_EQ(frmMain::BoxText(frm().FieldBox(FieldIndexOf("NOTES"))), "");
    EXPECT_EQ(frmMain::BoxText(frm().FieldBox(FieldIndexOf("CODE"))), "");
}

TEST_F(MenuCommands, DeleteAllPointsRefusedByTheEngineIsToldAndTheTableOpenAgain)
{
    // The trigger makes the engine refuse the delete. Its text has to appear in the second
    // message, after the question.
    SiteDB->execute("CREATE TRIGGER keep BEFORE DELETE ON points BEGIN SELECT RAISE(ABORT, 'the table is kept'); END");
    prompter.answers = {Answer::Yes};
    main->mnuDeleteAll->trigger();
    ASSERT_EQ(prompter.messages.size(), 2);
    EXPECT_TRUE(prompter.messages[1].startsWith("The points were not deleted: ")) << prompter.messages[1].toStdString();
    EXPECT_TRUE(prompter.messages[1].contains("the table is kept"));
    EXPECT_EQ(rows("points"), 7);
    ASSERT_TRUE(PointsRS);
    EXPECT_EQ(PointsRS->recordCount(), 7);
    EXPECT_EQ(frm().txtTotalRecords->text(), "7");
    // B2 is the unit of the last of the seven records, shown again once the table is open again.
    EXPECT_EQ(frm().txtUnit->currentText(), "B2");   // the last record, shown again
}

// What the prisms editor wrote (here through its connection) is read again
// when it closes.
TEST_F(MenuCommands, ThePrismListIsReadAgainAfterThePrismsEditor)
{
    QStringList editors;
    QStringList written;
    // Stands in for the modal editor: it runs the SQL queued in written as if the editor had
    // stored it, then closes without blocking.
    frm().runModal = [&](QDialog& d) {
        editors << d.windowTitle();
        for (const QString& sql : written)
            SiteDB->execute(sql);
        d.reject();
        return d.result();
    };
    // Index 2 is Pole 2.00 before the change. Once Big pole is added it moves to index 3, and the
    // selection follows it by name.
    frm().txtPrism->setCurrentIndex(2);   // Pole 2.00
    written = {"INSERT INTO Ostrel_Poles (Name, Height, Offset) VALUES ('Big pole', NULL, 0.1)",
               "UPDATE Ostrel_Poles SET Offset = NULL WHERE Name = 'Hand prism'"};
    main->mnuEditPrisms->trigger();
    // The list is sorted by name, and the data numbers the prisms from 1 in that order.
    const QStringList expected{"Big pole=1", "Hand prism=2", "Pole 1.50=3", "Pole 2.00=4"};
    EXPECT_EQ(prisms(), expected);
    EXPECT_EQ(editors, QStringList{"Poles"});
    EXPECT_EQ(prompter.messages,
              QStringList{"Invalid values found in Prisms table.  Verify prism heights and offsets"});
    // Big pole, number 1, had a NULL height and Hand prism, number 2, had its offset set to NULL.
    // Both read as 0, and the height 0 is also written back to the table.
    EXPECT_EQ(PoleHeights[1], 0);
    EXPECT_EQ(PoleOffsets[2], 0);
    EXPECT_EQ(SiteDB->scalar("SELECT Height FROM Ostrel_Poles WHERE Name = 'Big pole'").toDouble(), 0);
    EXPECT_EQ(frm().txtPrism->currentText(), "Pole 2.00");
    // The pole height box shows the height of the selected prism.
    EXPECT_EQ(frm().txtPoleHT->text(), "2");   // what the next shot takes

    // Again: the same numbering, and nothing left to mend.
    prompter.messages.clear();
    // A change that alters nothing gives the same numbering, and with no NULLs left there is
    // nothing to tell.
    written = {"UPDATE Ostrel_Poles SET Height = Height"};
    main->mnuEditPrisms->trigger();
    EXPECT_EQ(prisms(), expected);
    EXPECT_TRUE(prompter.messages.isEmpty());

    // Without prisms the warning shows.
    written = {"DELETE FROM Ostrel_Poles"};
    // With no prisms left, the list is empty and the pole warning shows.
    main->mnuEditPrisms->trigger();
    EXPECT_TRUE(prisms().isEmpty());
    EXPECT_FALSE(frm().lblPoleWarning->isHidden());
}

// A prism stored by another program with its height or offset left empty
// is listed, mended and told once the prisms editor closes, also when
// nothing was changed in it.
TEST_F(MenuCommands, ThePrismListIsReadAgainAfterThePrismsEditorClosedWithoutAChange)
{
    // Written through a second connection, so the prism list does not change until the editor
    // closes.
    Dao::Database::open(SiteDBFile)
        ->execute("INSERT INTO Ostrel_Poles (Name, Height, Offset) VALUES ('Big pole', NULL, 0.1), "
                  "('Small pole', 0.5, NULL)");
    ASSERT_EQ(frm().txtPrism->findText("Big pole"), -1);
    QStringList editors;
    frm().runModal = [&](QDialog& d) {
        editors << d.windowTitle();
        // Presses the real editor's Close without changing anything.
        dynamic_cast<frmPolesheet&>(d).Command2->click();   // Close
        return d.result();
    };
    main->mnuEditPrisms->trigger();
    EXPECT_EQ(editors, QStringList{"Poles"});
    EXPECT_EQ(prompter.messages,
              QStringList{"Invalid values found in Prisms table.  Verify prism heights and offsets"});
    const int big = frm().txtPrism->findText("Big pole"), small = frm().txtPrism->findText("Small pole");
    ASSERT_GE(big, 0);
    ASSERT_GE(small, 0);
    // The combo's data indexes the arrays, so the mended values are found by the prism's number.
    EXPECT_EQ(PoleHeights[frm().txtPrism->itemData(big).toInt()], 0);
    EXPECT_EQ(PoleOffsets[frm().txtPrism->itemData(small).toInt()], 0);
    EXPECT_EQ(SiteDB->scalar("SELECT Height FROM Ostrel_Poles WHERE Name = 'Big pole'").toDouble(), 0);
    EXPECT_EQ(SiteDB->scalar("SELECT Offset FROM Ostrel_Poles WHERE Name = 'Small pole'").toDouble(), 0);

    // Closed again: nothing left to mend or to tell.
    prompter.messages.clear();
    main->mnuEditPrisms->trigger();
    EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.messages.join('|').toStdString();
}

TEST_F(MenuCommands, ViewCurrentCoordinatesShowsTheStationWithThreeDecimals)
{
    // The station name is trimmed. Each coordinate is shown with three decimals, so -0.25 gives
    // -0.250 and 101.5504 gives 101.550, and every line, the last one too, ends in \r.
    CurrentStation = "  DATUM A ";
    StationX = 1000;
    StationY = -0.25;
    StationZ = 101.5504;
    main->mnuStationStatus->trigger();
    EXPECT_EQ(prompter.messages,
              QStringList{"Current station: DATUM A\r   X: 1000.000\r   Y: -0.250\r   Z: 101.550\r"});
}

TEST_F(MenuCommands, AutoFindUnitNeedsUnitsOnlyToBeTurnedOn)
{
    main->mnuFindUnit->trigger();
    EXPECT_TRUE(LimitChecking);
    EXPECT_TRUE(main->mnuFindUnit->isChecked());
    EXPECT_FALSE(frm().lblAutoFind->isHidden());
    // Turning it on writes YES to the CFG file at once.
    EXPECT_EQ(cfgKey("Limitchecking"), "YES");

    // WHERE 0 matches no row, which leaves an open recordset with no units.
    UnitsRS = SiteDB->openQuery("SELECT * FROM Ostrel_Units WHERE 0");   // no units
    // Turning it off needs no units and raises no message.
    main->mnuFindUnit->trigger();
    EXPECT_TRUE(prompter.messages.isEmpty());
    EXPECT_FALSE(LimitChecking);
    EXPECT_TRUE(frm().lblAutoFind->isHidden());
    EXPECT_EQ(cfgKey("Limitchecking"), "NO");
    main->mnuFindUnit->trigger();
    // Turning it on with no units is refused with a message, and the option stays off.
    EXPECT_EQ(prompter.messages, QStringList{"No units defined -- Auto-find Unit option is not available"});
    EXPECT_FALSE(LimitChecking);
    EXPECT_FALSE(main->mnuFindUnit->isChecked());
    EXPECT_EQ(cfgKey("Limitchecking"), "NO");
}

TEST_F(MenuCommands, UpperCaseAllEntriesPutsTheMenusInCapitals)
{
    const int code = FieldIndexOf("CODE");
    // A lower-case menu type and a list with a space after one comma; the space is kept when the
    // list is put in capitals, giving " CHARCOAL".
    FieldMenu[code] = "Bone,lithic, charcoal";
    FieldType[code] = "menu";
    QComboBox* box = frm().MenuBox[code];
    box->clear();
    box->addItems(FieldMenu[code].split(','));
    box->setEditText("typed");
    main->mnuUpperCase->trigger();
    EXPECT_EQ(FieldMenu[code], "BONE,LITHIC, CHARCOAL");
    QStringList items;
    for (int k = 0; k < box->count(); ++k)
        items << box->itemText(k);
    EXPECT_EQ(items, QStringList({"BONE", "LITHIC", " CHARCOAL"}));
    // Text typed into the box is not put in capitals.
    EXPECT_EQ(box->currentText(), "typed");
    // The key is written in lower case, yes or no, unlike Limitchecking's YES and NO.
    EXPECT_EQ(cfgKey("UpperCase"), "yes");
    // Turning it off changes no list.
    main->mnuUpperCase->trigger();
    EXPECT_EQ(FieldMenu[code], "BONE,LITHIC, CHARCOAL");
    EXPECT_EQ(cfgKey("UpperCase"), "no");
}

TEST_F(MenuCommands, ConvertMakesTheMissingTablesOnceAndStaysOffUntilADatabaseLacksThem)
{
    EXPECT_TRUE(main->mnuConvert2Kartelo->isEnabled());
    main->mnuConvert2Kartelo->trigger();
    EXPECT_EQ(prompter.messages, QStringList{"Done"});
    EXPECT_TRUE(TableExists("Context"));
    EXPECT_TRUE(TableExists("XYZ"));
    // Once the tables exist, the item is turned off.
    EXPECT_FALSE(main->mnuConvert2Kartelo->isEnabled());

    // A database that has both keeps it off; one that lacks them turns it on.
    prompter.files = {dir.filePath("sample.mdb")};
    // Reopening the converted sample keeps it off; a new empty database has neither table and
    // turns it on.
    main->mnuOpenDB->trigger();
    EXPECT_FALSE(main->mnuConvert2Kartelo->isEnabled());
    const QString bare = dir.filePath("bare.mdb");
    Dao::Database::create(bare);
    prompter.files = {bare};
    main->mnuOpenDB->trigger();
    EXPECT_TRUE(main->mnuConvert2Kartelo->isEnabled());
}

TEST_F(MenuCommands, EachWarningLabelRunsTheCommandThatMendsIt)
{
    ClickLabel* const labels[] = {frm().lblCFGWarning,  frm().lblDBWarning,      frm().lblPointsWarning,
                                  frm().lblPoleWarning, frm().lblOstrelWarning, frm().lblStationWarning};
    QStringList chooser;
    frm().runModal = [&](QDialog& d) {
        chooser << d.windowTitle();
        d.reject();
        return d.result();
    };
    // The Ostrel warning flag is cleared before the labels are clicked.
    warning(Warning::Ostrel) = false;
    for (ClickLabel* l : labels)
        emit l->clicked();
    // Open CFG's and Open Site Database's dialogs, the chooser, the prisms
    // editor, the instrument window, the station set-up.
    ASSERT_EQ(prompter.fileDialogs.size(), 2u);
    EXPECT_EQ(prompter.fileDialogs[0].title, "Open existing CFG file");
    EXPECT_EQ(prompter.fileDialogs[1].title, "Open Existing Database");
    EXPECT_EQ(chooser, QStringList({"Open/Create Point File", "Poles", "Station Setup"}));
    EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.messages.join('|').toStdString();
    // The instrument window is not run through runModal; it stays as a child of the main window.
    EXPECT_EQ(main->findChildren<frmTheodolite*>().size(), 1);
}

TEST_F(MenuCommands, TheAboutBoxNamesTheVersion)
{
    // The edition reads on from the version line.
    EXPECT_EQ(aboutTexts(), QStringList({"Ostrel Version 1.0", "Ostrel Version 1.0", "in its current edition, 1.1"}));
}

TEST_F(MenuCommands, TheTransferItemShowsTheTransferWindowUnlessTheInstrumentIsBusy)
{
    QStringList shown;
    // Records the window's title and the file it offers instead of running it.
    frm().runModal = [&](QDialog& d) {
        auto& transfer = dynamic_cast<frmCEupdownload&>(d);
        shown << transfer.windowTitle() + ": " + transfer.txtPPCFile->text();
        return 0;
    };
    main->FileTransfer->trigger();
    {
        // While the lock is held, the item shows nothing and gives no message; the lock is
        // released at the end of this block.
        OstrelWindows::ExchangeLock shot;
        main->FileTransfer->trigger();
    }
    EXPECT_EQ(shown, QStringList{"Transfer between PC and Pocket PC: My Documents\\sample.cfg"});
    EXPECT_TRUE(prompter.messages.isEmpty());
}

TEST(PlotLayers, TheLayerItemsAndAllFollowEachOther)
{
    using L = PlotLayers;
    using N = PlotLayers::Next;
    // One click and what should follow from it. The shown flags are in the order Points, Units,
    // Datums.
    struct Step {
        int click;   // a layer, or -1 for All
        std::array<bool, 3> shown;
        const char* caption;
        N next;
    };
    // Turning a layer on gives ShowAndRedraw, turning one off while others stay gives Redraw, and
    // none left gives Unload. All shows every layer when its caption reads All and hides them when
    // it reads None. After All the caption carries an ampersand, after a toggle it does not.
    const Step steps[] = {
        {L::Points, {true, false, false}, "None", N::ShowAndRedraw},
        {L::Points, {false, false, false}, "All", N::Unload},
        {-1, {true, true, true}, "&None", N::ShowAndRedraw},
        {L::Units, {true, false, true}, "None", N::Redraw},
        {-1, {false, false, false}, "&All", N::Unload},
        {L::Datums, {false, false, true}, "None", N::ShowAndRedraw},
        {L::Units, {false, true, true}, "None", N::ShowAndRedraw},
        {L::Datums, {false, true, false}, "None", N::Redraw},
    };
    PlotLayers layers;
    for (const Step& s : steps) {
        // A click of -1 calls all(); any other value is cast to a layer and toggled.
        const N next = s.click < 0 ? layers.all() : layers.toggle(L::Layer(s.click));
        EXPECT_EQ(layers.shown, s.shown);
        EXPECT_EQ(layers.allCaption, s.caption);
        EXPECT_EQ(next, s.next);
    }
    // After the plot closed, All shows everything, whatever the caption read.
    layers.unloaded();
    EXPECT_EQ(layers.allCaption, "&All");
    layers.allCaption = "All";
    // A caption of "All" without the ampersand still makes all() show everything.
    EXPECT_EQ(layers.all(), N::ShowAndRedraw);
}
