// Turning a project read from a legacy CFG file (the keyword format of the
// program's earlier, non-Windows generation) into the earlier edition's
// form: its datums, rectangular unit limits and prisms stored in the site
// database, and a new CFG file written from the program's state. The
// converter window (frmConvertCFG) does the choosing; this is the work.
#pragma once

#include <QString>
#include <QStringList>

namespace Ostrel {

// Adds each legacy datum, unit limit and prism as a row of its own to the
// open site database (Ostrel_Datums, Ostrel_Units, Ostrel_Poles), each in
// a transaction of its own: a row the database refuses is left out and the
// others are stored. Returns one line per refused row, naming it and giving
// the database's reason; empty when every row was stored.
QStringList StoreLegacyRows();

// The lines of the converted CFG file: the settings section (site name,
// the site database by its full path, the points table, the options, the
// instrument and the station, its name as a field of 50 characters), the
// shot buttons and the fields. The unit fields are the legacy file's list,
// written as the names joined by commas.
QStringList ConvertedCfgLines();

// Writes the converted CFG file to path, replacing a file of that name
// whole (through a temporary file beside it). Throws FileError.
void WriteConvertedCfg(const QString& path);

} // namespace Ostrel
