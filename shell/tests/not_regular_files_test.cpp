// Something that is no regular file (a FIFO, a folder, a device) named as a
// CFG file, a recent file, the source of the fields to import or a site
// database, in either edition: it is refused in a message that names it and
// says what it is, before anything is read from it and before anything of
// the open project changes; a FIFO never holds the program.
#include "earlier_edition.h"
#include "frm_import_fields.h"
#include "qt_print.h"
#include "sample_window.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

using namespace Ostrel;

namespace {

class NotRegularFile : public SampleWindow {
protected:
    struct Thing {
        QString path;
        QString kind;   // as the message names it
    };
    // A FIFO, a folder and a device, the first two named as the item looks
    // for them.
    std::vector<Thing> things(const char* extension)
    {
        const QString fifo = dir.filePath(QStringLiteral("fifo.") + extension);
        const QString folder = dir.filePath(QStringLiteral("folder.") + extension);
        if (!QFileInfo::exists(fifo))
            EXPECT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        QDir().mkpath(folder);
        return {{fifo, "a FIFO (named pipe)"}, {folder, "a folder"}, {"/dev/null", "a device"}};
    }

    int importWindows() const
    {
        int windows = 0;
        for (QMdiSubWindow* w : main->mdiArea->subWindowList())
            windows += qobject_cast<frmImportFields*>(w->widget()) != nullptr;
        return windows;
    }

    // The open project as it is: its files, fields, database, points table
    // and recent files.
    QStringList project() const
    {
        QStringList state{CFGFile, SiteDBFile, PointsTable, fieldNames().join(u','),
                          QString::number(PointsTableOpen() ? recordCount() : -1), frm().lblCFGWarning->isHidden() ? "cfg" : "no cfg"};
        for (int n = 1; n <= 5; ++n)
            state << (RecentVisible[n] ? RecentFile[n] : QString());
        return state;
    }

    // What a CFG file could be saved onto: a FIFO, a socket, a folder, and
    // links to a FIFO and to a device, each named .cfg.
    std::vector<Thing> placesToSave()
    {
        const QString fifo = dir.filePath("pipe.cfg");
        const QString socket = dir.filePath("socket.cfg");
        const QString folder = dir.filePath("folder.cfg");
        if (!QFileInfo::exists(fifo)) {
            EXPECT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
            EXPECT_EQ(symlink("pipe.cfg", QFile::encodeName(dir.filePath("pipe-link.cfg")).constData()), 0);
            EXPECT_EQ(symlink("/dev/null", QFile::encodeName(dir.filePath("null.cfg")).constData()), 0);
            const int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            std::strncpy(address.sun_path, QFile::encodeName(socket).constData(), sizeof address.sun_path - 1);
            EXPECT_EQ(::bind(s, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
            ::close(s);
        }
        QDir().mkpath(folder);
        return {{fifo, "a FIFO (named pipe)"},
                {socket, "a socket"},
                {folder, "a folder"},
                {dir.filePath("pipe-link.cfg"), "a FIFO (named pipe)"},
                {dir.filePath("null.cfg"), "a device"}};
    }

    // Each thing chosen through the item is refused with the message, after
    // the questions the item asks before its dialog; the project stays, and
    // the thing is still there as it was.
    void refusedThrough(const std::function<void(const QString&)>& choose, const char* extension,
                        const char* notDone, const QStringList& asked = {})
    {
        refusedThrough(choose, things(extension), notDone, asked);
    }
    void refusedThrough(const std::function<void(const QString&)>& choose, const std::vector<Thing>& all,
                        const char* notDone, const QStringList& asked = {})
    {
        const QStringList before = project();
        const QByteArray projectBytes = readFile(cfg);
        for (const Thing& t : all) {
            struct stat was;
            ASSERT_EQ(::lstat(QFile::encodeName(t.path).constData(), &was), 0);
            SCOPED_TRACE(t.path.toStdString());
            prompter.messages.clear();
            choose(t.path);
            const QString told = t.path + " was not " + notDone + ": it is not a regular file but " + t.kind + ".";
            EXPECT_EQ(prompter.messages, asked + QStringList{told});
            EXPECT_EQ(prompter.iconOf.value(told), Icon::Exclamation);
            EXPECT_EQ(project(), before);
            EXPECT_TRUE(PointsTableOpen());
            EXPECT_EQ(importWindows(), 0);
            EXPECT_EQ(readFile(cfg), projectBytes);
            EXPECT_FALSE(QFileInfo(t.path).isFile());
            struct stat is;
            ASSERT_EQ(::lstat(QFile::encodeName(t.path).constData(), &is), 0);
            EXPECT_EQ(is.st_ino, was.st_ino);
        }
    }

    void chosenIn(QAction* item, const QString& path, std::deque<Answer> answers = {})
    {
        prompter.files = {path};
        prompter.answers = std::move(answers);
        item->trigger();
    }

    void savingRefusesIt()
    {
        refusedThrough([this](const QString& p) { chosenIn(main->mnuSaveCFGas, p); }, placesToSave(), "saved");
        // Keeping the fields; the field editor is never opened.
        refusedThrough([this](const QString& p) { chosenIn(main->mnuNewCFG, p, {Answer::Yes}); }, placesToSave(),
                       "made", {"Retain current settings and fields?"});
    }

    void everyItemRefusesIt()
    {
        refusedThrough([this](const QString& p) { chosenIn(main->mnuOpenCFG, p); }, "cfg", "opened");
        refusedThrough([this](const QString& p) { chosenIn(main->mnuImportCFGField, p); }, "cfg", "opened");
        // A recent file that has become something else since it was listed.
        refusedThrough(
            [this](const QString& p) {
                RecentFile[5] = p;
                RecentVisible[5] = true;
                main->RefreshFromState();
                main->Filelist[5]->trigger();
                RecentVisible[5] = false;
                RecentFile[5].clear();
            },
            "cfg", "opened");
        refusedThrough([this](const QString& p) { chosenIn(main->mnuOpenDB, p); }, "mdb", "opened");
        refusedThrough([this](const QString& p) { chosenIn(main->mnuNewDB, p, {Answer::Yes}); }, "mdb", "made",
                       {"Create new database based on " + cfg + "?"});
    }
    // A symbolic link to a file that is not there yet, chosen in Save CFG
    // as, is a link to that file: it stays a link and the file it names is
    // made (none is overwritten, so nothing is asked), and the project is
    // the link. When that file cannot be made (its folder is missing) the
    // save is told, and the project and the link stay as they were.
    void savingThroughALinkToAFileNotThere()
    {
        const QString link = dir.filePath("ahead.cfg");
        ASSERT_EQ(symlink("made later.cfg", QFile::encodeName(link).constData()), 0);
        chosenIn(main->mnuSaveCFGas, link);
        EXPECT_EQ(prompter.messages, QStringList());
        EXPECT_EQ(CFGFile, link);
        EXPECT_EQ(QFileInfo(link).symLinkTarget(), dir.filePath("made later.cfg"));
        EXPECT_TRUE(readFile(dir.filePath("made later.cfg")).startsWith("[OSTREL]\r\n"));

        const QString astray = dir.filePath("astray.cfg");
        ASSERT_EQ(symlink("no such folder/x.cfg", QFile::encodeName(astray).constData()), 0);
        chosenIn(main->mnuSaveCFGas, astray);
        ASSERT_EQ(prompter.messages.size(), 1);
        EXPECT_TRUE(prompter.messages[0].contains(astray)) << prompter.messages[0].toStdString();
        EXPECT_EQ(CFGFile, link);
        EXPECT_EQ(QFileInfo(astray).symLinkTarget(), dir.filePath("no such folder/x.cfg"));
        EXPECT_FALSE(QFileInfo::exists(dir.filePath("no such folder")));
    }
};

class EarlierNotRegularFile : private EarlierEdition, public NotRegularFile {};

} // namespace

TEST_F(NotRegularFile, EveryItemThatOpensAFileRefusesItAndTheProjectStays)
{
    everyItemRefusesIt();
}

TEST_F(EarlierNotRegularFile, EveryItemThatOpensAFileRefusesItAndTheProjectStays)
{
    everyItemRefusesIt();
}

TEST_F(NotRegularFile, SaveCfgAsAndNewCfgRefuseItAndTheProjectStays)
{
    savingRefusesIt();
}

TEST_F(EarlierNotRegularFile, SaveCfgAsAndNewCfgRefuseItAndTheProjectStays)
{
    savingRefusesIt();
}

TEST_F(NotRegularFile, SaveCfgAsThroughALinkToAFileNotThereMakesThatFile)
{
    savingThroughALinkToAFileNotThere();
}

TEST_F(EarlierNotRegularFile, SaveCfgAsThroughALinkToAFileNotThereMakesThatFile)
{
    savingThroughALinkToAFileNotThere();
}
