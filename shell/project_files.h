// The steps of making, opening and saving a project's files that need no
// window: the main window's File and Database items call them.
#pragma once

#include "cfg_fields.h"

#include <QString>
#include <QStringList>
#include <QVector>

namespace Ostrel {

// A CFG file that New CFG is making. The open project stays as it is, open
// and the one that Exit writes, until the field editor's Ok has written the
// new file; only then does the new file become the project.
struct NewCfg {
    QString path;         // the file to make
    QString project;      // the CFG file open when New CFG began ("" none)
    bool retain = true;   // "Retain current settings and fields?" answered Yes
};

// The fields the new file starts from: the open project's, or, not
// retained, the seven fields of a new CFG file (UNIT, ID, SUFFIX, PRISM, X,
// Y, Z) without menus or carry.
QVector<CfgField> NewCfgFields(const NewCfg& cfg);

// Writes the new CFG file with these fields and the open project's
// settings, or, not retained, a new project's: no database or points table,
// no unit fields, site name or shot buttons, Auto-Find Unit and SQID off.
// Retained, it keeps the keys the layout does not write of the open file.
// The program's state is the same afterwards: the caller opens the file.
// A path that the settings file cannot keep (UnkeptPathRefusal) or that
// names something other than a regular file is refused before anything is
// written. Throws FileError, and nothing has changed.
void WriteNewCfg(const NewCfg& cfg, const QVector<CfgField>& fields, CfgWriteOptions options);

// The open CFG file as the source of the keys that a whole-file rewrite
// carries over, or "" when there is none (no file yet, or a file in the older
// keyword format, whose lines mean nothing in the current one).
QString CarrySource();

// Writes the whole CFG file to path, carrying over from the open file the
// keys the layout does not write, and only then makes path the project's CFG
// file, under its name and folder (status panel 3 names it as chosen). A
// path that the settings file cannot keep (UnkeptPathRefusal) or that names
// something other than a regular file (a FIFO, a device, a link to one) is
// refused before anything is written. Throws FileError, and the open file
// stays the project's.
void SaveCfgAs(const QString& path);

// The name the Open Site Database dialog proposes after lastFileName: a name
// that is not already a database name gets "mdb" after the first "." of its
// file-name part.
QString DatabaseProposal(const QString& lastFileName);
// The path without the extension of its file-name part.
QString WithoutExtension(const QString& path);
// The name a CFG file gets from the name chosen in a dialog: ".cfg" is added
// to a file name that does not end in it (in any case), so that Open CFG,
// which lists *.cfg, shows the file again.
QString CfgFileName(const QString& chosen);
// The message that refuses to open a site database whose file name does not
// end in ".mdb": the CFG file names its database, and opening the project
// looks for that name with ".mdb". "" for a name that ends in it.
QString DatabaseNameRefusal(const QString& path);

// The file name (with its extension) is longer than the handheld takes.
bool LongerThanHandheldName(const QString& path);
inline const QString HandheldNameQuestion =
    QStringLiteral("If you plan to use this database with Ostrel CE (Pocket PC), database names cannot be longer "
                   "than 8 characters.  Continue?");

} // namespace Ostrel
