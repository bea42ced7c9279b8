/*
 * Exercises the main window's menus against a small project. The fixture writes a CFG file and a
 * settings file that names it, then loads the form, so each test starts with that project open.
 * The tests check that each option item toggles its check mark and writes its key, and that the
 * speech item changes nothing on disk. They also check the order and visibility of every menu's
 * items, and that a running exchange disables the menus and refuses closing until it ends.
 */
#include "exchange.h"
#include "files.h"
#include "frm_main.h"
#include "frm_theodolite.h"
#include "ini_key.h"
#include "ini_section.h"
#include "mdi_main.h"
#include "qt_print.h"
#include "scripted_prompter.h"
#include "settings_file.h"
#include "screens.h"
#include "state.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QKeySequence>
#include <QMenuBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Ostrel;

namespace {

// Members are initialised in declaration order, so dir exists before cfg asks it for a path;
// moving cfg above dir would build the path from an unconstructed directory.
class Menus : public testing::Test {
protected:
    QTemporaryDir dir;
    ScriptedPrompter prompter;
    mdiMain main;
    QString cfg = dir.filePath("site.cfg");

    void SetUp() override
    {
        // Instrument=Simulate makes the station a simulated one, which the Reset Connection check
        // relies on.
        writeFile(cfg, crlf({"[OSTREL]", "Instrument=Simulate", "Limitchecking=No", "UpdateAlerts=YES",
                             "[UNIT]", "Type=UNIT"}));
        // The settings file points at the CFG file, so loading the form opens this project.
        writeFile(SettingsPath(), ("CFGFILE=" + cfg + "\r\n").toUtf8());
        main.MDIForm_Load();
    }
    // Reads a key of the [OSTREL] section as it now stands in the CFG file on disk.
    QString key(const char* name) const { return KeyIn(cfg, "[OSTREL]", name); }
};

} // namespace

TEST_F(Menus, EachOptionTogglesItsCheckAndWritesItsKey)
{
    struct Case { QAction* item; bool* option; const char* key; const char* on; const char* off; };
    // The written words differ per item: PrismPrompt uses YES/NO, UpperCase lower-case yes/no, and
    // No Update Alert is inverted, so turning it on writes UpdateAlerts=NO.
    const Case cases[] = {{main.mnuPrismPrompt, &PrismPrompt, "PrismPrompt", "YES", "NO"},
                          {main.mnuUpperCase, &UpperCaseEntries, "UpperCase", "yes", "no"},
                          {main.mnuNoAlert, &NoUpdateAlert, "UpdateAlerts", "NO", "YES"}};
    for (const Case& c : cases) {
        const bool before = *c.option;
        c.item->trigger();
        EXPECT_EQ(*c.option, !before) << c.key;
        EXPECT_EQ(c.item->isChecked(), !before) << c.key;
        // For example, with PrismPrompt off beforehand, the first trigger must leave
        // PrismPrompt=YES in the file.
        EXPECT_EQ(key(c.key), before ? c.off : c.on) << c.key;
        // The second trigger restores the option, so the loop leaves each one as it found it and
        // the key holds the opposite word.
        c.item->trigger();
        EXPECT_EQ(key(c.key), before ? c.on : c.off) << c.key;
    }
}

TEST_F(Menus, SpeechIsNeverStored)
{
    // Speech is switched on in memory and on the item, but the CFG file must stay byte for byte as
    // it was.
    const QByteArray before = readFile(cfg);
    main.mnuspeech->trigger();
    EXPECT_TRUE(SpeakUnitID);
    EXPECT_TRUE(main.mnuspeech->isChecked());
    EXPECT_EQ(readFile(cfg), before);
}

TEST_F(Menus, EveryMenuHoldsItsItemsInOrder)
{
    // "-" a separator; hidden items in brackets.
    const auto items = [](QMenu* menu) {
        QStringList out;
        for (QAction* a : menu->actions()) {
            const QString text = a->isSeparator() ? QStringLiteral("-") : a->text();
            // A hidden separator shows as "[-]" and a hidden item with no text as "[]".
            out << (a->isVisible() ? text : "[" + text + "]");
        }
        return out;
    };
    QStringList menus;
    for (QAction* a : main.menuBar()->actions())
        menus << a->text();
    EXPECT_EQ(menus, QStringList({"&File", "&Edit", "&Station", "&Plot", "&Database", "&Options", "&Help"}));
    // The open CFG's path fills the first recent-file slot; the four slots after it are hidden and
    // empty.
    EXPECT_EQ(items(main.mnuFile),
              QStringList({"&New CFG", "&Open CFG", "&Save CFG as...", "-", "Transfer files to/from Pocket PC", "[-]",
                           "[Setup &Printer]", "-", cfg, "[]", "[]", "[]", "[]", "-", "E&xit"}));
    EXPECT_EQ(items(main.mnuEdit), QStringList({"&Fields", "&Prisms", "&Units", "&Datums", "Shot &Buttons", "-",
                                                "Delete &All points"}));
    EXPECT_EQ(items(main.mnuStation),
              QStringList({"&Select Total Station Type and COM port settings", "-", "&Initialize Current Location",
                           "Set Horizontal Angle", "View Current &Coordinates", "&Verify Location", "-",
                           "Reset Connection"}));
    EXPECT_EQ(items(main.mnuPlot), QStringList({"&Points", "&Units", "&Datums", "&All"}));
    EXPECT_EQ(items(main.mnuDatabase),
              QStringList({"&New Site Database", "&Open Site Database", "-", "Select/Create &Points Table", "-",
                           "Import &Tables from External Database", "Import &Fields from CFG file", "-",
                           "&Convert Database to Kartelo Format"}));
    EXPECT_EQ(items(main.mnuOptions),
              QStringList({"Speak Unit-ID on new shots", "&Auto-Find Unit", "&Prompt for Prism", "P&rint Shots",
                           "No Update Alert", "[Default unit=]", "UpperCase all Entries", "Show Data Grid"}));
    EXPECT_EQ(items(main.mnuHelp), QStringList({"&Status", "&About"}));
    EXPECT_EQ(main.mnuViewAll->shortcut(), QKeySequence("Ctrl+P"));
    EXPECT_EQ(main.mnuDataGrid->shortcut(), QKeySequence("Ctrl+G"));
    EXPECT_TRUE(main.mnuConvert2Kartelo->isEnabled());
    // On a simulated station the item only reports, through the prompter, that nothing can be
    // reset.
    main.mnuResetconnection->trigger();
    EXPECT_EQ(prompter.messages.last(), "A simulated station cannot be reset");
}

TEST_F(Menus, WhileAnExchangeRunsTheMenusAndClosingWait)
{
    {
        // The lock lasts to the end of this block; while it lives, the menu bar and the shoot
        // button are disabled.
        OstrelWindows::ExchangeLock exchange;
        EXPECT_FALSE(main.menuBar()->isEnabled());
        EXPECT_FALSE(main.recordingScreen()->cmdShoot->isEnabled());
        // Closing is refused and sets CancelFlag, and the window stays shown.
        EXPECT_FALSE(main.close());
        EXPECT_TRUE(CancelFlag);
        EXPECT_TRUE(main.isVisible());
        // The warning labels' commands wait too.
        emit main.recordingScreen()->lblOstrelWarning->clicked();
        // Even the warning label's command opens no station form while the exchange runs; the same
        // click after the block opens one.
        EXPECT_TRUE(main.findChildren<frmTheodolite*>().isEmpty());
    }
    EXPECT_TRUE(main.menuBar()->isEnabled());
    EXPECT_TRUE(main.recordingScreen()->cmdShoot->isEnabled());
    emit main.recordingScreen()->lblOstrelWarning->clicked();
    EXPECT_EQ(main.findChildren<frmTheodolite*>().size(), 1);
    // With the lock released, closing succeeds.
    EXPECT_TRUE(main.close());
}
