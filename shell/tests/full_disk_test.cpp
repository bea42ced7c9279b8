// The project on a disk that has filled up, the settings file beside it:
// every command that writes a file writes it whole or keeps the old one and
// says which file could not be written and why; none leaves an empty or cut
// file, or a scratch file, behind.
#include "full_disk.h"
#include "points_table.h"
#include "sample_window.h"
#include "settings_file.h"

#include <QAction>
#include <QDir>
#include <functional>

using namespace Ostrel;

namespace {

class FullDiskProject : public testing::Test {
protected:
    QTemporaryDir dir;
    FullDisk disk{dir.path()};
    QByteArray configHome = qgetenv("XDG_CONFIG_HOME");
    QString folder = dir.filePath("project");
    QString cfg;
    ScriptedPrompter prompter;
    std::unique_ptr<mdiMain> main;

    void SetUp() override
    {
        // The settings file on the same disk as the project.
        qputenv("XDG_CONFIG_HOME", dir.filePath("config").toUtf8());
        cfg = CopySampleProject(folder);
        prompter.answers = {Answer::Yes};   // continue with the stored station
        main = std::make_unique<mdiMain>();
        main->MDIForm_Load();
        prompter.messages.clear();
        prompter.answers.clear();
    }
    void TearDown() override
    {
        disk.makeRoom();
        main.reset();
        qputenv("XDG_CONFIG_HOME", configHome);
    }
    frmMain& frm() const { return *main->recordingScreen(); }

    // Why a file cannot be written on this full disk.
    QString why() const
    {
        return disk.mounted() ? QStringLiteral("the disk is full (No space left on device)")
                              : QStringLiteral("the file would be larger than the system allows (File too large)");
    }
    QString keptOld(const QString& path) const
    {
        return path + " could not be written: " + why() + "; the file is as it was";
    }
    // The names in the folder, hidden ones too: no scratch file is left.
    static QStringList namesIn(const QString& path)
    {
        return QDir(path).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    }
};

} // namespace

// Options and a points-table choice write one key of the CFG file each.
TEST_F(FullDiskProject, ACommandThatWritesACfgKeyKeepsTheCfgFileWhole)
{
    QString trench = QStringLiteral("trench2");
    CreatePointsTable(trench);
    const struct {
        const char* what;
        std::function<void()> command;
    } cases[] = {
        {"Options > Auto-Find Unit", [this] { main->mnuFindUnit->trigger(); }},
        {"Options > Prompt for Prism", [this] { main->mnuPrismPrompt->trigger(); }},
        {"Options > No Update Alert", [this] { main->mnuNoAlert->trigger(); }},
        {"a points table chosen in the points-table box", [this] {
             frm().txtPT->showPopup();
             frm().txtPT->hidePopup();
             const int i = frm().txtPT->findText("trench2");
             frm().txtPT->setCurrentIndex(i);
             emit frm().txtPT->activated(i);
         }},
    };
    const QByteArray before = readFile(cfg);
    const QStringList names = namesIn(folder);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        prompter.messages.clear();
        disk.fill();
        c.command();
        disk.makeRoom();
        EXPECT_EQ(prompter.messages, QStringList{"The CFG file could not be saved: " + keptOld(cfg)});
        EXPECT_EQ(readFile(cfg), before);
        EXPECT_EQ(namesIn(folder), names);
    }
}

// Save CFG as on a full disk: no file is made (none of no bytes), and the
// project stays with the CFG file it had; over an existing file, that file
// stays as it was. With room again, the file is written whole.
TEST_F(FullDiskProject, SaveCfgAsKeepsTheProjectOnItsCfgFile)
{
    const QString fresh = QDir(folder).filePath("fresh.cfg");
    const QString existing = QDir(folder).filePath("existing.cfg");
    writeFile(existing, "[OSTREL]\r\nDatabase=elsewhere.mdb\r\n");
    const QString panel = main->StatusPanel[3]->text();
    const QStringList names = namesIn(folder);
    const struct {
        QString path, told;
    } cases[] = {
        {fresh, fresh + " could not be written: " + why() + "; no file was made"},
        {existing, keptOld(existing)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        const QByteArray before = QFile::exists(c.path) ? readFile(c.path) : QByteArray();
        prompter.messages.clear();
        prompter.files = {c.path};
        prompter.answers = {Answer::Yes};   // overwrite the existing file
        disk.fill();
        main->mnuSaveCFGas->trigger();
        disk.makeRoom();
        EXPECT_EQ(prompter.messages.filter("could not be saved"), QStringList{"The CFG file could not be saved: " + c.told});
        EXPECT_EQ(CFGFile, cfg);
        EXPECT_EQ(main->StatusPanel[3]->text(), panel);
        EXPECT_EQ(namesIn(folder), names);
        EXPECT_EQ(QFile::exists(c.path) ? readFile(c.path) : QByteArray(), before);
    }
    prompter.messages.clear();
    prompter.files = {fresh};
    main->mnuSaveCFGas->trigger();
    EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.messages.join('|').toStdString();
    EXPECT_EQ(CFGFile, fresh);
    EXPECT_TRUE(readFile(fresh).endsWith("\r\n"));
    EXPECT_EQ(readFile(fresh).count("[OSTREL]"), 1);
}

// Exit on a full disk keeps the settings file: the recent files and the
// CFG file to open at the next start are still there.
TEST_F(FullDiskProject, ExitKeepsTheSettingsFile)
{
    const QByteArray settings = readFile(SettingsPath());
    ASSERT_TRUE(settings.contains(("CFGFILE=" + cfg).toUtf8()));
    disk.fill();
    main->mnuExit->trigger();
    disk.makeRoom();
    EXPECT_EQ(prompter.messages, QStringList{"The settings could not be saved.  " + keptOld(SettingsPath())});
    EXPECT_EQ(readFile(SettingsPath()), settings);
    EXPECT_EQ(namesIn(SettingsFolder()), QStringList{"ostrel.ini"});
}

// A shot on a full disk is not stored, says so, and leaves the screen on
// the record it showed; with room again the next shot is stored.
TEST_F(FullDiskProject, AShotIsNotStoredAndTheNextOneIs)
{
    disk.fill();
    frm().cmdShoot_Click();
    disk.makeRoom();
    ASSERT_EQ(prompter.messages.size(), 1);
    EXPECT_TRUE(prompter.messages[0].startsWith("The shot was not stored: Error when writing the record: "))
        << prompter.messages[0].toStdString();
    if (disk.mounted())
        EXPECT_TRUE(prompter.messages[0].endsWith("the disk of the site database is full (database or disk is full)"))
            << prompter.messages[0].toStdString();
    EXPECT_EQ(PointsRowCount(), 7);
    EXPECT_EQ(frm().txtCurrentRecord->text(), "7");
    EXPECT_FALSE(QFile::exists(SiteDBFile + "-journal"));
    prompter.messages.clear();
    frm().cmdShoot_Click();
    EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.messages.join('|').toStdString();
    EXPECT_EQ(PointsRowCount(), 8);
}
