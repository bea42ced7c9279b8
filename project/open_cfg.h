// Opening a CFG file: the whole project it names.
#pragma once

#include <QString>

namespace OstrelWindows {

// Opens the file named by CFGFile: forgets the open database, reads the file
// (current or legacy format), lays out the recording screen, opens the site
// database and points table, checks the units table, lists the file first in
// the recent files and offers to continue with the stored station. A missing
// file, and one that CfgRefusal refuses, set CancelFlag and empty CFGFile.
void OpenCfg();

// Opens path as the project's CFG file (CFGFile := path, then OpenCfg). A file
// that is there but that CfgRefusal refuses (no CFG file, the other
// edition's, a field length no column can have) is refused with a message
// naming it: the open project stays as it was, and the file is neither
// listed among the recent files nor ever written.
void OpenCfgFile(const QString& path);

} // namespace OstrelWindows
