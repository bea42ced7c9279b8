// The CFG file of a project: reading the current format into the program's
// state, and writing the whole file.
#pragma once

#include <QString>

namespace Ostrel {

// Reads the settings section, the field sections and the button sections of
// CFGFile (current format).
void ReadCfgSettings();
void ReadCfgFields();
void ReadCfgButtons();
// True when any line of the file holds "[OSTREL]" (in any case).
bool IsCurrentFormat(const QString& path);

struct CfgWriteOptions {
    bool stationAlways = true;     // station lines even when no station is set
    bool upperCaseMenus = false;   // menu terms written upper-cased
};

// Writes the whole CFG file from the program's state in the standard layout,
// then carries over from the file being replaced every key and section that
// the layout does not write. Throws FileError.
void WriteCfgFile(const QString& path, const CfgWriteOptions& options = {});

// Reads a legacy (keyword) CFG file: CFGFile.
void ReadLegacyCfg();

} // namespace Ostrel
