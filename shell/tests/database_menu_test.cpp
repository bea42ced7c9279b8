// Database > New Site Database and Open Site Database.
#include "db/database.h"
#include "dialog_prompter.h"
#include "frm_main.h"
#include "ini_key.h"
#include "ini_section.h"
#include "mdi_main.h"
#include "project_files.h"
#include "qt_print.h"
#include "sample_fixture.h"
#include "scripted_prompter.h"
#include "state.h"
#include "suspending_events.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <optional>
#include <utility>
#include <gtest/gtest.h>

using namespace Ostrel;

namespace {

class DatabaseMenu : public testing::Test {
protected:
    QTemporaryDir dir;
    ScriptedPrompter prompter;
    QString cfg = CopySampleProject(dir);
    QString sampleDb = dir.filePath("sample.mdb");
    std::unique_ptr<mdiMain> main;

    void SetUp() override
    {
        prompter.answers = {Answer::Yes};   // the stored station
        main = std::make_unique<mdiMain>();
        main->MDIForm_Load();
        prompter.messages.clear();
    }
    frmMain& frm() { return *main->recordingScreen(); }
    QString cfgKey(const char* name) const { return KeyIn(cfg, "[OSTREL]", name); }
    static QStringList tables(const QString& path)
    {
        QStringList names = Dao::Database::open(path)->tableNames();
        names.sort();
        return names;
    }
    static int points() { return SiteDB->scalar("SELECT count(*) FROM points").toInt(); }
    // The files beside the project, hidden ones too: nothing is left behind.
    QStringList files() const
    {
        QStringList names = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
        names.sort();
        return names;
    }
};

const QStringList FixedTables{"Ostrel_CFG", "Ostrel_Datums", "Ostrel_Poles", "Ostrel_Units"};

} // namespace

TEST_F(DatabaseMenu, NewSiteDatabaseMakesOpensAndRecordsIt)
{
    const QString chosen = dir.filePath("season2");   // typed without the extension
    const QString made = chosen + ".mdb";
    prompter.answers = {Answer::Yes, Answer::Yes};   // create; import tables
    prompter.files = {chosen};
    main->mnuNewDB->trigger();
    ASSERT_GE(prompter.fileDialogs.size(), 1u);
    EXPECT_EQ(prompter.fileDialogs[0].title, "Create New Database");
    EXPECT_EQ(prompter.fileDialogs[0].filter, "Site Files (*.mdb)");
    EXPECT_EQ(prompter.fileDialogs[0].preset, dir.filePath("sample"));
    EXPECT_EQ(prompter.messages,
              QStringList({"Create new database based on " + cfg + "?",
                           "Would you like to import tables (prisms, units, datums, etc) from an existing database?"}));
    // Yes: the import asks for its source (here cancelled).
    ASSERT_EQ(prompter.fileDialogs.size(), 2u);
    EXPECT_EQ(prompter.fileDialogs[1].title, "Select Source Database");
    EXPECT_EQ(SiteDBFile, made);
    EXPECT_EQ(tables(made), FixedTables);
    EXPECT_EQ(cfgKey("Database"), "season2.mdb");
    EXPECT_EQ(cfgKey("DBPath"), dir.path() + "/");
    EXPECT_EQ(main->StatusPanel[4]->text(), "DB: season2.mdb   ");
    // No points table is open, whatever the CFG file names.
    EXPECT_EQ(PointsTable, "");
    EXPECT_FALSE(frm().lblPointsWarning->isHidden());
    EXPECT_FALSE(frm().lblPoleWarning->isHidden());
    EXPECT_FALSE(EventsSuspended());
}

TEST_F(DatabaseMenu, NewSiteDatabaseEndsEveryWayWithTheScreenLive)
{
    const QString existing = dir.filePath("old.mdb");
    struct Case {
        const char* name;
        std::deque<Answer> answers;
        QString file;
        QString database;   // open afterwards
    };
    const Case cases[] = {
        {"cancelled", {Answer::Yes}, QString(), sampleDb},
        {"not overwritten", {Answer::Yes, Answer::No}, existing, sampleDb},
        {"overwritten", {Answer::Yes, Answer::Yes, Answer::No}, existing, existing},
        {"the open one overwritten", {Answer::Yes, Answer::Yes, Answer::No}, sampleDb, sampleDb},
    };
    for (const Case& c : cases) {
        Dao::Database::create(existing)->execute("CREATE TABLE marker (x INTEGER)");
        const QStringList before = files();
        SetUp();
        prompter.answers = c.answers;
        prompter.files = {c.file};
        main->mnuNewDB->trigger();
        EXPECT_FALSE(EventsSuspended()) << c.name;
        EXPECT_EQ(SiteDBFile, c.database) << c.name;
        if (c.file == c.database)
            EXPECT_EQ(tables(c.database), FixedTables) << c.name;   // made anew
        EXPECT_EQ(files(), before) << c.name;
        QFile::remove(existing);
    }
    const QString question = existing + " already exists.  Overwrite?";
    EXPECT_EQ(prompter.defaultOf.value(question), Answer::No);
    EXPECT_EQ(prompter.iconOf.value(question), Icon::Question);
}

// A new database that cannot be made is told; the open project stays open
// and a shot goes on into it, and no file is left behind.
TEST_F(DatabaseMenu, ANewSiteDatabaseThatCannotBeMadeLeavesTheOpenProjectRecording)
{
    const QString folder = dir.filePath("folder.mdb");
    QDir().mkpath(folder + "/inside");
    const struct {
        const char* name;
        QString file;
        QString told;
    } cases[] = {{"a folder of that name", folder, folder + " was not made: it is not a regular file but a folder."},
                 {"in a folder that is not there", dir.filePath("none/site.mdb"),
                  "The site database " + dir.filePath("none/site.mdb") + " was not made: unable to open database file"}};
    for (const auto& c : cases) {
        SetUp();
        const QStringList before = files();
        const int recorded = points();
        prompter.answers = {Answer::Yes};
        prompter.files = {c.file};
        main->mnuNewDB->trigger();
        ASSERT_EQ(prompter.messages.size(), 2) << c.name;
        EXPECT_EQ(prompter.messages[1], c.told) << c.name;
        EXPECT_EQ(SiteDBFile, sampleDb) << c.name;
        ASSERT_TRUE(SiteDB) << c.name;
        EXPECT_EQ(SiteDB->path(), sampleDb) << c.name;
        EXPECT_EQ(PointsTable, "points") << c.name;
        EXPECT_TRUE(frm().lblDBWarning->isHidden()) << c.name;
        EXPECT_EQ(main->StatusPanel[4]->text(), "DB: sample.mdb  ") << c.name;
        frm().cmdShoot_Click();
        EXPECT_EQ(points(), recorded + 1) << c.name;
        EXPECT_EQ(files(), before) << c.name;
    }
}

TEST_F(DatabaseMenu, ANameTooLongForTheHandheldIsAskedAboutAndNoShowsTheDialogAgain)
{
    struct Case {
        QAction* mdiMain::*item;
        std::deque<Answer> before;   // answers before the dialogs
    };
    for (const Case& c : {Case{&mdiMain::mnuNewDB, {Answer::Yes}}, Case{&mdiMain::mnuOpenDB, {}}}) {
        SetUp();
        const QString nine = dir.filePath("ninechars.mdb");   // 13 characters
        const QString eight = dir.filePath("eightchr.mdb");   // 12 characters
        Dao::Database::create(eight);
        prompter.answers = c.before;
        prompter.answers.push_back(Answer::No);   // not the long name
        prompter.answers.push_back(Answer::Yes);  // create / overwrite
        prompter.answers.push_back(Answer::No);   // no import
        prompter.files = {nine, eight};
        prompter.fileDialogs.clear();
        ((*main).*c.item)->trigger();
        EXPECT_EQ(prompter.messages.count(HandheldNameQuestion), 1);
        ASSERT_EQ(prompter.fileDialogs.size(), 2u);
        EXPECT_EQ(prompter.fileDialogs[1].preset, nine);
        EXPECT_EQ(SiteDBFile, eight);
        EXPECT_FALSE(QFile::exists(nine));
        QFile::remove(eight);
    }
}

TEST_F(DatabaseMenu, OpenSiteDatabaseProposesTheLastFileAsADatabase)
{
    struct Case {
        const char* last;
        const char* proposed;
    };
    const Case cases[] = {
        {"", ""},
        {"/dig/site.cfg", "/dig/site.mdb"},
        {"/dig/site.mdb", "/dig/site.mdb"},
        {"/dig/SITE.MDB", "/dig/SITE.MDB"},
        {"/dig/site.v2.cfg", "/dig/site.mdb"},
        // Only the file-name part is cut: folders hold dots on Linux.
        {"/home/me/.local/site.cfg", "/home/me/.local/site.mdb"},
        {"/dig.2024/site", "/dig.2024/site"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DatabaseProposal(c.last), c.proposed) << c.last;

    // Through the menu: after Open CFG the CFG's name, after a database that database.
    prompter.files = {cfg};
    prompter.answers = {Answer::Yes};
    main->mnuOpenCFG->trigger();
    main->mnuOpenDB->trigger();   // cancelled
    EXPECT_EQ(prompter.fileDialogs.back().title, "Open Existing Database");
    EXPECT_EQ(prompter.fileDialogs.back().preset, sampleDb);
    prompter.files = {sampleDb};
    main->mnuOpenDB->trigger();
    main->mnuOpenDB->trigger();
    EXPECT_EQ(prompter.fileDialogs.back().preset, sampleDb);
}

TEST_F(DatabaseMenu, OpenSiteDatabaseOpensTheChosenFileWithoutAPointsTable)
{
    const QString other = dir.filePath("other.mdb");
    Dao::Database::create(other);
    prompter.files = {other};
    main->mnuOpenDB->trigger();
    EXPECT_EQ(SiteDBFile, other);
    EXPECT_EQ(main->StatusPanel[4]->text(), "DB: other.mdb   ");
    EXPECT_EQ(cfgKey("Database"), "other.mdb");
    EXPECT_EQ(cfgKey("PointTable"), "points");   // the CFG still names it; it is not open
    EXPECT_EQ(PointsTable, "");
    EXPECT_FALSE(frm().lblPointsWarning->isHidden());
    EXPECT_EQ(tables(other), FixedTables);
}

TEST_F(DatabaseMenu, OpenSiteDatabaseOfAMissingFileOffersToMakeIt)
{
    const QString missing = dir.filePath("new.mdb");
    const QString panel = main->StatusPanel[4]->text();
    prompter.files = {missing};
    prompter.answers = {Answer::No};
    main->mnuOpenDB->trigger();
    EXPECT_EQ(prompter.messages, QStringList{"Create new database based on " + cfg + "?"});
    EXPECT_EQ(SiteDBFile, sampleDb);   // nothing was closed
    EXPECT_EQ(PointsTable, "points");
    EXPECT_EQ(main->StatusPanel[4]->text(), panel);

    prompter.files = {missing};
    prompter.answers = {Answer::Yes};
    main->mnuOpenDB->trigger();
    EXPECT_EQ(SiteDBFile, missing);
    EXPECT_EQ(tables(missing), FixedTables);
    EXPECT_EQ(main->StatusPanel[4]->text(), "DB: new.mdb   ");
    EXPECT_FALSE(EventsSuspended());
}

// The program's own open dialog takes a name that is not there (the file
// mode of a new file, still an open dialog), so that the program can offer
// to make the database; what follows such a name is the next test's.
TEST_F(DatabaseMenu, TheOpenDialogTakesANameThatIsNotThere)
{
    DialogPrompter dialogs;
    setPrompter(&dialogs);
    QStringList shown;
    std::optional<QFileDialog::FileMode> mode;
    std::optional<QFileDialog::AcceptMode> acceptMode;
    QTimer user;
    QObject::connect(&user, &QTimer::timeout, [&] {
        if (auto* files = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
            shown << files->windowTitle();
            mode = files->fileMode();
            acceptMode = files->acceptMode();
            files->reject();
        }
    });
    user.start(10);
    const QString before = SiteDBFile;
    main->mnuOpenDB->trigger();
    setPrompter(&prompter);
    EXPECT_EQ(shown, QStringList{"Open Existing Database"});
    EXPECT_EQ(mode, QFileDialog::AnyFile);
    EXPECT_EQ(acceptMode, QFileDialog::AcceptOpen);
    EXPECT_EQ(SiteDBFile, before);
}

// A name without the extension is made as a database named .mdb.
TEST_F(DatabaseMenu, ANameToOpenThatIsNotThereIsMadeNamedMdb)
{
    prompter.files = {dir.filePath("season3")};
    prompter.answers = {Answer::Yes};
    main->mnuOpenDB->trigger();
    ASSERT_EQ(prompter.fileDialogs.size(), 1u);
    EXPECT_TRUE(prompter.fileDialogs[0].mayBeNew);
    EXPECT_EQ(prompter.messages, QStringList{"Create new database based on " + cfg + "?"});
    EXPECT_EQ(SiteDBFile, dir.filePath("season3.mdb"));
    EXPECT_EQ(tables(SiteDBFile), FixedTables);
    // Named again without the extension, it is the file now there.
    prompter.messages.clear();
    prompter.files = {dir.filePath("sample")};
    main->mnuOpenDB->trigger();
    EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.messages.join('|').toStdString();
    EXPECT_EQ(SiteDBFile, sampleDb);
}

TEST_F(DatabaseMenu, AFileThatIsNoDatabaseLeavesTheOpenProjectAsItWas)
{
    const QString notDb = dir.filePath("photo.mdb");
    writeFile(notDb, "not a database");
    prompter.files = {notDb};
    main->mnuOpenDB->trigger();
    ASSERT_EQ(prompter.messages.size(), 1);
    EXPECT_TRUE(prompter.messages[0].contains(notDb));
    EXPECT_EQ(SiteDBFile, sampleDb);
    EXPECT_EQ(PointsTable, "points");
    EXPECT_TRUE(frm().lblDBWarning->isHidden());
    EXPECT_EQ(readFile(notDb), "not a database");
}

// A new site database is named .mdb, and the question about the handheld's
// 8 characters judges that name: nine typed characters make 13.
TEST_F(DatabaseMenu, TheHandheldQuestionJudgesTheNameTheNewFileGets)
{
    const struct {
        const char* typed;
        const char* file;
        bool asked;
    } names[] = {{"ninechars", "ninechars.mdb", true}, {"eightchr", "eightchr.mdb", false},
                 {"eightchr.db", "eightchr.mdb", false}};
    for (const auto& n : names) {
        SetUp();
        prompter.answers = n.asked ? std::deque<Answer>{Answer::Yes, Answer::Yes, Answer::No}
                                   : std::deque<Answer>{Answer::Yes, Answer::No};   // create; continue; no import
        prompter.files = {dir.filePath(n.typed)};
        main->mnuNewDB->trigger();
        EXPECT_EQ(prompter.messages.count(HandheldNameQuestion), n.asked ? 1 : 0) << n.typed;
        EXPECT_EQ(SiteDBFile, dir.filePath(n.file)) << n.typed;
    }
}

// Opening a project looks for its database named .mdb: a file of another
// name is refused, the dialog shows again, and the open project stays.
TEST_F(DatabaseMenu, OpenSiteDatabaseRefusesAFileNotNamedMdb)
{
    for (const char* name : {"season2.sqlite", "season2"}) {
        SetUp();
        prompter.fileDialogs.clear();
        const QString other = dir.filePath(name);
        Dao::Database::create(other);
        prompter.files = {other};
        main->mnuOpenDB->trigger();
        EXPECT_EQ(prompter.messages,
                  QStringList{other + "\rSite databases are named .mdb: the CFG file finds its database by that "
                                      "name.  Choose a file whose name ends in .mdb, or rename this one."})
            << name;
        EXPECT_EQ(prompter.fileDialogs.size(), 2u) << name;   // shown again, then cancelled
        EXPECT_EQ(SiteDBFile, sampleDb) << name;
        EXPECT_EQ(PCDBPath, sampleDb) << name;
        EXPECT_EQ(cfgKey("Database"), "sample.mdb") << name;
        QFile::remove(other);
    }
}

// The database dialogs start in the open database's folder, the import's too.
TEST_F(DatabaseMenu, TheDialogsStartWhereTheDatabaseIs)
{
    main->mnuOpenDB->trigger();
    EXPECT_EQ(prompter.fileDialogs.back().preset, dir.path() + '/');
    main->mnuImportTables->trigger();
    EXPECT_EQ(prompter.fileDialogs.back().title, "Select Source Database");
    EXPECT_EQ(prompter.fileDialogs.back().preset, dir.path() + '/');
}
