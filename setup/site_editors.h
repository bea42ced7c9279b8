// The windows of the site editors as the menus and the recording screen open
// them: each is shown modally through the runner given (tests act on it).
// What an editor wrote is read again and announced once it has closed; an
// editor that wrote nothing leaves the project and its windows alone.
#pragma once

#include "modal.h"

class QWidget;
class frmMain;

namespace Ostrel {

// Edit > Units.
void OpenUnitsEditor(QWidget* parent, const ModalRunner& run = ExecModal);

// The unit lookup's "define a new unit": the units editor with a rectangle
// of those corners. True when the lookup is to search again: the editor was
// closed with Close, or a unit was stored in it (the shot is then kept even
// when the editor is left with Cancel).
bool DefineUnitAt(QWidget* parent, const ModalRunner& run, double x1, double y1, double x2, double y2);

// The recording screen's unit lookup opens the units editor through its own
// modal runner.
void InstallUnitsEditor(frmMain& frm);

// Edit > Datums.
void OpenDatumsEditor(QWidget* parent, const ModalRunner& run = ExecModal);

// Edit > Prisms.
void OpenPrismsEditor(QWidget* parent, const ModalRunner& run = ExecModal);

} // namespace Ostrel
