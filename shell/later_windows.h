// Windows that the main window's menus open but that are not in this version
// yet. Each function stands in for one window: it tells the user so, in one
// message of the same form, and changes nothing. The menu items call them
// once their guards have passed, so each window takes its stand-in's place.
#pragma once

#include <QString>

namespace Ostrel {

// "<window> is not in this version yet." and, when given, what happens instead.
void NotInThisVersion(const QString& window, const QString& instead = QString());

namespace LaterWindows {

void FieldEditor();                        // Edit > Fields
// File > New CFG: CFGFile names the new file, which need not exist. Until
// the editor is here, the file is written as the editor's Ok writes it when
// nothing was changed (the model's fields and the built-in fields it lacks;
// carryFrom: the CFG file whose other keys are kept, or "") and opened.
void FieldEditorOfNewCfg(const QString& carryFrom);
void PrismsEditor();                       // Edit > Prisms
void UnitsEditor();                        // Edit > Units
void DatumsEditor();                       // Edit > Datums
void ShotButtonsEditor();                  // Edit > Shot Buttons
void ImportTables();                       // Database > Import Tables
void ImportFields(const QString& donor);   // Database > Import Fields, after the donor was chosen
void PrinterWindow();                      // File > Setup Printer

} // namespace LaterWindows

} // namespace Ostrel
