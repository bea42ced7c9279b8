// The main window as the earlier edition (ostrelwin10) has it: its menus,
// its status bar of six panels, the printer window, the commands that act
// its own way, and its New CFG, Save CFG as and site database items.
#include "db/database.h"
#include "earlier_edition.h"
#include "frm_data_grid.h"
#include "frm_edit_field.h"
#include "frm_main.h"
#include "frm_pointfiles.h"
#include "frm_printer.h"
#include "ini_key.h"
#include "ini_section.h"
#include "mdi_main.h"
#include "qt_print.h"
#include "sample_window.h"
#include "widget_texts.h"
#include "state.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <gtest/gtest.h>

using namespace Ostrel;

namespace {

class EarlierMainWindow : private EarlierEdition, public SampleWindow {
protected:
    static QString cfgKey(const char* name) { return KeyIn(CFGFile, "[OSTREL]", name); }
};

} // namespace

TEST_F(EarlierMainWindow, TheMenusHaveNoTransferSetAngleOrSpeechAndShowThePrinter)
{
    EXPECT_EQ(MenuTexts(main->mnuFile),
              QStringList({"&New CFG", "&Open CFG", "&Save CFG as...", "-", "[Transfer files to/from Pocket PC]", "-",
                           "Setup &Printer", "-", cfg, "[]", "[]", "[]", "[]", "-", "E&xit"}));
    EXPECT_EQ(MenuTexts(main->mnuStation),
              QStringList({"&Select Total Station Type and COM port settings", "-", "&Initialize Current Location",
                           "[Set Horizontal Angle]", "View Current &Coordinates", "&Verify Location", "-",
                           "Reset Connection"}));
    EXPECT_EQ(MenuTexts(main->mnuOptions),
              QStringList({"[Speak Unit-ID on new shots]", "&Auto-Find Unit", "&Prompt for Prism", "P&rint Shots",
                           "No Update Alert", "[]", "UpperCase all Entries", "Show Data Grid"}));
    EXPECT_TRUE(main->mnuViewAll->shortcut().isEmpty());
    EXPECT_TRUE(main->mnuDataGrid->shortcut().isEmpty());
    // Six panels; the sixth shows what is put there (the station).
    EXPECT_EQ(main->statusBar()->findChildren<QLabel*>().size(), 6);
    EXPECT_EQ(main->StatusPanel[7], nullptr);
    Ostrel::StatusPanel[6] = "Current Station: DATUM A  ";
    main->RefreshFromState();
    EXPECT_EQ(main->StatusPanel[6]->text(), "Current Station: DATUM A  ");
}

// Without a panel for it, a shot that waits for something other than the
// instrument's answers says so in the status bar for as long as it waits.
TEST_F(EarlierMainWindow, TheStatusBarSaysWhatTheShotWaitsFor)
{
    StatusPanelVisible[6] = StatusPanelVisible[7] = true;
    Ostrel::StatusPanel[7] = "Waiting for the instrument to end the measurement given up.  Esc to cancel shot";
    main->RefreshFromState();
    EXPECT_EQ(main->statusBar()->currentMessage(),
              "Waiting for the instrument to end the measurement given up.  Esc to cancel shot");
    Ostrel::StatusPanel[7] = "Esc to cancel shot";
    main->RefreshFromState();
    EXPECT_EQ(main->statusBar()->currentMessage(), "");
    StatusPanelVisible[6] = StatusPanelVisible[7] = false;
}

TEST_F(EarlierMainWindow, ThePrinterWindowOffersItsChoiceAndThePrinterDialog)
{
    QStringList options;
    bool closed = false;
    frm().runModal = [&](QDialog& d) {
        auto& printer = dynamic_cast<frmPrinter&>(d);
        for (QRadioButton* r : printer.printtype)
            options << r->text();
        printer.Command2->click();
        printer.Command1[1]->click();
        closed = !printer.isVisible() && printer.result() == QDialog::Accepted;
        return printer.result();
    };
    main->mnuPrinter->trigger();
    EXPECT_EQ(options, QStringList({"Print each recorded point", "Do not print"}));
    EXPECT_EQ(prompter.printerDialogs, 1);
    EXPECT_TRUE(closed);
}

TEST_F(EarlierMainWindow, TheCommandsActTheEarlierWay)
{
    // Reset Connection knows no simulated station.
    main->mnuResetconnection->trigger();
    EXPECT_EQ(prompter.messages,
              QStringList{"A valid total station type has not yet been selected so the connection can not be reset."});
    EXPECT_EQ(prompter.iconOf.value(prompter.messages.value(0)), Icon::Information);

    // The about box keeps its designed texts.
    EXPECT_EQ(aboutTexts(), QStringList({"Ostrel", "Ostrel 1.0", "in its earlier edition, 1.0"}));

    // UpperCase all Entries leaves the menus as they are.
    const int code = FieldIndexOf("CODE");
    FieldMenu[code] = "Bone,lithic";
    main->mnuUpperCase->trigger();
    EXPECT_TRUE(UpperCaseEntries);
    EXPECT_EQ(FieldMenu[code], "Bone,lithic");
    EXPECT_EQ(cfgKey("UpperCase"), "yes");

    // Auto-Find Unit turns on without units.
    prompter.messages.clear();
    UnitsRS = SiteDB->openQuery("SELECT * FROM Ostrel_Units WHERE 0");
    main->mnuFindUnit->trigger();
    EXPECT_TRUE(LimitChecking);
    EXPECT_TRUE(prompter.messages.isEmpty());
}

// The earlier edition chose the list's first prism, and the next shot took
// that pole's height.
TEST_F(EarlierMainWindow, AfterThePrismsEditorThePrismShownStaysChosen)
{
    frm().runModal = [](QDialog& d) {
        SiteDB->execute("UPDATE Ostrel_Poles SET Height = Height");   // what the editor wrote
        d.reject();
        return d.result();
    };
    frm().txtPrism->setCurrentIndex(2);
    const QString prism = frm().txtPrism->currentText();
    main->mnuEditPrisms->trigger();
    EXPECT_EQ(frm().txtPrism->currentText(), prism);
    EXPECT_EQ(frm().txtPoleHT->text(), QString::number(PoleHeights[frm().txtPrism->currentData().toInt()]));
}

TEST_F(EarlierMainWindow, TheDataGridAndThePlotOpenWithoutAPointsTable)
{
    PointsTable.clear();
    warning(Warning::Points) = true;
    main->mnuDataGrid->trigger();
    EXPECT_TRUE(GridShowing);
    EXPECT_EQ(main->mnuDataGrid->text(), "Hide Data Grid");
    main->mnuViewDatums->trigger();
    EXPECT_TRUE(PlotShowing);
    EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.messages.join('|').toStdString();
}

TEST_F(EarlierMainWindow, TheSiteDatabaseItemsNameTheDatabaseByItsFullPath)
{
    // New: no question about the handheld's names, no offer of the import.
    const QString made = dir.filePath("a_long_season_name.mdb");
    prompter.answers = {Answer::Yes};
    prompter.files = {made};
    main->mnuNewDB->trigger();
    EXPECT_EQ(prompter.messages, QStringList{"Create new database based on " + cfg + "?"});
    EXPECT_EQ(SiteDBFile, made);
    EXPECT_EQ(main->StatusPanel[4]->text(), "DB: " + made.toLower() + "   ");
    EXPECT_EQ(cfgKey("Database"), made);

    // Open.
    prompter.messages.clear();
    const QString sample = dir.filePath("sample10.mdb");
    prompter.files = {sample};
    main->mnuOpenDB->trigger();
    EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.messages.join('|').toStdString();
    EXPECT_EQ(prompter.fileDialogs.size(), 2u);
    EXPECT_EQ(SiteDBFile, sample);
    EXPECT_EQ(main->StatusPanel[4]->text(), "DB: " + sample.toLower() + "   ");
    EXPECT_EQ(cfgKey("Database"), sample);
}

TEST(EarlierProjectFiles, WithNothingOpenNewCfgStartsFromTheSevenFieldsInAModalEditor)
{
    EarlierEdition earlier;
    QTemporaryDir dir;
    ScriptedPrompter prompter;
    mdiMain main;
    main.MDIForm_Load();   // no settings file: nothing open
    FieldCount = 1;
    FieldName[1] = "COLOUR";
    prompter.files = {dir.filePath("dig.cfg")};
    main.mnuNewCFG->trigger();
    EXPECT_TRUE(prompter.messages.isEmpty());
    // The editor is a window of its own that keeps the rest waiting.
    const QList<frmEditField*> editors = main.findChildren<frmEditField*>();
    ASSERT_EQ(editors.size(), 1);
    EXPECT_EQ(ListTexts(editors[0]->lstFields), QStringList({"UNIT", "ID", "SUFFIX", "PRISM", "X", "Y", "Z"}));
    EXPECT_TRUE(main.mdiArea->subWindowList().size() == 1);   // the recording screen alone
    EXPECT_TRUE(editors[0]->isWindow());
    EXPECT_EQ(editors[0]->windowModality(), Qt::ApplicationModal);
    editors[0]->Command3_Click();
    // Cancelled: the fields are as they were.
    EXPECT_EQ(FieldCount, 1);
    EXPECT_EQ(FieldName[1], "COLOUR");

    // Save CFG as needs no open CFG file.
    prompter.files = {QString()};
    main.mnuSaveCFGas->trigger();
    EXPECT_EQ(prompter.fileDialogs.size(), 2u);
    EXPECT_TRUE(prompter.messages.isEmpty());
}

TEST_F(EarlierMainWindow, ThePointsTableChooserStaysOpenBesideTheProgramAndTakesNamesAsWritten)
{
    main->mnuNewPointsTB->trigger();
    const QList<frmPointfiles*> choosers = main->findChildren<frmPointfiles*>();
    ASSERT_EQ(choosers.size(), 1);
    frmPointfiles& chooser = *choosers[0];
    EXPECT_TRUE(chooser.isVisible());
    EXPECT_FALSE(chooser.isModal());
    // Esc does nothing.
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&chooser, &esc);
    EXPECT_TRUE(chooser.isVisible());
    // A name in another case is another table: making it asks first.
    chooser.tablename->setText("POINTS");
    prompter.answers = {Answer::No};
    chooser.Command1_Click(0);
    EXPECT_EQ(prompter.messages, QStringList{"Overwrite existing table?"});
    EXPECT_TRUE(CancelFlag);
    EXPECT_EQ(SiteDB->scalar("SELECT count(*) FROM points").toInt(), 7);
    // Written as the table is named, it opens, and the CFG file names it.
    main->mnuNewPointsTB->trigger();
    frmPointfiles* again = nullptr;
    for (frmPointfiles* c : main->findChildren<frmPointfiles*>())
        if (c->isVisible())
            again = c;
    ASSERT_TRUE(again);
    PointsTable.clear();
    WriteIniSection(CFGFile, "[OSTREL]", {{"PointTable", ""}});
    again->tablename->setText("points");
    again->Command1_Click(0);
    EXPECT_FALSE(CancelFlag);
    EXPECT_EQ(PointsTable, "points");
    EXPECT_EQ(cfgKey("PointTable"), "points");
}
