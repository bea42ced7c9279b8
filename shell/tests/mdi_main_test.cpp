/*
 * Tests the main window as it starts, opens a CFG file, lists recent files, shows its status bar
 * and exits. Each test gets a fresh mdiMain over a temporary directory and calls MDIForm_Load
 * first, because that is where the settings file is read and the recording screen is built. The
 * ScriptedPrompter answers file dialogs with the files queued in it and records every message, so
 * a test queues a file before it triggers an item. Panels follow shared state only when
 * RefreshFromState or StateChanged is called. Tests that change shared state such as
 * StatusPanelVisible set it back at their end.
 */
#include "files.h"
#include "frm_main.h"
#include "mdi_main.h"
#include "scripted_prompter.h"
#include "set_aside_lines.h"
#include "settings_file.h"
#include "screens.h"
#include "state.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTemporaryDir>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace Ostrel;

namespace {

class MainWindow : public testing::Test {
protected:
    // Members are destroyed in reverse order, so the window goes before the prompter it may still
    // call and before the directory that holds its files.
    QTemporaryDir dir;
    ScriptedPrompter prompter;
    mdiMain main;

    // The extra lines are appended straight after the [OSTREL] keys, so they land in that section.
    // For example, {"Limitchecking=Yes"} gives Instrument, COMport and Limitchecking=Yes, then the
    // [UNIT] and [NOTES] sections. The tests look for the NOTES box at index 2.
    QString writeCfg(const QString& name, std::initializer_list<const char*> extra = {})
    {
        const QString path = dir.filePath(name);
        QByteArray text = crlf({"[OSTREL]", "Instrument=Simulate", "COMport=COM1"});
        for (const char* line : extra)
            text += QByteArray(line) + "\r\n";
        text += crlf({"[UNIT]", "Type=UNIT", "[NOTES]", "Type=TEXT", "Prompt=Notes"});
        writeFile(path, text);
        return path;
    }
    // Replaces the whole settings file, so keys left out of the list are gone. Every line ends in
    // CRLF.
    static void writeSettings(std::initializer_list<QString> lines)
    {
        QByteArray text;
        for (const QString& l : lines)
            text += l.toUtf8() + "\r\n";
        writeFile(SettingsPath(), text);
    }
    // Only the five Filelist slots, 1 to 5, are checked; a hidden slot is unused. Captions are
    // returned as shown, with an ampersand doubled (see RecentFileCaptionsShowAnAmpersandAsItIs).
    QStringList visibleRecentFiles() const
    {
        QStringList out;
        for (int n = 1; n <= 5; ++n)
            if (main.Filelist[n]->isVisible())
                out << main.Filelist[n]->text();
        return out;
    }
};

} // namespace

TEST_F(MainWindow, StartsWithTheRecordingScreenInsideAndNothingOpen)
{
    main.MDIForm_Load();
    EXPECT_EQ(main.windowTitle(), "ostrelwin");
    ASSERT_NE(main.recordingScreen(), nullptr);
    ASSERT_EQ(main.mdiArea->subWindowList().size(), 1);
    EXPECT_EQ(main.mdiArea->subWindowList()[0]->widget(), main.recordingScreen());
    // The recording screen's subwindow sits at the area's top-left corner.
    EXPECT_EQ(main.mdiArea->subWindowList()[0]->pos(), QPoint(0, 0));
    EXPECT_FALSE(main.recordingScreen()->lblCFGWarning->isHidden());
    EXPECT_TRUE(visibleRecentFiles().isEmpty());
    // Panels 3 to 7 stay hidden with nothing open, yet panel 7 already holds its text.
    for (int n = 3; n <= 7; ++n)
        EXPECT_TRUE(main.StatusPanel[n]->isHidden()) << n;
    EXPECT_EQ(main.StatusPanel[7]->text(), "Esc to cancel shot");
}

// Lines from the instrument that no shot took are where the user can look,
// never in a message: the last at the right of the status bar, all of them
// in its list.
TEST_F(MainWindow, ShowsTheLinesSetAsideInTheStatusBar)
{
    main.MDIForm_Load();
    // Set-aside notes live outside the window, so they are emptied before the checks and again at
    // the end, leaving other tests an empty list.
    OstrelWindows::ClearSetAsideNotes();
    main.RefreshFromState();
    EXPECT_TRUE(main.SetAsideLines->isHidden());
    OstrelWindows::NoteSetAside("21.324+03000000 31..00+00010000 \r\n", OstrelWindows::SetAside::BeforeRequest);
    OstrelWindows::NoteSetAside("#~&\r\n", OstrelWindows::SetAside::Unreadable);
    main.RefreshFromState();
    EXPECT_FALSE(main.SetAsideLines->isHidden());
    // The line is shown without its CRLF, and its ampersand is doubled so the button draws it
    // rather than taking it as a shortcut mark.
    EXPECT_TRUE(main.SetAsideLines->text().endsWith("Set aside a line that could not be read: #~&&"))
        << main.SetAsideLines->text().toStdString();
    // The menu is filled only when it is about to show, so the signal is emitted by hand before
    // its actions are read.
    emit main.SetAsideLines->menu()->aboutToShow();
    const QList<QAction*> listed = main.SetAsideLines->menu()->actions();
    ASSERT_EQ(listed.size(), 2);
    EXPECT_TRUE(listed[0]->text().endsWith("before it was asked: 21.324+03000000 31..00+00010000"))
        << listed[0]->text().toStdString();
    EXPECT_TRUE(prompter.messages.isEmpty());
    OstrelWindows::ClearSetAsideNotes();
}

// A shot that waits for something other than the instrument's answers says
// what it waits for where it says that Esc cancels it.
TEST_F(MainWindow, PanelSevenSaysWhatTheShotWaitsFor)
{
    main.MDIForm_Load();
    // Ostrel::StatusPanel and StatusPanelVisible are shared model state, while main.StatusPanel
    // are the widgets; both are put back at the end.
    StatusPanelVisible[6] = StatusPanelVisible[7] = true;
    Ostrel::StatusPanel[7] = "Waiting for the instrument to end the measurement given up.  Esc to cancel shot";
    main.RefreshFromState();
    EXPECT_FALSE(main.StatusPanel[7]->isHidden());
    EXPECT_EQ(main.StatusPanel[7]->text(),
              "Waiting for the instrument to end the measurement given up.  Esc to cancel shot");
    Ostrel::StatusPanel[7] = "Esc to cancel shot";
    main.RefreshFromState();
    EXPECT_EQ(main.StatusPanel[7]->text(), "Esc to cancel shot");
    StatusPanelVisible[6] = StatusPanelVisible[7] = false;
}

TEST_F(MainWindow, ShowsTheOptionsRecentFilesAndPanelsOfTheLastProject)
{
    const QString cfg = writeCfg("Site One.cfg", {"Limitchecking=Yes", "PrismPrompt=YES", "UpperCase=yes"});
    writeSettings({"Filename1=" + cfg, "Filename2=/Old/Other.cfg", "CFGFILE=" + cfg});
    main.MDIForm_Load();
    EXPECT_TRUE(main.mnuFindUnit->isChecked());
    EXPECT_TRUE(main.mnuPrismPrompt->isChecked());
    EXPECT_TRUE(main.mnuNoAlert->isChecked());      // no UpdateAlerts key
    EXPECT_TRUE(main.mnuUpperCase->isChecked());
    EXPECT_FALSE(main.recordingScreen()->lblAutoFind->isHidden());
    EXPECT_EQ(visibleRecentFiles(), QStringList({cfg, "/Old/Other.cfg"}));
    // The panel shows the file name in lower case followed by two spaces: "Site One.cfg" gives
    // "site one.cfg  ".
    EXPECT_EQ(main.StatusPanel[3]->text(), "CFG: site one.cfg  ");
    EXPECT_FALSE(main.StatusPanel[3]->isHidden());
    EXPECT_TRUE(main.StatusPanel[7]->isHidden());
}

TEST_F(MainWindow, OpenCfgOpensTheChosenFileAndCancelChangesNothing)
{
    main.MDIForm_Load();
    // With no file queued, the dialog is answered as cancelled and CFGFile stays empty.
    main.mnuOpenCFG->trigger();
    EXPECT_EQ(CFGFile, "");
    const QString cfg = writeCfg("site.cfg");
    prompter.files.push_back(cfg);
    main.mnuOpenCFG->trigger();
    EXPECT_EQ(CFGFile, cfg);
    EXPECT_EQ(main.StatusPanel[3]->text(), "CFG: site.cfg  ");
    EXPECT_TRUE(main.recordingScreen()->lblCFGWarning->isHidden());
    EXPECT_EQ(visibleRecentFiles(), QStringList({cfg}));
    // Opening the file built the NOTES box.
    ASSERT_NE(main.recordingScreen()->TextBox[2], nullptr);
}

TEST_F(MainWindow, TheCfgWarningOpensACfg)
{
    main.MDIForm_Load();
    const QString cfg = writeCfg("site.cfg");
    prompter.files.push_back(cfg);
    // Clicking the label does what Open CFG does and takes the queued file.
    emit main.recordingScreen()->lblCFGWarning->clicked();
    EXPECT_EQ(CFGFile, cfg);
}

TEST_F(MainWindow, AMissingRecentFileEmptiesTheScreenAndStaysListed)
{
    const QString cfg = writeCfg("site.cfg");
    writeSettings({"Filename1=" + cfg, "Filename2=" + dir.filePath("gone.cfg"), "CFGFILE=" + cfg});
    main.MDIForm_Load();
    ASSERT_NE(main.recordingScreen()->TextBox[2], nullptr);
    prompter.messages.clear();
    // Slot 2 holds gone.cfg. The failure is told in one message whose parts are joined by \r; it
    // does not set CancelFlag, it tears down the field boxes, and both entries stay in the list.
    main.Filelist[2]->trigger();
    EXPECT_EQ(prompter.messages, QStringList({"CFG file not found: " + dir.filePath("gone.cfg")
                                              + "\rOpen a CFG file with File > Open CFG, or choose one from the "
                                                "recent files in the File menu."}));
    EXPECT_EQ(CFGFile, "");
    EXPECT_FALSE(CancelFlag);
    EXPECT_EQ(main.recordingScreen()->VarLabel[2], nullptr);
    EXPECT_EQ(main.recordingScreen()->TextBox[2], nullptr);
    EXPECT_EQ(visibleRecentFiles().size(), 2);
    EXPECT_EQ(main.StatusPanel[3]->text(), "");
}

TEST_F(MainWindow, ExitWritesTheSettingsAndTheCfgOnce)
{
    const QString cfg = writeCfg("site.cfg", {"Limitchecking=Yes"});
    writeSettings({"CFGFILE=" + cfg});
    main.MDIForm_Load();
    // Changed after loading, so only Exit can have written Limitchecking=No into the file.
    LimitChecking = false;
    main.mnuExit->trigger();
    const QByteArray settings = readFile(SettingsPath());
    EXPECT_TRUE(settings.contains(("CFGFILE=" + cfg + "\r\n").toUtf8()));
    // Width is the frame width times 15, after a space: a frame 800 pixels wide is written as
    // "Width= 12000".
    EXPECT_TRUE(settings.contains(QStringLiteral("Width= %1\r\n").arg(main.frameGeometry().width() * 15).toUtf8()));
    EXPECT_TRUE(readFile(cfg).contains("Limitchecking=No\r\n"));
    EXPECT_FALSE(main.isVisible());
    // Closing again (the frame after Exit) writes nothing more.
    writeFile(cfg, "changed");
    main.close();
    EXPECT_EQ(readFile(cfg), "changed");
}

TEST_F(MainWindow, RecentFileCaptionsShowAnAmpersandAsItIs)
{
    writeSettings({"Filename1=/dig/R&D.cfg"});
    main.MDIForm_Load();
    // A recent file's caption doubles the ampersand so the menu shows it literally.
    EXPECT_EQ(main.Filelist[1]->text(), "/dig/R&&D.cfg");
}

TEST_F(MainWindow, PanelsOfARunningShotFollowTheModel)
{
    main.MDIForm_Load();
    StatusPanelVisible[6] = StatusPanelVisible[7] = true;
    // Picture 2 of Picture2 goes into panel 6 once StateChanged passes the model on.
    screens().ShowProgressPicture(2);
    screens().StateChanged();
    EXPECT_FALSE(main.StatusPanel[6]->isHidden());
    EXPECT_FALSE(main.StatusPanel[7]->isHidden());
    EXPECT_EQ(main.StatusPanel[6]->pixmap().toImage(), main.Picture2[2].toImage());
    StatusPanelVisible[6] = StatusPanelVisible[7] = false;
    screens().StateChanged();
    EXPECT_TRUE(main.StatusPanel[6]->isHidden());
    EXPECT_TRUE(main.StatusPanel[7]->isHidden());
}
