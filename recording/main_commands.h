// The main window's commands that the recording screen runs: a click on a
// red warning label opens the command that mends what the label reports.
// The main window implements them; a command it does not have yet does
// nothing.
#pragma once

class MainCommands {
public:
    virtual ~MainCommands() = default;
    virtual void mnuOpenCFG_Click() {}
    virtual void mnuOpenDB_Click() {}
    virtual void mnuTheodolite_Click() {}
    virtual void mnuNewPointsTB_Click() {}
    virtual void mnuEditPrisms_Click() {}
    virtual void mnuInitialize_Click() {}
};
