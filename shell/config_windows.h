// The windows of the configuration editors as the main window's menus open
// them, once the menus' conditions have passed: the field editor, the shot
// buttons editor, the import of fields and the import of tables. Each gives
// the keyboard focus back to the recording screen when it closes.
#pragma once

#include "project_files.h"

#include <QString>

class mdiMain;

namespace Ostrel::ConfigWindows {

// Edit > Fields: the field editor of CFGFile as a child window; when one is
// open for the open project already (on its file, or making a new one from
// it), it comes forward, and one open for another project is closed first.
void ShowFieldEditor(mdiMain& main);
// The end of New CFG: the editor of the new CFG file, whose Ok writes it
// and makes it the project.
void ShowFieldEditorOfNewCfg(mdiMain& main, const NewCfg& cfg);

// Edit > Shot Buttons: the shot buttons editor, modal.
void ShowShotButtonsEditor(mdiMain& main);

// Database > Import Fields, once the donor CFG file is chosen.
void ShowImportFields(mdiMain& main, const QString& donor);

// Database > Import Tables (also offered after New Site Database): asks for
// the source database and shows its tables.
void ShowImportTables(mdiMain& main);

} // namespace Ostrel::ConfigWindows
