#include "copies.h"

#include "busy_pointer.h"
#include "cfg_file.h"
#include "conversion.h"
#include "open_cfg.h"
#include "points_table.h"
#include "prompter.h"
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
#include <optional>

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

bool sameFile(const QString& a, const QString& b)
{
    return !a.isEmpty() && !b.isEmpty() && QFileInfo(a) == QFileInfo(b);
}

void reopenProject()
{
    ReportingFailures([] { OstrelWindows::OpenCfg(); });
    screens().ShowValues();
}

// The open site database as it stood when the copy closed it.
struct ClosedDatabase {
    QString path;
    QString pointsTable;
    bool pointsTableOpen = false;
};

// Opens the database file again, as the Database menu opens one, with the
// points table that was open: what the project had open is open again,
// whatever the CFG file names.
void reopenDatabase(const ClosedDatabase& closed)
{
    ReportingFailures([&] {
        if (!OpenSiteDatabase(closed.path))
            return;
        PointsTable = closed.pointsTable;
        if (closed.pointsTableOpen)
            OstrelWindows::OpenPointsTable();
    });
    screens().ShowValues();
}

bool toDeviceError(int error, const QString& desktop, const QString& handheld)
{
    MsgBox(QStringLiteral("Error %1 Occurred When Copying File %2 To The Device as %3").arg(error).arg(desktop, handheld)
               + withCause(ErrorText(error)),
           Buttons::OK, Icon::Critical);
    return false;
}

bool fromDeviceError(int error, const QString& desktop, const QString& handheld)
{
    MsgBox(QStringLiteral("Error %1 Occurred When Copying File %2 From The Device as %3").arg(error).arg(handheld, desktop)
               + withCause(ErrorText(error)),
           Buttons::OK, Icon::Critical);
    return false;
}

bool writeToHandheld(const QString& desktop, const QString& handheld)
{
    QByteArray bytes;
    if (const int error = ReadWholeFile(desktop, bytes))
        return toDeviceError(error, desktop, handheld);
    const CeHandle h = CeCreateFile(handheld, GenericWrite, ShareRead, CreateAlways, NormalFile);
    if (h == InvalidHandle) {
        const int error = CeGetLastError();
        MsgBox(QStringLiteral("CeCreateFile Error %1 occurred.").arg(error) + withCause(ErrorText(error)), Buttons::OK,
               Icon::Critical);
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
    if (!CanBeCfg(SplitLines(bytes).text)) {
        MsgBox(QStringLiteral("%1 is not a CFG file and was not copied.").arg(handheld), Buttons::OK,
               Icon::Exclamation);
        return false;
    }
    if (const int error = ReplaceFile(desktop, bytes))
        return fromDeviceError(error, desktop, handheld);
    return true;
}

} // namespace

void DatabaseToHandheld(const QString& desktop, const QString& handheld, const StatusLine& status)
{
    Copy copy(status, QStringLiteral("Downloading Data To Pocket PC"));
    const int r = DESKTOPTODEVICE(desktop, QString(), 0, -1, handheld);
    copy.end(r != 0 ? QStringLiteral("Error %1 Occurred.").arg(r) + withCause(ConversionErrorText(r))
                    : QStringLiteral("Download Successful"));
}

void DatabaseFromHandheld(const QString& desktop, const QString& handheld, const StatusLine& status)
{
    const bool open = sameFile(SiteDBFile, desktop);
    std::optional<ClosedDatabase> closed;
    // The copy must serve as a site database before it replaces anything;
    // the open database is closed right before its file is replaced: no shot
    // may go on into the file that was replaced.
    const CopyCheck accept = [&](const QString& copyPath) {
        if (!SiteDatabaseUsable(copyPath, handheld))
            return false;
        if (open) {
            closed = ClosedDatabase{SiteDBFile, PointsTable, PointsTableOpen()};
            screens().ClearDBfields();
        }
        return true;
    };
    int systemError = 0;
    {
        Copy copy(status, QStringLiteral("Uploading Data from Pocket PC"));
        const int r = DEVICETODESKTOP(desktop, QString(), 0, -1, handheld, accept, &systemError);
        copy.end(r != 0 ? QStringLiteral("An error occurred transferring the data")
                        : QStringLiteral("Upload Successful"));
    }
    // Replaced or not, the file holds a whole database: the new one or the old.
    if (closed)
        reopenDatabase(*closed);
    if (systemError)
        MsgBox(QStringLiteral("The copy from the handheld could not take the place of %1: %2")
                   .arg(desktop, qt_error_string(systemError)),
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
