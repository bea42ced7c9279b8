// Whether the CFG and settings files can keep a path: the CFG file names its
// site database, the settings file the CFG file, each in the value of one
// line, read without blanks at its ends. A project made or opened under a
// path that they cannot keep would be lost at the next start (its shots in
// one database, the project back on another), so such a path is refused
// before anything is made or opened.
#pragma once

#include <QString>

namespace Ostrel {

// The message that refuses a path holding a line break, a tab or another
// control character anywhere (in a folder's name too), naming it; "" for
// any other path. Every opening and making of a CFG file or a site database
// is held to it, whoever names the path.
QString ControlCharacterPathRefusal(const QString& path);

// The same, and a file name that begins or ends with a blank is refused
// too: the rule for a name chosen in a file dialog, judged as it was typed.
QString UnkeptPathRefusal(const QString& path);

} // namespace Ostrel
