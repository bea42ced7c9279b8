// What the copies guarantee beyond their messages: files of any length
// copied whole, nothing replaced before its source was read whole, a
// replaced site database or CFG file opened again by the project.
#include "db/database.h"
#include "files.h"
#include "full_disk.h"
#include "helpers.h"
#include "ini_section.h"
#include "notices_heard.h"
#include "other_edition_texts.h"
#include "refused_cfg_files.h"
#include "site_database.h"
#include "textfile.h"
#include "transfer_fixture.h"

#include <csignal>
#include <functional>
#include <sys/resource.h>
#include <sys/stat.h>

using namespace Ostrel;

namespace {

class Copies : public TransferFixture {
protected:
    std::unique_ptr<frmCEupdownload> window;

    void SetUp() override
    {
        TransferFixture::SetUp();
        makeHandheldFolder();
        window = std::make_unique<frmCEupdownload>();
        initialise(*window);
    }
    QString handheldCfg() const { return onHandheld("My Documents/sample.cfg"); }
    QString handheldDb() const { return onHandheld("My Documents/sample.mdb"); }
    // The sample CFG with a comment that makes it longer than any buffer.
    QByteArray longCfg(int comment) const
    {
        return readFile(cfg) + "; " + QByteArray(comment, 'c') + "\r\n";
    }
    // The copy runs with the handheld full and the handheld's own file in
    // place; gives the error number of the write that needed room.
    int copyOntoAFullHandheld(FullDisk& disk, const QString& handheldFile, void (frmCEupdownload::*copy)())
    {
        writeFile(handheldFile, "the handheld's own file");
        disk.fill();
        (window.get()->*copy)();
        disk.makeRoom();
        return disk.writeError();
    }
};

TEST_F(Copies, ACfgFileOfAnyLengthIsCopiedWholeBothWays)
{
    const QByteArray longer = longCfg(50000);
    writeFile(cfg, longer);
    window->cmdDownloadFile_Click();
    EXPECT_EQ(window->Label1->text(), "File copied successfully.");
    EXPECT_EQ(readFile(handheldCfg()), longer);
    // Back onto a desktop file that is longer still: exactly the handheld's bytes.
    const QByteArray shorter = longCfg(20000);
    writeFile(handheldCfg(), shorter);
    writeFile(cfg, longCfg(70000));
    window->cmduploadfile_Click();
    EXPECT_EQ(window->Label1->text(), "File copied successfully.");
    EXPECT_EQ(readFile(cfg), shorter);
    EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.messages.join('|').toStdString();
}

// Files written while it lives cannot grow past the given size: a write
// beyond it fails with EFBIG.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &old);
        previous = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = old;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &old);
        std::signal(SIGXFSZ, previous);
    }

private:
    rlimit old{};
    void (*previous)(int) = nullptr;
};

TEST_F(Copies, ACopyThatCannotBeWrittenWholeLeavesTheHandheldsFile)
{
    writeFile(handheldCfg(), "[OSTREL]\r\nhandheld\r\n");
    writeFile(cfg, longCfg(50000));
    {
        FileSizeLimit limit(20000);
        window->cmdDownloadFile_Click();
    }
    EXPECT_EQ(prompter.messages, QStringList{"Error 27 Occurred When Copying File " + cfg
                                             + " To The Device as My Documents\\sample.cfg (File too large)  Nothing on "
                                               "the handheld was changed.  Make room on the handheld, then copy again."});
    EXPECT_EQ(window->Label1->text(), "An error occurred transferring the file");
    EXPECT_EQ(readFile(handheldCfg()), "[OSTREL]\r\nhandheld\r\n");
    EXPECT_EQ(QDir(onHandheld("My Documents")).entryList(QDir::Files | QDir::Hidden), QStringList{"sample.cfg"});
}

TEST_F(Copies, AMissingDesktopCfgIsAnErrorAndTheHandheldKeepsItsFile)
{
    writeFile(handheldCfg(), "[OSTREL]\r\nhandheld\r\n");
    window->txtDesktopFile->setText(dir.filePath("gone.cfg"));
    window->cmdDownloadFile_Click();
    const QString message = "Error 2 Occurred When Copying File " + dir.filePath("gone.cfg")
        + " To The Device as My Documents\\sample.cfg (No such file or directory)";
    EXPECT_EQ(prompter.messages, QStringList{message});
    EXPECT_EQ(prompter.iconOf[message], Icon::Critical);
    EXPECT_EQ(window->Label1->text(), "An error occurred transferring the file");
    EXPECT_EQ(readFile(handheldCfg()), "[OSTREL]\r\nhandheld\r\n");
}

// A desktop CFG path that names a FIFO is refused as what it is, without
// waiting for a program to write into it.
TEST_F(Copies, ADesktopCfgThatIsAFifoIsRefusedAndTheHandheldKeepsItsFile)
{
    writeFile(handheldCfg(), "[OSTREL]\r\nhandheld\r\n");
    const QString fifo = dir.filePath("fifo.cfg");
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    window->txtDesktopFile->setText(fifo);
    window->cmdDownloadFile_Click();
    EXPECT_EQ(prompter.messages,
              QStringList{fifo + " was not copied: it is not a regular file but a FIFO (named pipe)."});
    EXPECT_EQ(window->Label1->text(), "An error occurred transferring the file");
    EXPECT_EQ(readFile(handheldCfg()), "[OSTREL]\r\nhandheld\r\n");
}

TEST_F(Copies, AnEmptyDesktopPathIsAnError)
{
    QFile::copy(cfg, handheldCfg());
    window->txtDesktopFile->clear();
    window->cmduploadfile_Click();
    EXPECT_EQ(prompter.messages, QStringList{"Error 2 Occurred When Copying File My Documents\\sample.cfg From The "
                                             "Device as  (No such file or directory)"});
    EXPECT_EQ(window->Label1->text(), "An error occurred transferring the file");
}

// The copy from the handheld takes the place of the project's CFG file: what
// Open CFG refuses is refused here in the same words, before the project or
// its file changes.
TEST_F(Copies, AHandheldFileThatOpenCfgRefusesLeavesTheDesktopFileAndTheProject)
{
    const QByteArray before = readFile(cfg);
    const int fields = FieldCount;
    for (const RefusedCfg& refused : RefusedCfgFiles(dir.path())) {
        SCOPED_TRACE(refused.name.toStdString());
        prompter.messages.clear();
        writeFile(handheldCfg(), refused.bytes);
        window->cmduploadfile_Click();
        QString message = "My Documents\\sample.cfg" + refused.afterPath;
        message.replace(" was not opened", " was not copied");
        EXPECT_EQ(prompter.messages, QStringList{message});
        EXPECT_EQ(window->Label1->text(), "An error occurred transferring the file");
        EXPECT_EQ(readFile(cfg), before);
        EXPECT_EQ(CFGFile, cfg);
        EXPECT_EQ(FieldCount, fields);
        EXPECT_TRUE(PointsTableOpen());
    }
}

TEST_F(Copies, TheProjectIsOpenedAgainFromTheCfgFileThatCameFromTheHandheld)
{
    QFile::copy(cfg, handheldCfg());
    WriteIniSection(handheldCfg(), "[NOTES]", {{"Prompt", "Remarks"}});
    WriteIniSection(handheldCfg(), "[OSTREL]", {{"Limitchecking", "Yes"}});
    window->cmduploadfile_Click();
    EXPECT_EQ(window->Label1->text(), "File copied successfully.");
    EXPECT_TRUE(LimitChecking);
    EXPECT_EQ(FieldPrompt[FieldIndexOf("NOTES")], "Remarks");
    EXPECT_EQ(SiteDBFile, db);
    EXPECT_TRUE(PointsTableOpen());
    EXPECT_TRUE(StationInitialized);
    EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.messages.join('|').toStdString();
}

TEST_F(Copies, AnotherDesktopCfgIsReplacedWithoutTouchingTheProject)
{
    QFile::copy(cfg, handheldCfg());
    WriteIniSection(handheldCfg(), "[OSTREL]", {{"Limitchecking", "Yes"}});
    const QString other = dir.filePath("copy.cfg");
    window->txtDesktopFile->setText(other);
    window->cmduploadfile_Click();
    EXPECT_EQ(readFile(other), readFile(handheldCfg()));
    EXPECT_FALSE(LimitChecking);
    EXPECT_EQ(CFGFile, cfg);
}

TEST_F(Copies, TheOpenDatabaseIsReplacedOnlyByASoundCopyAndOpenedAgain)
{
    window->cmdDownload_Click();
    ASSERT_EQ(window->Label1->text(), "Download Successful");
    const int records = SiteDB->scalar("SELECT count(*) FROM points").toInt();
    // Damaged on the handheld: the desktop's database stays, open.
    QByteArray damaged = readFile(handheldDb());
    damaged.replace(4096 * 3, 4096, QByteArray(4096, '\xff'));
    writeFile(handheldDb(), damaged);
    const QByteArray desktop = readFile(db);
    window->cmdUpload_Click();
    EXPECT_EQ(window->Label1->text(), "An error occurred transferring the data");
    EXPECT_EQ(readFile(db), desktop);
    ASSERT_TRUE(SiteDB);
    EXPECT_EQ(SiteDB->scalar("SELECT count(*) FROM points").toInt(), records);
    // Sound, with a record made on the handheld.
    QFile::remove(handheldDb());
    window->cmdDownload_Click();
    Dao::Database::open(handheldDb())->execute("DELETE FROM points WHERE RecNo = 1");
    window->cmdUpload_Click();
    EXPECT_EQ(window->Label1->text(), "Upload Successful");
    ASSERT_TRUE(SiteDB);
    EXPECT_EQ(SiteDB->path(), db);
    EXPECT_EQ(SiteDB->scalar("SELECT count(*) FROM points").toInt(), records - 1);
    EXPECT_EQ(PointsRS->recordCount(), records - 1);
    EXPECT_TRUE(PointsTableOpen());
    EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.messages.join('|').toStdString();
}

// A copy that the program could not use as a site database (here the
// earlier edition's) replaces nothing: the open database stays open as it
// was, its points table too, and no scratch file is left.
TEST_F(Copies, ACopyThatCannotServeAsASiteDatabaseReplacesNothing)
{
    QFile::copy(OSTREL_SAMPLE10_DIR "/sample10.mdb", handheldDb());
    const QByteArray desktop = readFile(db);
    const Dao::Recordset* points = PointsRS.get();
    window->cmdUpload_Click();
    EXPECT_EQ(prompter.messages, QStringList{window->txtPPCDB->text() + " cannot be used as a site database: its table "
                                             "Ostrel_Poles has no column Name." + EarlierEditionsWayOn});
    EXPECT_EQ(window->Label1->text(), "An error occurred transferring the data");
    EXPECT_EQ(readFile(db), desktop);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"sample.cfg", "sample.mdb"}));
    ASSERT_TRUE(SiteDB);
    EXPECT_EQ(SiteDBFile, db);
    EXPECT_EQ(PointsRS.get(), points);
    EXPECT_TRUE(PointsTableOpen());
}

} // namespace

namespace {

// The desktop side refuses the copy (here the disk takes no file that
// large, which binds the superuser too, as a folder that cannot be written
// binds any other user): the open database stays open as it was, untouched
// and unannounced, the user is told why, and nothing is left beside it.
// Once the copy can be written it is opened in its place.
TEST_F(Copies, AnOpenDatabaseThatCannotBeReplacedStaysOpenAndIsReplacedOnceItCanBe)
{
    window->cmdDownload_Click();
    Dao::Database::open(handheldDb())->execute("DELETE FROM points WHERE RecNo > 2");
    const QByteArray desktop = readFile(db);
    const Dao::Recordset* points = PointsRS.get();
    {
        Notices notices;
        FileSizeLimit limit(4096);
        window->cmdUpload_Click();
        EXPECT_TRUE(notices.heard.isEmpty()) << notices.heard.join('|').toStdString();
    }
    EXPECT_EQ(prompter.messages,
              QStringList{"The copy from the handheld could not take the place of " + db
                          + ": File too large.  The file on this computer is as it was.  Make room on its disk, then "
                            "copy again."});
    EXPECT_EQ(window->Label1->text(), "An error occurred transferring the data");
    EXPECT_EQ(readFile(db), desktop);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"sample.cfg", "sample.mdb"}));
    ASSERT_TRUE(SiteDB);
    EXPECT_EQ(PointsRS.get(), points);
    EXPECT_FALSE(warning(Warning::DB));

    prompter.messages.clear();
    window->cmdUpload_Click();
    EXPECT_EQ(window->Label1->text(), "Upload Successful");
    ASSERT_TRUE(SiteDB);
    EXPECT_EQ(SiteDB->path(), db);
    EXPECT_TRUE(PointsTableOpen());
    EXPECT_EQ(PointsRS->recordCount(), 2);
    EXPECT_FALSE(warning(Warning::DB));
    EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.messages.join('|').toStdString();
}

// After the copy the project has the database open that it had open before,
// with the points table that was open, whatever the CFG file names: here a
// file that names another database and no points table (it could not be
// written when the open one was chosen), and a file in the older keyword
// format, which names no database (the user opened one through the
// Database menu).
TEST_F(Copies, TheDatabaseThatWasOpenIsOpenAgainAfterTheCopyWhateverTheCfgNames)
{
    window->cmdDownload_Click();
    const struct {
        const char* cfgText;
        bool pointsTableOpen;
    } cases[] = {
        {"[OSTREL]\r\nDatabase=elsewhere.mdb\r\n[UNIT]\r\n", true},
        {"FIELD: unit\nFIELD: id\n", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cfgText);
        writeFile(cfg, c.cfgText);
        if (!c.pointsTableOpen) {
            OstrelWindows::OpenCfg();
            ASSERT_TRUE(SwitchToSiteDatabase(db));
        }
        ASSERT_EQ(PointsTableOpen(), c.pointsTableOpen);
        prompter.messages.clear();
        window->cmdUpload_Click();
        EXPECT_EQ(window->Label1->text(), "Upload Successful");
        EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.messages.join('|').toStdString();
        ASSERT_TRUE(SiteDB);
        EXPECT_EQ(SiteDBFile, db);
        EXPECT_FALSE(warning(Warning::DB));
        EXPECT_EQ(PointsTableOpen(), c.pointsTableOpen);
    }
}

} // namespace

// On a full desktop disk, neither copy from the handheld takes the place of
// the desktop file: both are told, the files keep what they held, and no
// scratch file is left beside them.
TEST_F(Copies, CopiesFromTheHandheldOntoAFullDiskReplaceNothing)
{
    const QString full = dir.filePath("full");
    QDir().mkpath(full);
    FullDisk disk(full);
    const QString desktopCfg = full + "/sample.cfg", desktopDb = full + "/sample.mdb";
    QFile::copy(cfg, desktopCfg);
    QFile::copy(db, desktopDb);
    QFile::copy(cfg, handheldCfg());
    WriteIniSection(handheldCfg(), "[OSTREL]", {{"Limitchecking", "Yes"}});
    QFile::copy(db, handheldDb());
    Dao::Database::open(handheldDb())->execute("DELETE FROM points WHERE RecNo = 1");
    window->txtDesktopFile->setText(desktopCfg);
    window->txtDesktopDB->setText(desktopDb);
    const QByteArray cfgBefore = readFile(desktopCfg), dbBefore = readFile(desktopDb);
    const int error = disk.writeError();
    disk.fill();
    window->cmduploadfile_Click();
    const QString cfgLabel = window->Label1->text();
    window->cmdUpload_Click();
    disk.makeRoom();
    EXPECT_EQ(cfgLabel, "An error occurred transferring the file");
    EXPECT_EQ(window->Label1->text(), "An error occurred transferring the data");
    const QString wayOn = "  The file on this computer is as it was.  Make room on its disk, then copy again.";
    EXPECT_EQ(prompter.messages,
              QStringList({QString("Error %1 Occurred When Copying File My Documents\\sample.cfg From The Device as %2 (%3)")
                                   .arg(error)
                                   .arg(desktopCfg, SystemErrorText(error))
                               + wayOn,
                           "The copy from the handheld could not take the place of " + desktopDb + ": "
                               + SystemErrorText(error) + '.' + wayOn}))
        << prompter.messages.join('|').toStdString();
    EXPECT_EQ(readFile(desktopCfg), cfgBefore);
    EXPECT_EQ(readFile(desktopDb), dbBefore);
    EXPECT_EQ(QDir(full).entryList(QDir::Files | QDir::Hidden), QStringList({"sample.cfg", "sample.mdb"}));
}

// A desktop path that is a symbolic link stays a link: the copy from the
// handheld changes the file that it names, and no scratch file is left in
// either folder.
TEST_F(Copies, ACopyFromTheHandheldOntoALinkChangesTheFileItNames)
{
    QFile::copy(cfg, handheldCfg());
    WriteIniSection(handheldCfg(), "[OSTREL]", {{"Limitchecking", "Yes"}});
    window->cmdDownload_Click();
    Dao::Database::open(handheldDb())->execute("DELETE FROM points WHERE RecNo = 1");
    const QString elsewhere = dir.filePath("elsewhere");
    QDir().mkpath(elsewhere);
    const auto points = [](const QString& path) {
        return Dao::Database::open(path)->scalar("SELECT count(*) FROM points").toByteArray();
    };
    struct Case {
        QLineEdit* box;
        void (frmCEupdownload::*copy)();
        std::function<QByteArray(const QString&)> content;
        QString handheld;
    };
    const Case cases[] = {
        {window->txtDesktopFile, &frmCEupdownload::cmduploadfile_Click, readFile, handheldCfg()},
        {window->txtDesktopDB, &frmCEupdownload::cmdUpload_Click, points, handheldDb()},
    };
    for (const Case& c : cases) {
        const QString name = QFileInfo(c.box->text()).fileName();
        SCOPED_TRACE(name.toStdString());
        const QString named = elsewhere + "/" + name, link = dir.filePath("link-" + name);
        QFile::copy(c.box->text(), named);
        ASSERT_TRUE(QFile::link(named, link));
        c.box->setText(link);
        (window.get()->*c.copy)();
        EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.messages.join('|').toStdString();
        EXPECT_TRUE(QFileInfo(link).isSymLink());
        EXPECT_EQ(c.content(named), c.content(c.handheld));
    }
    const auto files = QDir::Files | QDir::Hidden | QDir::System;
    EXPECT_EQ(QDir(elsewhere).entryList(files), QStringList({"sample.cfg", "sample.mdb"}));
    EXPECT_EQ(QDir(dir.path()).entryList(files),
              QStringList({"link-sample.cfg", "link-sample.mdb", "sample.cfg", "sample.mdb"}));
}

// On a full handheld the database is not copied: the status line gives the
// engine's number, and a message names the file, why and what to do. The
// handheld's file stays as it was, with nothing beside it.
TEST_F(Copies, ADatabaseCopiedToAFullHandheldIsToldWithWhatToDo)
{
    const QString folder = onHandheld("My Documents");
    FullDisk disk(folder);
    const int error = copyOntoAFullHandheld(disk, handheldDb(), &frmCEupdownload::cmdDownload_Click);
    EXPECT_TRUE(window->Label1->text().startsWith("Error ")) << window->Label1->text().toStdString();
    EXPECT_EQ(prompter.messages,
              QStringList{"The site database could not be copied to the handheld as My Documents\\sample.mdb: "
                          + WriteFailureCause(error)
                          + ".  Nothing on the handheld was changed.  Make room on the handheld (or give in PPC DB a "
                            "folder on a card that has room), then copy again."});
    EXPECT_EQ(prompter.iconOf[prompter.messages.value(0)], Icon::Exclamation);
    EXPECT_EQ(readFile(handheldDb()), "the handheld's own file");
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{"sample.mdb"});
}

TEST_F(Copies, ACfgFileCopiedToAFullHandheldIsToldWithWhatToDo)
{
    FullDisk disk(onHandheld("My Documents"));
    const int error = copyOntoAFullHandheld(disk, handheldCfg(), &frmCEupdownload::cmdDownloadFile_Click);
    EXPECT_EQ(window->Label1->text(), "An error occurred transferring the file");
    EXPECT_EQ(prompter.messages,
              QStringList{QString("Error %1 Occurred When Copying File %2 To The Device as My Documents\\sample.cfg (%3)"
                                  "  Nothing on the handheld was changed.  Make room on the handheld, then copy again.")
                              .arg(error)
                              .arg(cfg, SystemErrorText(error))})
        << prompter.messages.join('|').toStdString();
    EXPECT_EQ(readFile(handheldCfg()), "the handheld's own file");
}
