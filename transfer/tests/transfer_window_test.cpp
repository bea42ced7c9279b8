// The transfer window on the sample project, with a scratch folder for the
// handheld: the messages and status line of each copy in each situation,
// and the paths it shows and remembers.
#include "clipboard_paste.h"
#include "files.h"
#include "ini_section.h"
#include "settings_file.h"
#include "transfer_fixture.h"

#include <QPushButton>

using namespace Ostrel;

namespace {

using TransferWindow = TransferFixture;

const QString NotInitialised = QStringLiteral("First Initialize communication with the Pocket PC");
const QString Insert = QStringLiteral("Insert Pocket PC into its cradle and make sure that it is ON");
const QString CfgNotFound = QStringLiteral("File My Documents\\sample.cfg Not Found. Operation Aborted.");
const QString FileFailed = QStringLiteral("An error occurred transferring the file");
const QString FileCopied = QStringLiteral("File copied successfully.");

using Click = void (frmCEupdownload::*)();
struct Button {
    const char* name;
    Click click;
};
const Button Buttons[] = {{"database to", &frmCEupdownload::cmdDownload_Click},
                          {"database from", &frmCEupdownload::cmdUpload_Click},
                          {"CFG to", &frmCEupdownload::cmdDownloadFile_Click},
                          {"CFG from", &frmCEupdownload::cmduploadfile_Click}};

TEST_F(TransferWindow, ShowsTheProjectsPathsOnBothSides)
{
    frmCEupdownload w;
    EXPECT_EQ(w.windowTitle(), "Transfer between PC and Pocket PC");
    EXPECT_EQ(w.txtDesktopDB->text(), db);
    EXPECT_EQ(w.txtDesktopFile->text(), cfg);
    EXPECT_EQ(w.txtPPCDB->text(), "My Documents\\sample.mdb");
    EXPECT_EQ(w.txtPPCFile->text(), "My Documents\\sample.cfg");
    EXPECT_EQ(w.txtPPCMount->text(), ppc.path());
    EXPECT_FALSE(w.HandheldReady);
    EXPECT_EQ(w.Label1->text(), "");
}

TEST_F(TransferWindow, EveryCopyWaitsForTheConnection)
{
    makeHandheldFolder();
    const QByteArray before = readFile(cfg);
    frmCEupdownload w;
    for (const Button& b : Buttons) {
        prompter.messages.clear();
        (w.*b.click)();
        EXPECT_EQ(prompter.messages, QStringList{NotInitialised}) << b.name;
        EXPECT_EQ(w.Label1->text(), "") << b.name;
    }
    EXPECT_TRUE(QDir(onHandheld("My Documents")).isEmpty());
    EXPECT_EQ(readFile(cfg), before);
}

// The handheld is reached through the folder where it is mounted: what is
// wrong with the folder is told alone, with what to do, and the window stays
// for another folder.
TEST_F(TransferWindow, AHandheldFolderThatIsNotThereIsToldAndTheWindowStays)
{
    const struct {
        QString mount;
        QString why;
    } cases[] = {
        {QString(), "The folder \"Pocket PC mounted at\" is empty: choose the folder where the Pocket PC is mounted "
                    "with the \"...\" button beside it."},
        {ppc.filePath("unplugged"), "The folder " + ppc.filePath("unplugged")
                                        + ", where the Pocket PC is to be mounted, cannot be used: No such file or "
                                          "directory.  Mount the Pocket PC there, or choose the folder where it is "
                                          "mounted with the \"...\" button beside \"Pocket PC mounted at\"; then "
                                          "Initialize again."},
    };
    for (const auto& [mount, why] : cases) {
        PPMount = mount;
        frmCEupdownload w;
        w.show();
        prompter.messages.clear();
        w.Command2_Click();
        EXPECT_EQ(prompter.messages, QStringList({Insert, why})) << mount.toStdString();
        EXPECT_FALSE(w.HandheldReady);
        EXPECT_TRUE(w.isVisible());
        EXPECT_TRUE(w.txtPPCMount->isEnabled());
        // Another folder, and Initialize again.
        w.txtPPCMount->setText(ppc.path());
        prompter.messages.clear();
        w.Command2_Click();
        EXPECT_EQ(prompter.messages, QStringList{Insert});
        EXPECT_TRUE(w.HandheldReady);
        EXPECT_EQ(PPMount, ppc.path());
    }
}

// A folder that has the name of the file a copy is to put in place is told
// as such; nothing is copied and the folder stays.
TEST_F(TransferWindow, AFolderWhereTheCopyIsToGoIsTold)
{
    makeHandheldFolder();
    QFile::copy(db, onHandheld("My Documents/sample.mdb"));
    QFile::copy(cfg, onHandheld("My Documents/sample.cfg"));
    const QString desktopDb = dir.filePath("copy.mdb"), desktopCfg = dir.filePath("copy.cfg");
    const QString handheldDb = "My Documents\\sample.mdb", handheldCfg = "My Documents\\sample.cfg";
    struct Case {
        int button;
        QString folder;   // where the copy is to go
        QStringList messages;
        QString status;
    };
    // From the handheld first: the handheld's files are the sources there.
    const Case cases[] = {
        {1, desktopDb, {"The copy from the handheld could not take the place of " + desktopDb + ": a folder stands there."},
         "An error occurred transferring the data"},
        {3, desktopCfg, {"Error 21 Occurred When Copying File " + handheldCfg + " From The Device as " + desktopCfg
                         + " (a folder stands at " + desktopCfg + ")"},
         FileFailed},
        {0, onHandheld("My Documents/sample.mdb"), {}, "Error 14 Occurred. (a folder stands at " + handheldDb + ")"},
        {2, onHandheld("My Documents/sample.cfg"),
         {"CeCreateFile Error 21 occurred. (a folder stands at " + handheldCfg + ")"}, FileFailed},
    };
    for (const Case& c : cases) {
        const std::string what = Buttons[c.button].name;
        QFile::remove(c.folder);
        QDir().mkpath(c.folder);
        frmCEupdownload w;
        initialise(w);
        if (c.button == 1)
            w.txtDesktopDB->setText(desktopDb);
        if (c.button == 3)
            w.txtDesktopFile->setText(desktopCfg);
        (w.*Buttons[c.button].click)();
        EXPECT_EQ(prompter.messages, c.messages) << what;
        EXPECT_EQ(w.Label1->text(), c.status) << what;
        EXPECT_TRUE(QFileInfo(c.folder).isDir()) << what;
        EXPECT_TRUE(QDir(c.folder).isEmpty()) << what;
        EXPECT_EQ(SiteDBFile, db) << what;
        EXPECT_EQ(CFGFile, cfg) << what;
    }
}

// Each copy in each state of the handheld: what the user is told.
TEST_F(TransferWindow, EachCopyTellsItsOutcome)
{
    enum Handheld { FolderMissing, FileMissing, FilesThere };
    struct Case {
        Handheld handheld;
        int button;
        QStringList messages;
        QString status;
    };
    const Case cases[] = {
        {FolderMissing, 0, {}, "Error 14 Occurred. (unable to open database file)"},
        {FolderMissing, 1, {}, "An error occurred transferring the data"},
        {FolderMissing, 2, {"CeCreateFile Error 2 occurred. (No such file or directory)"}, FileFailed},
        {FolderMissing, 3, {CfgNotFound}, FileFailed},
        {FileMissing, 0, {}, "Download Successful"},
        {FileMissing, 1, {}, "An error occurred transferring the data"},
        {FileMissing, 2, {}, FileCopied},
        {FileMissing, 3, {CfgNotFound}, FileFailed},
        {FilesThere, 0, {}, "Download Successful"},
        {FilesThere, 1, {}, "Upload Successful"},
        {FilesThere, 2, {}, FileCopied},
        {FilesThere, 3, {}, FileCopied},
    };
    for (const Case& c : cases) {
        const std::string what = std::to_string(c.handheld) + " " + Buttons[c.button].name;
        QDir(ppc.path()).removeRecursively();
        QDir().mkpath(ppc.path());
        if (c.handheld != FolderMissing)
            makeHandheldFolder();
        if (c.handheld == FilesThere) {
            QFile::copy(db, onHandheld("My Documents/sample.mdb"));
            QFile::copy(cfg, onHandheld("My Documents/sample.cfg"));
        }
        frmCEupdownload w;
        initialise(w);
        (w.*Buttons[c.button].click)();
        EXPECT_EQ(prompter.messages, c.messages) << what;
        for (const QString& m : c.messages)
            EXPECT_EQ(prompter.iconOf[m], m.startsWith("CeCreateFile") ? Icon::Critical : Icon::None) << what;
        EXPECT_EQ(w.Label1->text(), c.status) << what;
        // The project is open as before, whatever happened.
        EXPECT_EQ(SiteDBFile, db) << what;
        EXPECT_TRUE(PointsTableOpen()) << what;
        EXPECT_EQ(CFGFile, cfg) << what;
    }
}

TEST_F(TransferWindow, ATypedHandheldFolderIsKeptInTheCfgFile)
{
    frmCEupdownload w;
    const QByteArray before = readFile(cfg);
    typeInto(w.txtPPCDB, std::nullopt);   // left without a change
    EXPECT_EQ(readFile(cfg), before);
    typeInto(w.txtPPCDB, "\\Storage Card\\dig\\site.mdb");
    EXPECT_EQ(PPPath, "\\Storage Card\\dig\\");
    KeyTable keys = Keys({"PPPath"});
    ReadIniSection(cfg, "[OSTREL]", keys);
    EXPECT_EQ(KeyValue(keys, "PPPath"), "\\Storage Card\\dig\\");
    typeInto(w.txtPPCFile, "site.cfg");   // no folder: the folder stays
    EXPECT_EQ(PPPath, "\\Storage Card\\dig\\");
}

TEST_F(TransferWindow, AnEditIsKeptWhenTheBoxIsLeftAfterAVisitToAnotherWindow)
{
    frmCEupdownload w;
    focus(w.txtPPCDB, QEvent::FocusIn, Qt::MouseFocusReason);
    w.txtPPCDB->setText("\\Card\\site.mdb");
    focus(w.txtPPCDB, QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    EXPECT_EQ(PPPath, "My Documents\\");
    focus(w.txtPPCDB, QEvent::FocusIn, Qt::ActiveWindowFocusReason);
    focus(w.txtPPCDB, QEvent::FocusOut, Qt::MouseFocusReason);
    EXPECT_EQ(PPPath, "\\Card\\");
}

// A mount folder typed as a shell takes it, below the home folder, is that
// folder: shown, kept and reached, whether the box was left or Initialize
// pressed at once.
TEST_F(TransferWindow, AMountFolderTypedWithATildeIsBelowTheHomeFolder)
{
    QTemporaryDir home;
    // The user's home folder is this one for the length of the test.
    struct HomeFolder {
        const QByteArray real = qgetenv("HOME");
        explicit HomeFolder(const QString& path) { qputenv("HOME", path.toUtf8()); }
        ~HomeFolder() { qputenv("HOME", real); }
    } homeFolder(home.path());
    QDir().mkpath(home.filePath("Pocket PC/My Documents"));
    const struct {
        const char* typed;
        QString folder;
        bool leftFirst;
    } cases[] = {
        {"~/Pocket PC", home.filePath("Pocket PC"), true},
        {" ~/Pocket PC", home.filePath("Pocket PC"), false},
        {"~", home.path(), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        frmCEupdownload w;
        if (c.leftFirst)
            typeInto(w.txtPPCMount, QString(c.typed));
        else
            w.txtPPCMount->setText(c.typed);
        prompter.messages.clear();
        w.Command2_Click();
        EXPECT_EQ(prompter.messages, QStringList{Insert});
        EXPECT_TRUE(w.HandheldReady);
        EXPECT_EQ(w.txtPPCMount->text(), c.folder);
        EXPECT_EQ(PPMount, c.folder);
        EXPECT_TRUE(readFile(SettingsPath()).contains(("PPMOUNT=" + c.folder + "\r\n").toUtf8()));
    }
}

TEST_F(TransferWindow, ChangedDesktopPathsAndTheMountPointGoToTheSettingsFile)
{
    frmCEupdownload w;
    typeInto(w.txtDesktopDB, "/home/dig/other.mdb");
    typeInto(w.txtDesktopFile, "/home/dig/other.cfg");
    typeInto(w.txtPPCMount, "/media/dig/PPC");
    const QByteArray settings = readFile(SettingsPath());
    EXPECT_TRUE(settings.contains("PCDBPATH=/home/dig/other.mdb\r\n"));
    EXPECT_TRUE(settings.contains("PCCFGPATH=/home/dig/other.cfg\r\n"));
    EXPECT_TRUE(settings.contains("PPMOUNT=/media/dig/PPC\r\n"));
    EXPECT_EQ(PPMount, "/media/dig/PPC");
}

// The settings file keeps the folder in one line: a paste so long that the
// line would be more than the file's reader takes (the box keeps 32767 of
// its three-byte letters), or holding a line break, is refused in the box's
// words when the box is left or Initialize pressed. The box shows the
// folder kept, and the settings file, with the recent files, stays as it was.
TEST_F(TransferWindow, AMountFolderTheSettingsFileCouldNotKeepIsRefused)
{
    makeHandheldFolder();
    const QString named = "The folder \"Pocket PC mounted at\"";
    const struct {
        QString pasted;
        QString refusal;
    } cases[] = {
        {QString(40000, QChar(0x4e2d)),
         named + " is too long to be kept: its line would hold " + QString::number(8 + 3 * 32767)
             + " bytes, and a line of a CFG or settings file holds at most 65536."},
        {"/media/dig\nCFGFILE=/elsewhere.cfg",
         named + " cannot hold a line break, a tab or another control character."},
    };
    const QByteArray settings = readFile(SettingsPath());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.refusal.toStdString());
        frmCEupdownload w;
        w.show();
        for (const bool initialize : {false, true}) {
            prompter.messages.clear();
            focus(w.txtPPCMount, QEvent::FocusIn, Qt::TabFocusReason);
            w.txtPPCMount->selectAll();
            PasteInto(w.txtPPCMount, c.pasted);
            if (initialize)
                w.Command2_Click();
            else
                focus(w.txtPPCMount, QEvent::FocusOut, Qt::TabFocusReason);
            EXPECT_EQ(prompter.messages, initialize ? QStringList({Insert, c.refusal}) : QStringList{c.refusal});
            EXPECT_EQ(w.txtPPCMount->text(), ppc.path());
            EXPECT_EQ(PPMount, ppc.path());
            EXPECT_FALSE(w.HandheldReady);
            EXPECT_EQ(readFile(SettingsPath()), settings);
        }
    }
}

// The desktop paths are kept in the settings file and the handheld's folder
// in the CFG file, each in one line: a paste that its line could not hold is
// refused in the box's words as the box is left, the box shows what it held
// when it was entered, and nothing kept changes. The files are as they were,
// and the settings are still saved at the next write (at Exit, say): the
// refused path is not left behind to be refused there again.
TEST_F(TransferWindow, APathTheSettingsOrCfgFileCouldNotKeepIsRefused)
{
    const QString letters(30000, QChar(0x4e2d));
    const auto tooLong = [](const QString& named, qsizetype bytes) {
        return named + " is too long to be kept: its line would hold " + QString::number(bytes)
            + " bytes, and a line of a CFG or settings file holds at most 65536.";
    };
    const auto breaks = [](const QString& named) {
        return named + " cannot hold a line break, a tab or another control character.";
    };
    frmCEupdownload w;
    w.show();
    const struct {
        QLineEdit* box;
        QString named;
        QString pasted;   // the folder the handheld's boxes keep has 30002 letters
        qsizetype bytes;
    } cases[] = {
        {w.txtDesktopDB, "The path \"Desktop DB\"", QString(40000, QChar(0x4e2d)), 9 + 3 * 32767},
        {w.txtDesktopFile, "The path \"Desktop File\"", QString(40000, QChar(0x4e2d)), 10 + 3 * 32767},
        {w.txtPPCDB, "The folder of \"PPC DB\"", "\\" + letters + "\\site.mdb", 7 + 2 + 3 * 30000},
        {w.txtPPCFile, "The folder of \"PPC File\"", "\\" + letters + "\\site.cfg", 7 + 2 + 3 * 30000},
    };
    const QByteArray settings = readFile(SettingsPath());
    const QByteArray project = readFile(cfg);
    const QStringList kept{PCDBPath, PCCFGPath, PPPath};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.named.toStdString());
        const QString shown = c.box->text();
        for (const auto& [pasted, refusal] : {std::pair(c.pasted, tooLong(c.named, c.bytes)),
                                              std::pair(QString("/home/dig\\\nCFGFILE=/elsewhere.cfg"),
                                                        breaks(c.named))}) {
            prompter.messages.clear();
            focus(c.box, QEvent::FocusIn, Qt::TabFocusReason);
            c.box->selectAll();
            PasteInto(c.box, pasted);
            focus(c.box, QEvent::FocusOut, Qt::TabFocusReason);
            EXPECT_EQ(prompter.messages, QStringList{refusal});
            EXPECT_EQ(c.box->text(), shown);
            EXPECT_EQ(QStringList({PCDBPath, PCCFGPath, PPPath}), kept);
            EXPECT_EQ(readFile(SettingsPath()), settings);
            EXPECT_EQ(readFile(cfg), project);
        }
    }
    EXPECT_NO_THROW(WriteProgramIni(SettingsPath()));
}

TEST_F(TransferWindow, TheMountPointIsChosenAsAFolderAndKeptForTheConnection)
{
    makeHandheldFolder();
    QTemporaryDir other;
    frmCEupdownload w;
    prompter.files = {QString()};   // cancelled
    w.cmdFileSelect_Click(2);
    EXPECT_EQ(w.txtPPCMount->text(), ppc.path());
    prompter.files = {other.path()};
    w.cmdFileSelect_Click(2);
    EXPECT_EQ(w.txtPPCMount->text(), other.path());
    EXPECT_EQ(PPMount, other.path());
    EXPECT_TRUE(readFile(SettingsPath()).contains(("PPMOUNT=" + other.path() + "\r\n").toUtf8()));
    ResetState();
    ReadProgramIni(SettingsPath());
    EXPECT_EQ(PPMount, other.path());
    PPMount = ppc.path();
    frmCEupdownload next;
    initialise(next);
    EXPECT_FALSE(next.txtPPCMount->isEnabled());
    EXPECT_FALSE(next.cmdFileSelect[2]->isEnabled());
}

TEST_F(TransferWindow, TheDesktopFilesAreChosenInTheFileDialog)
{
    frmCEupdownload w;
    prompter.files = {QString(), "/home/dig/b.cfg", QString(), "/home/dig/b.mdb"};
    w.cmdFileSelect_Click(0);
    EXPECT_EQ(w.txtDesktopFile->text(), cfg);
    w.cmdFileSelect_Click(0);
    EXPECT_EQ(w.txtDesktopFile->text(), "/home/dig/b.cfg");
    w.cmdFileSelect_Click(1);
    EXPECT_EQ(w.txtDesktopDB->text(), db);
    w.cmdFileSelect_Click(1);
    EXPECT_EQ(w.txtDesktopDB->text(), "/home/dig/b.mdb");
}

TEST_F(TransferWindow, ClosingEndsTheConnection)
{
    makeHandheldFolder();
    {
        frmCEupdownload w;
        initialise(w);
        w.Command1_Click();
        EXPECT_FALSE(w.HandheldReady);
    }
    frmCEupdownload again;
    again.cmdDownloadFile_Click();
    EXPECT_EQ(prompter.messages, QStringList{NotInitialised});
    EXPECT_FALSE(QFile::exists(onHandheld("My Documents/sample.cfg")));
}

} // namespace
