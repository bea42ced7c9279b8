// Whether a file can be taken as a CFG file, judged from its text before
// anything of it is read into the program: opening a project and the import
// of fields refuse the same files in the same words.
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace Ostrel {

// The message that refuses the file at path, whose lines these are, naming
// it; nothing when it can be taken. Refused are a file that cannot be a CFG
// file (CanBeCfg), a CFG file whose settings have the other edition's layout,
// and a field whose length no column can have (told as the file gives it).
// The message says the file "was not " + what was not done with it.
std::optional<QString> CfgRefusal(const QString& path, const QStringList& lines,
                                  const QString& notDone = QStringLiteral("opened"));

// The settings section has the layout of the other edition's CFG files.
bool OtherEditionsCfg(const QStringList& lines);

// Reads the file and, when it cannot be taken, tells the user why: false
// then. Something that is no regular file is refused before it is read.
// Throws FileError when the file cannot be read.
bool CfgUsable(const QString& path);

} // namespace Ostrel
