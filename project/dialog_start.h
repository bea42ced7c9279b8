// Where the program's file dialogs start, so that a project is found without
// browsing from whatever folder the program was started in: the sample
// projects live in a hidden folder that a newcomer would never find.
#pragma once

#include <QString>

namespace Ostrel {

enum class FileKind { Cfg, Database };

// What a file dialog for that kind of file is given to start at. A proposal
// whose folder exists is kept. Otherwise the dialog starts in the folder of
// the open project's file (for a database the open database's, then the open
// CFG file's), else in the folder of the file of that kind last opened (the
// settings file keeps it), else in the data folder, else in the home folder;
// a proposal's file name is kept there.
QString DialogStart(FileKind kind, const QString& proposal = QString());

// Open takes only a file that is there; OpenOrNew also a name that is not,
// whose file the caller offers to make.
enum class FileUse { Open, OpenOrNew, Save };

// The file chosen in the dialog that asks for a file of that kind to open
// or to save under: it shows the kind's files ("CFG Files (*.cfg)", "Site
// Files (*.mdb)") and starts where DialogStart says for proposal. "" when
// the user cancels. The choice is not remembered: the file becomes the last
// used of its kind only when it is opened.
QString ChooseFile(FileUse use, FileKind kind, const QString& title, const QString& proposal = QString());

} // namespace Ostrel
