// Folders, file names and points-table names that trip up careless code
// (quotes, brackets, semicolons, percent signs, blanks at the ends, letters
// beyond ASCII): the project is made, opened, recorded into and opened
// again at the next start under them as they were given.
#include "db/database.h"
#include "frm_main.h"
#include "frm_pointfiles.h"
#include "ini_section.h"
#include "mdi_main.h"
#include "qt_print.h"
#include "sample_fixture.h"
#include "scripted_prompter.h"
#include "state.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <gtest/gtest.h>

using namespace Ostrel;

namespace {

const QStringList Folders{"Fouille d'\u00e9t\u00e9; [2024] 50%", "trench 1 ", " before", "a \"quoted\" ]x["};

class HostileNames : public testing::Test {
protected:
    QTemporaryDir dir;
    ScriptedPrompter prompter;
    std::unique_ptr<mdiMain> main;

    // The program started anew, the stored station taken over.
    void start()
    {
        main.reset();
        ResetState();
        prompter.messages.clear();
        prompter.answers = {Answer::Yes};
        main = std::make_unique<mdiMain>();
        main->MDIForm_Load();
        EXPECT_EQ(prompter.messages.filter(QRegularExpression("^(?!Continue with station|SAPI)")), QStringList());
        prompter.messages.clear();
        prompter.answers.clear();
    }
    // File > Exit, then the program started again.
    void restart()
    {
        main->mnuExit->trigger();
        start();
    }
    frmMain& frm() { return *main->recordingScreen(); }
    static int records() { return PointsRS ? PointsRS->recordCount() : -1; }
    void shoot()
    {
        frm().cmdShoot_Click();
        EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.messages.join('|').toStdString();
    }
    static QString cfgKey(const char* key)
    {
        KeyTable keys = Keys({key});
        ReadIniSection(CFGFile, "[OSTREL]", keys);
        return keys[0].value;
    }
};

} // namespace

TEST_F(HostileNames, AProjectInAFolderOfAnyNameOpensRecordsAndOpensAgain)
{
    for (const QString& name : Folders) {
        const QString cfg = CopySampleProject(dir.filePath(name));
        start();
        EXPECT_EQ(CFGFile, cfg);
        EXPECT_EQ(SiteDBFile, dir.filePath(name) + "/sample.mdb");
        EXPECT_EQ(records(), 7) << name.toStdString();
        shoot();
        restart();
        EXPECT_EQ(CFGFile, cfg);
        EXPECT_EQ(records(), 8) << name.toStdString();
        EXPECT_EQ(main->Filelist[1]->text(), cfg);
    }
}

// Blanks around a typed table name are dropped before anything is made; a
// name the database cannot hold is refused (see the chooser's tests).
TEST_F(HostileNames, PointsTablesOfAnyNameAreMadeRecordedAndOpenedAgain)
{
    CopySampleProject(dir.filePath(Folders[0]));
    start();
    for (const char* text : {"Season 'A'", "pts; DROP TABLE points; --", "50% _done_", "[trench 2",
                                "\u00c6r\u00f8 \u00df"}) {
        const QString name = QString::fromUtf8(text);
        frm().runModal = [&](QDialog& d) {
            auto& chooser = dynamic_cast<frmPointfiles&>(d);
            chooser.tablename->setText(name);
            chooser.Command1_Click(0);
            return d.result();
        };
        main->mnuNewPointsTB->trigger();
        EXPECT_EQ(PointsTable, name);
        EXPECT_EQ(cfgKey("PointTable"), name);
        EXPECT_EQ(frm().txtPT->currentText(), name);
        shoot();
        restart();
        EXPECT_EQ(PointsTable, name);
        EXPECT_EQ(records(), 1) << qPrintable(name);
        EXPECT_EQ(SiteDB->scalar("SELECT count(*) FROM points").toInt(), 7);
    }
}

TEST_F(HostileNames, SaveCfgAsAndNewDatabaseTakeFileNamesOfAnyKind)
{
    CopySampleProject(dir.filePath(Folders[0]));
    start();
    const QString folder = dir.filePath(Folders[1]);
    QDir().mkpath(folder);
    const QString cfg = folder + "/copie; 'A' [1] 50%.cfg";
    prompter.files = {cfg};
    main->mnuSaveCFGas->trigger();
    EXPECT_EQ(CFGFile, cfg);
    const QString db = folder + "/site \u00e9t\u00e9; [\"1\"]";
    prompter.answers = {Answer::Yes, Answer::Yes, Answer::No};   // create; a long name; import no tables
    prompter.files = {db};
    main->mnuNewDB->trigger();
    EXPECT_EQ(SiteDBFile, db + ".mdb");
    EXPECT_EQ(cfgKey("Database"), "site \u00e9t\u00e9; [\"1\"].mdb");
    EXPECT_EQ(cfgKey("DBPath"), folder + "/");
    prompter.messages.clear();
    restart();
    EXPECT_EQ(CFGFile, cfg);
    EXPECT_EQ(SiteDBFile, db + ".mdb");
    EXPECT_TRUE(SiteDB);
}

// The CFG and settings files keep no blanks at the ends of a value, so a
// file name with them would not be found at the next start: it is refused
// with a message, nothing is written, and the dialog is shown again (not
// that of Open CFG, which opens at once).
TEST_F(HostileNames, AFileNameWithBlanksAtItsEndsIsRefused)
{
    const QString cfg = CopySampleProject(dir.filePath(Folders[0]));
    writeFile(dir.filePath("there.cfg "), readFile(cfg));
    writeFile(dir.filePath("there.mdb "), readFile(dir.filePath(Folders[0] + "/sample.mdb")));
    const struct {
        QAction* mdiMain::*item;
        const char* name;
        std::deque<Answer> answers;
    } cases[] = {
        {&mdiMain::mnuSaveCFGas, "copie.cfg ", {}},
        {&mdiMain::mnuNewCFG, "new.cfg ", {Answer::Yes}},             // keep the fields
        {&mdiMain::mnuOpenCFG, "there.cfg ", {}},
        {&mdiMain::mnuNewDB, " site", {Answer::Yes}},                 // create
        {&mdiMain::mnuOpenDB, "there.mdb ", {}},
    };
    for (const auto& c : cases) {
        start();
        const QString path = dir.filePath(QString::fromUtf8(c.name));
        const QStringList before = QDir(dir.path()).entryList(QDir::Files);
        prompter.answers = c.answers;
        prompter.files = {path};
        (main.get()->*c.item)->trigger();
        EXPECT_EQ(prompter.messages.last(), path + "\rThe CFG and settings files cannot keep a file name that begins "
                                                   "or ends with a blank.  Choose another name.")
            << c.name;
        EXPECT_EQ(CFGFile, cfg) << c.name;
        EXPECT_EQ(SiteDBFile, dir.filePath(Folders[0] + "/sample.mdb")) << c.name;
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), before) << c.name;
        EXPECT_EQ(prompter.fileDialogs.size(), c.item == &mdiMain::mnuOpenCFG ? 1u : 2u) << c.name;
        prompter.fileDialogs.clear();
    }
}
