// The CFG file of a project: reading the current format into the program's
// state, and writing the whole file.
#pragma once

#include <QString>
#include <QStringList>

namespace Ostrel {

// The station stored in the settings section as read, for the question
// whether to continue with it.
struct StoredStation {
    QString name, x, y, z;
};
extern StoredStation CfgStation;

// Reads the settings section, the field sections and the button sections of
// CFGFile (current format).
void ReadCfgSettings();
void ReadCfgFields();
void ReadCfgButtons();
// True when any line of the file holds "[OSTREL]" (in any case).
bool IsCurrentFormat(const QString& path);

struct CfgWriteOptions {
    bool stationAlways = true;     // station lines also when CurrentStation is empty
    bool upperCaseMenus = false;   // menu terms written upper-cased
};

// Writes the whole CFG file from the program's state in the standard layout,
// then carries over from carryFrom (by default the file being replaced) every
// key that the layout does not write, and the button sections it does not
// write. Throws FileError.
void WriteCfgFile(const QString& path, const CfgWriteOptions& options = {},
                  const QString& carryFrom = QString());

// Reads a legacy (keyword) CFG file: CFGFile.
void ReadLegacyCfg();

} // namespace Ostrel
