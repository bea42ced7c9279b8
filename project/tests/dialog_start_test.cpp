// Where the file dialogs start: a proposal in a folder that exists, else the
// open project's folder, else the folder last used for that kind of file,
// else the data folder where the samples are.
#include "dialog_start.h"
#include "scripted_prompter.h"
#include "settings_file.h"
#include "state.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Ostrel;

namespace {

class DialogStartTest : public testing::Test {
protected:
    QTemporaryDir dir;
    QString folder(const char* name) const
    {
        QDir().mkpath(dir.filePath(name));
        return dir.filePath(name) + '/';
    }
};

} // namespace

TEST_F(DialogStartTest, TheDataFolderFollowsTheUsersDataHome)
{
    const QByteArray before = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", "/tmp/datahome");
    EXPECT_EQ(DataFolder(), "/tmp/datahome/ostrel/");
    qputenv("XDG_DATA_HOME", before);
}

TEST_F(DialogStartTest, EachKindStartsInTheFirstFolderThatIsThere)
{
    const QString cfgs = folder("cfgs"), dbs = folder("dbs"), lastCfg = folder("lastcfg"), lastDb = folder("lastdb");
    const QString gone = dir.filePath("gone/");
    const QString data = DataFolder();
    QDir().mkpath(data);
    const struct {
        const char* situation;
        QString cfg, db, pcCfg, pcDb;   // the open files and those last used
        FileKind kind;
        QString proposal, start;
    } cases[] = {
        {"a proposal in a folder that is there", cfgs + "a.cfg", "", "", "", FileKind::Cfg, lastCfg + "b.cfg",
         lastCfg + "b.cfg"},
        {"the open CFG file's folder", cfgs + "a.cfg", dbs + "a.mdb", lastCfg + "x.cfg", "", FileKind::Cfg, "", cfgs},
        {"a bare name goes there", cfgs + "a.cfg", "", "", "", FileKind::Cfg, "b.cfg", cfgs + "b.cfg"},
        {"a proposal in a folder that is gone", cfgs + "a.cfg", "", "", "", FileKind::Cfg, gone + "b.cfg",
         cfgs + "b.cfg"},
        {"the open database's folder", cfgs + "a.cfg", dbs + "a.mdb", "", lastDb + "x.mdb", FileKind::Database, "",
         dbs},
        {"a database without one: the CFG file's", cfgs + "a.cfg", "", "", lastDb + "x.mdb", FileKind::Database, "",
         cfgs},
        {"nothing open: the CFG file last used", "", "", lastCfg + "x.cfg", lastDb + "x.mdb", FileKind::Cfg, "",
         lastCfg},
        {"nothing open: the database last used", "", "", lastCfg + "x.cfg", lastDb + "x.mdb", FileKind::Database, "",
         lastDb},
        {"folders that are gone are passed over", gone + "a.cfg", gone + "a.mdb", gone + "x.cfg", gone + "x.mdb",
         FileKind::Database, "", data},
        {"nothing at all: the data folder", "", "", "", "", FileKind::Cfg, "", data},
    };
    for (const auto& c : cases) {
        CFGFile = c.cfg;
        SiteDBFile = c.db;
        PCCFGPath = c.pcCfg;
        PCDBPath = c.pcDb;
        EXPECT_EQ(DialogStart(c.kind, c.proposal), c.start) << c.situation;
    }
}

// A dialog shows its kind's files from where it starts. A choice is not yet
// the folder last used: only a file that is then opened becomes it, so a
// refused or cancelled one leaves the next start where it was.
TEST_F(DialogStartTest, ADialogShowsItsKindAndRemembersNothing)
{
    ScriptedPrompter prompter;
    const QString cfgs = folder("cfgs"), dbs = folder("dbs");
    CFGFile = SiteDBFile = PCCFGPath = PCDBPath = QString();
    QDir().mkpath(DataFolder());
    prompter.files = {cfgs + "a.cfg", dbs + "a", ""};
    EXPECT_EQ(ChooseFile(FileUse::Open, FileKind::Cfg, "Open", cfgs + "x.cfg"), cfgs + "a.cfg");
    EXPECT_EQ(ChooseFile(FileUse::Save, FileKind::Database, "Save"), dbs + "a");
    EXPECT_EQ(ChooseFile(FileUse::Open, FileKind::Cfg, "Open"), "");
    EXPECT_EQ(PCCFGPath, "");
    EXPECT_EQ(PCDBPath, "");
    ASSERT_EQ(prompter.fileDialogs.size(), 3u);
    const struct {
        QString title, filter, preset;
        bool save;
    } shown[] = {{"Open", "CFG Files (*.cfg)", cfgs + "x.cfg", false},
                 {"Save", "Site Files (*.mdb)", DataFolder(), true},
                 {"Open", "CFG Files (*.cfg)", DataFolder(), false}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(prompter.fileDialogs[i].title, shown[i].title) << i;
        EXPECT_EQ(prompter.fileDialogs[i].filter, shown[i].filter) << i;
        EXPECT_EQ(prompter.fileDialogs[i].preset, shown[i].preset) << i;
        EXPECT_EQ(prompter.fileDialogs[i].save, shown[i].save) << i;
    }
}
