// The program's own settings file (ostrel.ini) and the recent-file list.
#pragma once

#include <QString>

namespace Ostrel {

// Folder of the settings file, with its trailing "/": $XDG_CONFIG_HOME/ostrel/.
QString SettingsFolder();
// Full path of the settings file.
QString SettingsPath();
// The user's data folder, where the first start puts the sample projects:
// $XDG_DATA_HOME/ostrel/, by default ~/.local/share/ostrel/, with its "/".
QString DataFolder();

// The largest size or place of a window, in twips, that the file can give:
// 10000 pixels, beyond every screen. A grid value past it is told, naming
// the file and the key, and the data grid takes its usual size or place.
constexpr int MaxWindowTwips = 150000;

// Reads the file at start-up: recent files, grid geometry, the CFG file and
// database last used (where the file dialogs start), the handheld's mount
// point, and opens the CFG file it names.
void ReadProgramIni(const QString& path);
// Writes the file whole. Throws FileError when it cannot be written.
void WriteProgramIni(const QString& path);
// Lists CFGFile first among the recent files unless it is already listed.
void AddRecentCfg();

// Size of the main window in twips, written to the settings file, and (in
// the earlier edition) its place.
extern int MainWidth, MainHeight, MainTop, MainLeft;

} // namespace Ostrel
