#include "dialog_start.h"

#include "helpers.h"
#include "prompter.h"
#include "settings_file.h"
#include "state.h"

#include <QDir>
#include <QFileInfo>

namespace Ostrel {

namespace {

// The folder of path, up to and with its last separator, when it is there;
// "" otherwise. A folder is given with the separator at its end.
QString existingFolderOf(const QString& path)
{
    const QString folder = path.left(path.size() - FileNameOf(path).size());
    return !folder.isEmpty() && QFileInfo(folder).isDir() ? folder : QString();
}

const QString& lastOpened(FileKind kind)
{
    return kind == FileKind::Cfg ? PCCFGPath : PCDBPath;
}

// The folders to try, in order, for a dialog of that kind.
QStringList candidateFolders(FileKind kind)
{
    QStringList folders;
    if (kind == FileKind::Database)
        folders << existingFolderOf(SiteDBFile);
    folders << existingFolderOf(CFGFile) << existingFolderOf(lastOpened(kind));
    QString home = QDir::homePath();
    folders << existingFolderOf(DataFolder()) << existingFolderOf(AddBackslash(home));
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

QString ChooseFile(FileUse use, FileKind kind, const QString& title, const QString& proposal)
{
    const QString filter = kind == FileKind::Cfg ? QStringLiteral("CFG Files (*.cfg)") : QStringLiteral("Site Files (*.mdb)");
    const QString start = DialogStart(kind, proposal);
    switch (use) {
    case FileUse::Open: return prompter().openFileName(title, filter, start);
    case FileUse::OpenOrNew: return prompter().openOrNewFileName(title, filter, start);
    case FileUse::Save: break;
    }
    return prompter().saveFileName(title, filter, start);
}

} // namespace Ostrel
