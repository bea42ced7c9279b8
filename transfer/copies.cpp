#include "copies.h"

#include "busy_pointer.h"
#include "cfg_file.h"
#include "cfg_refusal.h"
#include "conversion.h"
#include "helpers.h"
#include "open_cfg.h"
#include "points_table.h"
#include "prompter.h"
#include "regular_file.h"
#include "remote.h"
#include "replacement.h"
#include "reporting.h"
#include "screens.h"
#include "site_database.h"
#include "site_database_check.h"
#include "state.h"
#include "textfile.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <cerrno>

namespace Transfer {

using namespace Ostrel;
using namespace Handheld;

namespace {

const QString CfgCopied = QStringLiteral("File copied successfully.");
const QString CfgFailed = QStringLiteral("An error occurred transferring the file");
constexpr qint64 ReadSize = 16384;

// The status line and the hourglass for the length of one copy.
class Copy {
public:
    Copy(const StatusLine& status, const QString& name) : status(status)
    {
        status(name);
        QCoreApplication::processEvents();
    }
    void end(const QString& outcome) { status(outcome); }

private:
    const StatusLine& status;
    BusyPointer busy;
};

// The system's text for an error number, after the program's own sentence.
QString withCause(const QString& text)
{
    return QStringLiteral(" (%1)").arg(text);
}

// Why a file could not be put at path (as the window shows it): a folder of
// that name stands there, or the system's text.
QString causeAt(int error, const QString& path)
{
    return withCause(error == EISDIR ? QStringLiteral("a folder stands at %1").arg(path) : SystemErrorText(error));
}

// A write refused for want of room, or for the size of the file.
bool noRoom(int error)
{
    return error == ENOSPC || error == EDQUOT || error == EFBIG;
}

bool folderAt(const QString& localPath)
{
    return !localPath.isEmpty() && QFileInfo(localPath).isDir();
}

bool sameFile(const QString& a, const QString& b)
{
    return !a.isEmpty() && !b.isEmpty() && QFileInfo(a) == QFileInfo(b);
}

void reopenProject()
{
    ReportingFailures(ProjectNotOpened, [] { OstrelWindows::OpenCfg(); });
    screens().ShowValues();
}

// The open database's file replaced by the copy from the handheld: the new
// file is opened in its place, with the points table that was open, whatever
// the CFG file names. One that cannot be opened closes the project's
// database: no shot may go on into the file that was replaced. The path is a
// copy: the caller passes SiteDBFile, which the switch empties.
void openReplacedDatabase(const QString path)
{
    const QString pointsTable = PointsTable;
    const bool pointsTableOpen = PointsTableOpen();
    if (!SwitchToSiteDatabase(path)) {
        CloseSiteDatabase();
        return;
    }
    PointsTable = pointsTable;
    if (pointsTableOpen)
        ReportingFailures(QStringLiteral("The points table %1 could not be opened again").arg(pointsTable),
                          [] { OstrelWindows::OpenPointsTable(); });
    screens().ShowValues();
}

// What to do when a copy found no room where it was to go: the file there
// was not replaced by a part of the copy.
QString wayOnAfter(int error, bool toHandheld)
{
    if (!noRoom(error))
        return QString();
    return toHandheld ? QStringLiteral("  Nothing on the handheld was changed.  Make room on the handheld, then copy "
                                       "again.")
                      : QStringLiteral("  The file on this computer is as it was.  Make room on its disk, then copy "
                                       "again.");
}

bool toDeviceError(int error, const QString& desktop, const QString& handheld)
{
    MsgBox(QStringLiteral("Error %1 Occurred When Copying File %2 To The Device as %3").arg(error).arg(desktop, handheld)
               + causeAt(error, handheld) + wayOnAfter(error, true),
           Buttons::OK, Icon::Critical);
    return false;
}

bool fromDeviceError(int error, const QString& desktop, const QString& handheld)
{
    MsgBox(QStringLiteral("Error %1 Occurred When Copying File %2 From The Device as %3").arg(error).arg(handheld, desktop)
               + causeAt(error, desktop) + wayOnAfter(error, false),
           Buttons::OK, Icon::Critical);
    return false;
}

bool writeToHandheld(const QString& desktop, const QString& handheld)
{
    if (const std::optional<QString> refusal = NotRegularFileRefusal(desktop, QStringLiteral("copied"))) {
        MsgBox(*refusal, Buttons::OK, Icon::Exclamation);
        return false;
    }
    QByteArray bytes;
    if (const int error = ReadWholeFile(desktop, bytes))
        return toDeviceError(error, desktop, handheld);
    const CeHandle h = CeCreateFile(handheld, GenericWrite, ShareRead, CreateAlways, NormalFile);
    if (h == InvalidHandle) {
        const int error = CeGetLastError();
        MsgBox(QStringLiteral("CeCreateFile Error %1 occurred.").arg(error) + causeAt(error, handheld),
               Buttons::OK, Icon::Critical);
        return false;
    }
    qint64 written = 0;
    const bool complete = CeWriteFile(h, bytes.constData(), bytes.size(), written);
    if (!complete)
        toDeviceError(CeGetLastError(), desktop, handheld);
    // A new file takes the old one's place only when closed after every write.
    if (!CeCloseHandle(h))
        return complete ? toDeviceError(CeGetLastError(), desktop, handheld) : false;
    return complete;
}

// The handheld's file to its end; false after a message.
bool readFromHandheld(const QString& desktop, const QString& handheld, QByteArray& bytes)
{
    CeFindData found;
    const CeHandle f = CeFindFirstFile(handheld, found);
    if (f == InvalidHandle) {
        MsgBox(QStringLiteral("File %1 Not Found. Operation Aborted.").arg(handheld));
        return false;
    }
    CeFindClose(f);
    const CeHandle h = CeCreateFile(handheld, GenericRead, ShareRead, OpenExisting, NormalFile);
    if (h == InvalidHandle) {
        MsgBox(QStringLiteral("Failed to open file %1").arg(handheld));
        return false;
    }
    QByteArray buffer(ReadSize, Qt::Uninitialized);
    qint64 read = 0;
    bool ok = true;
    do {
        ok = CeReadFile(h, buffer.data(), ReadSize, read);
        bytes.append(buffer.constData(), read);
    } while (ok && read > 0);
    const int error = CeGetLastError();
    CeCloseHandle(h);
    return ok || fromDeviceError(error, desktop, handheld);
}

bool copyFromHandheld(const QString& desktop, const QString& handheld)
{
    QByteArray bytes;
    if (!readFromHandheld(desktop, handheld, bytes))
        return false;
    // The copy takes the project's place: what Open CFG would refuse would
    // close the project when it is opened again.
    if (const std::optional<QString> refusal =
            CfgRefusal(handheld, SplitLines(bytes).text, QStringLiteral("copied"))) {
        MsgBox(*refusal, Buttons::OK, Icon::Exclamation);
        return false;
    }
    if (const int error = ReplaceFile(desktop, bytes))
        return fromDeviceError(error, desktop, handheld);
    return true;
}

} // namespace

void DatabaseToHandheld(const QString& desktop, const QString& handheld, const StatusLine& status)
{
    int systemError = 0;
    {
        Copy copy(status, QStringLiteral("Downloading Data To Pocket PC"));
        const int r = DESKTOPTODEVICE(desktop, QString(), 0, -1, handheld, &systemError);
        const QString cause =
            folderAt(LocalPath(handheld)) ? causeAt(EISDIR, handheld) : withCause(ConversionErrorText(r));
        copy.end(r != 0 ? QStringLiteral("Error %1 Occurred.").arg(r) + cause : QStringLiteral("Download Successful"));
    }
    // The status line can give the engine's number, not what to do about it.
    if (noRoom(systemError))
        MsgBox(QStringLiteral("The site database could not be copied to the handheld as %1: %2.  Nothing on the "
                              "handheld was changed.  Make room on the handheld (or give in PPC DB a folder on a "
                              "card that has room), then copy again.")
                   .arg(handheld, WriteFailureCause(systemError)),
               Buttons::OK, Icon::Exclamation);
}

void DatabaseFromHandheld(const QString& desktop, const QString& handheld, const StatusLine& status)
{
    const bool open = sameFile(SiteDBFile, desktop);
    // The copy must serve as a site database before it replaces anything.
    // The open database stays open until the new file has taken its place:
    // a copy that fails or is refused changes nothing of the project.
    const CopyCheck accept = [&](const QString& copyPath) { return SiteDatabaseUsable(copyPath, handheld); };
    int systemError = 0;
    int r = 0;
    {
        Copy copy(status, QStringLiteral("Uploading Data from Pocket PC"));
        r = DEVICETODESKTOP(desktop, QString(), 0, -1, handheld, accept, &systemError);
        copy.end(r != 0 ? QStringLiteral("An error occurred transferring the data")
                        : QStringLiteral("Upload Successful"));
    }
    if (r == 0 && open)
        openReplacedDatabase(SiteDBFile);
    if (systemError)
        MsgBox(QStringLiteral("The copy from the handheld could not take the place of %1: %2")
                       .arg(desktop, systemError == EISDIR ? QStringLiteral("a folder stands there.")
                                                           : SystemErrorText(systemError) + u'.')
                   + wayOnAfter(systemError, false),
               Buttons::OK, Icon::Exclamation);
}

void CfgToHandheld(const QString& desktop, const QString& handheld, const StatusLine& status)
{
    Copy copy(status, QStringLiteral("Downloading CFG File To Pocket PC"));
    copy.end(writeToHandheld(desktop, handheld) ? CfgCopied : CfgFailed);
}

void CfgFromHandheld(const QString& desktop, const QString& handheld, const StatusLine& status)
{
    bool copied = false;
    {
        Copy copy(status, QStringLiteral("Uploading CFG File From Pocket PC"));
        copied = copyFromHandheld(desktop, handheld);
        copy.end(copied ? CfgCopied : CfgFailed);
    }
    if (copied && sameFile(CFGFile, desktop))
        reopenProject();
}

} // namespace Transfer
