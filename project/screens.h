// What the project data asks of the windows. The recording screen, the main
// window and the data grid implement it; without windows (tests, tools) the
// defaults below do only the data part of each call.
#pragma once

#include <QString>

namespace Ostrel {

class Screens {
public:
    virtual ~Screens() = default;

    // Recording screen
    virtual void ClearDBfields();          // ClearDatabaseModel() and empty the record boxes
    virtual void FormatVarList() {}        // lay out one box per field
    virtual void ShowValues() {}           // show the current record of PointsRS
    virtual void UpDatePointNo();          // renumber RecordPosition
    virtual void EmptyShotBoxes() {}       // ID, suffix, X/Y/Z and angle boxes
    virtual void ShowPointsTableName(const QString&) {}   // the points-table box
    virtual void ShowTotalRecords(const QString&) {}
    virtual void HideBlankFieldsLabel() {}
    // Warning labels, status panels, check marks, shot buttons, recent files
    // or the enabled state of the record boxes changed in the model.
    virtual void StateChanged() {}
    virtual void SetBusy(bool) {}          // hourglass pointer

    // The main window's Select/Create Points Table command.
    virtual void ChoosePointsTable() {}

    // Instrument link
    // The prism window in the middle of a measurement: sets Shot.PoleHeight and
    // Shot.PoleOffset, or CancelFlag. By default the current prism is kept.
    virtual void ShowPrismWindow() {}
    // Status panel 6 shows progress picture n (0..3) of a running measurement.
    virtual void ShowProgressPicture(int) {}
};

Screens& screens();
void setScreens(Screens* s);

} // namespace Ostrel
