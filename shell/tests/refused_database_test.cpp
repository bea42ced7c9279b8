// A site database that the program cannot read through (the other
// edition's, one that lacks a column, a file that is no database) is refused
// before anything of the project changes: chosen with Database > Open Site
// Database, and named by the CFG file at start-up. The recording screen goes
// on as before.
#include "another_program.h"
#include "db/database.h"
#include "earlier_edition.h"
#include "other_edition_texts.h"
#include "sample_window.h"
#include "settings_file.h"
#include "start_up.h"
#include "suspending_events.h"

#include <QAction>
#include <QComboBox>
#include <functional>

using namespace Ostrel;

namespace {

// The other edition's sample database, copied into the folder as name.
QString otherEditionsDatabase(const QTemporaryDir& dir, const QString& name)
{
    const QString source = Edition10() ? QStringLiteral(OSTREL_SAMPLE_DIR "/sample.mdb")
                                       : QStringLiteral(OSTREL_SAMPLE10_DIR "/sample10.mdb");
    QFile::copy(source, dir.filePath(name));
    return dir.filePath(name);
}

const QString EmptyFileWhy = QStringLiteral(
    "the file is empty (0 bytes), as a copy that failed leaves it, and holds no database. It was left as it is.");

QString refusal(const QString& file, const QString& why)
{
    return file + " cannot be used as a site database: " + why;
}

// The words for the other edition's database, in the edition running.
QString otherEditionsRefusal(const QString& file)
{
    return refusal(file, Edition10() ? "its table Ostrel_Poles has no column Pole." + CurrentEditionsWayOn
                                     : "its table Ostrel_Poles has no column Name." + EarlierEditionsWayOn);
}

class RefusedDatabase : public SampleWindow {
protected:
    QString projectDb;

    void SetUp() override
    {
        SampleWindow::SetUp();
        projectDb = SiteDBFile;
    }

    // Whatever the file, Database > Open Site Database tells once what is
    // wrong with it; the open project, its CFG file, the settings file and
    // the refused file stay as they were, and the screen still reacts.
    void expectRefusalsThroughTheMenu()
    {
        const QString notDb = dir.filePath("photo.mdb");
        writeFile(notDb, "not a database");
        const QString noOffset = dir.filePath("nooffset.mdb");
        QFile::copy(projectDb, noOffset);
        Dao::Database::open(noOffset)->execute("ALTER TABLE Ostrel_Poles DROP COLUMN Offset");
        const QString other = otherEditionsDatabase(dir, "other.mdb");
        const QString empty = dir.filePath("copy.mdb");
        writeFile(empty, "");
        struct Case {
            QString file, message;
        };
        const Case cases[] = {
            {other, otherEditionsRefusal(other)},
            {noOffset, refusal(noOffset, "its table Ostrel_Poles has no column Offset.")},
            {notDb, refusal(notDb, "the program cannot read it (file is not a database).")},
            {empty, refusal(empty, EmptyFileWhy)},
        };
        const QString panel = main->StatusPanel[4]->text();
        const QByteArray cfgBytes = readFile(cfg), settings = readFile(SettingsPath());
        const QString lastOpened = PCDBPath;   // the next dialog's start, written at Exit
        for (const Case& c : cases) {
            SCOPED_TRACE(c.file.toStdString());
            const QByteArray fileBytes = readFile(c.file);
            prompter.messages.clear();
            prompter.files = {c.file};
            main->mnuOpenDB->trigger();
            EXPECT_EQ(prompter.messages, QStringList{c.message});
            EXPECT_EQ(SiteDBFile, projectDb);
            EXPECT_EQ(PointsTable, "points");
            ASSERT_TRUE(PointsRS);
            EXPECT_EQ(PointsRS->recordCount(), 7);
            EXPECT_TRUE(PolesRS);
            EXPECT_EQ(main->StatusPanel[4]->text(), panel);
            EXPECT_TRUE(frm().lblDBWarning->isHidden());
            EXPECT_TRUE(frm().lblPointsWarning->isHidden());
            EXPECT_FALSE(EventsSuspended());
            EXPECT_EQ(readFile(cfg), cfgBytes);
            EXPECT_EQ(readFile(SettingsPath()), settings);
            EXPECT_EQ(PCDBPath, lastOpened);
            EXPECT_EQ(readFile(c.file), fileBytes);
        }
        expectTheScreenToReact();
    }

    // Record 7 (B2-2, shot with the 1.5 m pole) is on the screen: a prism
    // picked from the list and an ID chosen in the ID box reach it.
    void expectTheScreenToReact()
    {
        ASSERT_EQ(frm().txtCurrentRecord->text(), "7");
        prompter.answers = {Answer::Yes, Answer::Yes, Answer::Yes};
        const int pos = frm().txtPrism->findText("Pole 2.00");
        ASSERT_GE(pos, 0);
        frm().txtPrism->setCurrentIndex(pos);
        emit frm().txtPrism->activated(pos);
        EXPECT_DOUBLE_EQ(record(7).value("PRISM").toDouble(), 2.0);
        frm().txtID->setEditText("9");
        emit frm().txtID->activated(0);
        EXPECT_EQ(record(7).value("ID").toString(), "    9");
    }
};

class EarlierRefusedDatabase : private EarlierEdition, public RefusedDatabase {};

} // namespace

TEST_F(RefusedDatabase, ThroughTheMenuNothingOfTheProjectChanges)
{
    expectRefusalsThroughTheMenu();
}

TEST_F(EarlierRefusedDatabase, ThroughTheMenuNothingOfTheProjectChanges)
{
    expectRefusalsThroughTheMenu();
}

// The CFG file names a database of the other edition, or a file of no
// bytes as a failed copy leaves it: each program starts without a database,
// as for a missing one, after telling once why, and Open CFG refuses it the
// same way; the CFG file, the settings file and the database stay as they
// were (no table is written into the empty file).
TEST(RefusedAtStartUp, TheProjectOpensWithoutItsDatabase)
{
    const struct {
        const char* what;
        std::function<void(const QTemporaryDir& dir, const QString& db)> spoil;
        std::function<QString(const QString& db)> told;
    } cases[] = {
        {"the other edition's database",
         [](const QTemporaryDir& dir, const QString& db) {
             QFile::remove(db);
             otherEditionsDatabase(dir, QFileInfo(db).fileName());
         },
         otherEditionsRefusal},
        {"a file of no bytes", [](const QTemporaryDir&, const QString& db) { writeFile(db, ""); },
         [](const QString& db) { return refusal(db, EmptyFileWhy); }},
    };
    for (const auto& c : cases) {
        for (Edition edition : {Edition::V11, Edition::V10}) {
            SCOPED_TRACE(c.what);
            SCOPED_TRACE(edition == Edition::V10 ? "ostrelwin10" : "ostrelwin");
            struct Restore {
                ~Restore() { CurrentEdition = Edition::V11; }
            } restore;
            ResetState();
            CurrentEdition = edition;
            QTemporaryDir dir;
            ScriptedPrompter prompter;
            const QString cfg = Edition10() ? CopyEarlierSampleProject(dir) : CopySampleProject(dir);
            const QString db = dir.filePath(Edition10() ? "sample10.mdb" : "sample.mdb");
            c.spoil(dir, db);
            const QByteArray cfgBytes = readFile(cfg), settings = readFile(SettingsPath()), dbBytes = readFile(db);
            // The stored station is offered after the database is opened, in
            // the earlier edition before.
            prompter.answers = Edition10() ? std::deque{Answer::Yes, Answer::OK} : std::deque{Answer::OK, Answer::Yes};
            mdiMain main;
            StartProgram(main);
            frmMain& frm = *main.recordingScreen();
            EXPECT_EQ(prompter.messages.filter(" cannot be used as a site database"), QStringList{c.told(db)});
            EXPECT_EQ(CFGFile, cfg);
            EXPECT_EQ(SiteDBFile, "");
            EXPECT_FALSE(SiteDB);
            EXPECT_FALSE(frm.lblDBWarning->isHidden());
            EXPECT_FALSE(frm.lblPointsWarning->isHidden());
            EXPECT_TRUE(StationInitialized);
            EXPECT_FALSE(EventsSuspended());
            EXPECT_EQ(readFile(cfg), cfgBytes);
            EXPECT_EQ(readFile(SettingsPath()), settings);
            EXPECT_EQ(readFile(db), dbBytes);

            prompter.messages.clear();
            prompter.answers = {Answer::Yes, Answer::Yes};
            prompter.files = {cfg};
            main.mnuOpenCFG->trigger();
            EXPECT_EQ(prompter.messages.filter(" cannot be used as a site database"), QStringList{c.told(db)});
            EXPECT_FALSE(SiteDB);
            EXPECT_EQ(readFile(cfg), cfgBytes);
            EXPECT_EQ(readFile(db), dbBytes);
        }
    }
}

// A database another program holds whole is refused for now, in words that
// say so; the project goes on with its own database.
TEST_F(RefusedDatabase, ADatabaseHeldByAnotherProgramIsInUseForNow)
{
    const QString copy = dir.filePath("copy.mdb");
    QFile::copy(projectDb, copy);
    AnotherProgram other(copy);
    other.holdWhole();
    prompter.files = {copy};
    main->mnuOpenDB->trigger();
    EXPECT_EQ(prompter.messages,
              QStringList{copy + " cannot be opened now: the site database is in use by another program; try again "
                                 "when that program has finished with it (database is locked)."});
    EXPECT_EQ(SiteDBFile, projectDb);
    EXPECT_TRUE(PointsRS);
    EXPECT_TRUE(frm().lblPointsWarning->isHidden());
    other.letGo();
    prompter.files = {copy};
    main->mnuOpenDB->trigger();
    EXPECT_EQ(SiteDBFile, copy);
}
