#include "dialog_start.h"

#include "helpers.h"
#include "settings_file.h"
#include "state.h"

#include <QDir>
#include <QFileInfo>

namespace Ostrel {

namespace {

// The folder part of path with its separator; "" when it has none or the
// folder is not there.
QString existingFolderOf(const QString& path)
{
    const QString folder = path.left(path.size() - FileNameOf(path).size());
    return !folder.isEmpty() && QFileInfo(folder).isDir() ? folder : QString();
}

QString existingFolder(QString folder)
{
    return !folder.isEmpty() && QFileInfo(folder).isDir() ? AddBackslash(folder) : QString();
}

// The folders to try, in order, for a dialog of that kind.
QStringList candidateFolders(FileKind kind)
{
    QStringList folders;
    if (kind == FileKind::Database)
        folders << existingFolderOf(SiteDBFile);
    folders << existingFolderOf(CFGFile);
    folders << existingFolderOf(kind == FileKind::Cfg ? PCCFGPath : PCDBPath);
    folders << existingFolder(DataFolder()) << existingFolder(QDir::homePath());
    return folders;
}

} // namespace

QString DialogStart(FileKind kind, const QString& proposal)
{
    if (!existingFolderOf(proposal).isEmpty())
        return proposal;
    for (const QString& folder : candidateFolders(kind))
        if (!folder.isEmpty())
            return folder + FileNameOf(proposal);
    return proposal;
}

void RememberDialogChoice(FileKind kind, const QString& path)
{
    if (path.isEmpty())
        return;
    (kind == FileKind::Cfg ? PCCFGPath : PCDBPath) = path;
}

} // namespace Ostrel
