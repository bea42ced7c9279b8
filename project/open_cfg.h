// Opening a CFG file: the whole project it names.
#pragma once

namespace OstrelWindows {

// Opens the file named by CFGFile: forgets the open database, reads the file
// (current or legacy format), lays out the recording screen, opens the site
// database and points table, checks the units table, lists the file first in
// the recent files and offers to continue with the stored station. A missing
// file sets CancelFlag and empties CFGFile.
void OpenCfg();

} // namespace OstrelWindows
