// A new project made from the menus, starting without a settings file, its
// fields and a shot button defined in the editors, up to recorded shots, and
// found again at the next start.
#include "db/database.h"
#include "frm_buttons.h"
#include "frm_dup_id.h"
#include "frm_edit_field.h"
#include "frm_main.h"
#include "frm_pointfiles.h"
#include "frm_polesheet.h"
#include "frm_theodolite.h"
#include "ini_section.h"
#include "mdi_main.h"
#include "qt_print.h"
#include "scripted_prompter.h"
#include "settings_file.h"
#include "state.h"
#include "textfile.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTabWidget>
#include <QRadioButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Ostrel;

TEST(NewProject, MadeFromTheMenusRecordsASimulatedShot)
{
    // The prompter stands in for every dialog, handing out its files, inputs and answers in order
    // as they are asked for.
    QTemporaryDir dir;
    ScriptedPrompter prompter;
    const QString cfg = dir.filePath("dig.cfg");
    const QString db = dir.filePath("dig.mdb");
    // With no settings file the program starts without a project, so the CFG warning shows.
    ASSERT_FALSE(FileExists(SettingsPath()));
    {
        mdiMain main;
        main.MDIForm_Load();
        frmMain& frm = *main.recordingScreen();
        EXPECT_FALSE(frm.lblCFGWarning->isHidden());

        // New CFG only takes the name here; the file is written when the field editor saves with
        // Command2_Click.
        prompter.files = {cfg};
        main.mnuNewCFG->trigger();
        ASSERT_FALSE(FileExists(cfg));
        // The field editor: the fields every project has, and a menu field.
        auto* editor = qobject_cast<frmEditField*>(main.mdiArea->activeSubWindow()->widget());
        ASSERT_NE(editor, nullptr);
        // Inputs are consumed in order: "Material" names the new field, then "flint" and "bone"
        // become its menu items. The field becomes the eighth, so its items land in FieldMenu[8],
        // upper-cased.
        prompter.inputs = {QString("Material"), QString("flint"), QString("bone")};
        editor->cmdNew_Click(1);
        editor->optType_Click(0);
        editor->cmdNew_Click(0);
        editor->cmdNew_Click(0);
        editor->Command2_Click();
        ASSERT_TRUE(FileExists(cfg));
        EXPECT_EQ(FieldCount, 8);
        EXPECT_EQ(FieldMenu[8], "FLINT,BONE");
        ASSERT_TRUE(frm.MenuBox[8]);

        main.mnuTheodolite->trigger();
        frmTheodolite* station = main.findChild<frmTheodolite*>();
        ASSERT_NE(station, nullptr);
        station->whichostrel->setCurrentIndex(frmTheodolite::Simulate);
        // The simulated station is chosen and accepted, which hides the station warning.
        station->Command1_Click(0);
        EXPECT_TRUE(frm.lblOstrelWarning->isHidden());

        // Answers are consumed in the order the item asks its questions.
        prompter.answers = {Answer::Yes, Answer::No};   // create it; import nothing
        // The name is given without an extension; the database comes out as dig.mdb.
        prompter.files = {dir.filePath("dig")};
        main.mnuNewDB->trigger();
        ASSERT_EQ(SiteDBFile, db);

        // runModal is replaced so the modal dialog is driven in place; returning its result lets
        // the menu item see OK or Cancel as usual.
        frm.runModal = [](QDialog& d) {
            auto& chooser = dynamic_cast<frmPointfiles&>(d);
            // A new database holds no points tables yet, so the typed name creates "finds".
            EXPECT_EQ(chooser.tablelist->count(), 0);
            chooser.tablename->setText("finds");
            chooser.Command1_Click(0);
            return d.result();
        };
        main.mnuNewPointsTB->trigger();
        EXPECT_EQ(PointsTable, "finds");
        EXPECT_TRUE(frm.lblPointsWarning->isHidden());

        EXPECT_FALSE(frm.lblPoleWarning->isHidden());
        frm.runModal = [](QDialog& d) {
            auto& prisms = dynamic_cast<frmPolesheet&>(d);
            prisms.txtPname->setText("Pole");
            prisms.txtPHeight->setText("1.5");
            prisms.txtPoffset->setText("0");
            prisms.cmdAdd_Click();
            prisms.Command2_Click();
            return d.result();
        };
        main.mnuEditPrisms->trigger();
        EXPECT_TRUE(frm.lblPoleWarning->isHidden());
        EXPECT_EQ(frm.txtPrism->currentText(), "Pole");
        // The station set-up is not in this version: the station goes into the CFG file.
        WriteIniSection(cfg, "[OSTREL]",
                        {{"CurrentStation", "DATUM A"}, {"StationX", "500"}, {"stationY", "700"}, {"stationZ", "10"}});
        prompter.answers = {Answer::Yes};   // continue with the station
        // Reopening through the first recent slot reads the station keys just written; the Yes
        // answer keeps the stored station.
        main.Filelist[1]->trigger();
        EXPECT_TRUE(StationInitialized);

        // A shot button presetting the menu field, with its shortcut.
        frm.runModal = [](QDialog& d) {
            auto& buttons = dynamic_cast<frmButtons&>(d);
            buttons.Button_Click(1);
            buttons.txtCaption->setText("Flint");
            buttons.AddField_Choose("material");
            buttons.MenuBox_Choose("flint");
            // The shortcut letter shows in the button caption, giving "Flint (F)".
            buttons.Shortcut_Choose("F");
            buttons.Command1_Click();
            return d.result();
        };
        main.mnuButtons->trigger();
        EXPECT_EQ(frm.Button[1]->text(), "Flint (F)");

        prompter.messages.clear();
        // The first shot records a point with no material.
        frm.cmdShoot_Click();
        // No unit keeps this project's last ID: the second object would
        // repeat ID 1, and takes the next number instead.
        frm.runModal = [](QDialog& d) {
            auto& choice = dynamic_cast<frmDupID&>(d);
            EXPECT_EQ(choice.Option1[1]->text(), "New ID of -2(0)");
            choice.Option1[1]->setChecked(true);
            choice.Command1_Click();
            return d.result();
        };
        frm.Button_Click(1);
        // No message was raised by either shot besides the duplicate-ID dialog.
        EXPECT_EQ(prompter.messages, QStringList());
        EXPECT_EQ(frm.txtTotalRecords->text(), "2");
        // Exit runs inside the block, so the window is gone before the database is opened again
        // below.
        main.mnuExit->trigger();
    }
    {
        // Record 1, shot without the button, has a null MATERIAL, and record 2 holds the menu item
        // as stored.
        auto file = Dao::Database::open(db);
        EXPECT_EQ(file->scalar("SELECT count(*) FROM finds").toInt(), 2);
        EXPECT_EQ(file->scalar("SELECT MATERIAL FROM finds WHERE RecNo = 2").toString(), "FLINT");
        EXPECT_EQ(file->scalar("SELECT ID FROM finds WHERE RecNo = 2").toString(), "    2");
        EXPECT_FALSE(file->scalar("SELECT MATERIAL FROM finds WHERE RecNo = 1").isValid());
        const double x = file->scalar("SELECT X FROM finds WHERE RecNo = 1").toDouble();
        // With the station at X 500, the simulated shot's X must land between 1500 and 1502.
        EXPECT_GE(x, 1500);
        EXPECT_LE(x, 1502);
    }
    // The next start opens the same project.
    ResetState();
    prompter.answers = {Answer::Yes};
    mdiMain again;
    again.MDIForm_Load();
    EXPECT_EQ(CFGFile, cfg);
    EXPECT_EQ(SiteDBFile, db);
    EXPECT_EQ(PointsTable, "finds");
    EXPECT_EQ(again.recordingScreen()->txtTotalRecords->text(), "2");
    EXPECT_EQ(again.recordingScreen()->Button[1]->text(), "Flint (F)");
}
