// What the site editors share: how they tell a running measurement, and
// where the keyboard goes when one closes.
#pragma once

#include <QDialog>

namespace Ostrel {

// A measurement waits for the instrument: status panel 7 "Esc to cancel
// shot" shows, and Cancel, Close and Esc are to end it.
bool MeasurementShowing();

// An exchange with the instrument runs (a measurement, its prism choice):
// a window that started one does not close meanwhile.
bool ShotWaiting();

// Cancel or Close pressed in a window that may have started a measurement:
// one that shows is ended (CancelFlag) and the window stays; one that still
// runs keeps the window too. True when the window is to stay.
bool MeasurementKeepsWindow();

// The recording screen's record bar takes the keyboard.
void FocusRecordBar();

// A site editor's window. However it is closed, it acts as its Cancel or
// Close button (Esc, reject) would; when it goes, the recording screen's
// record bar takes the keyboard.
class EditorDialog : public QDialog {
public:
    using QDialog::QDialog;

protected:
    void closeEvent(QCloseEvent* event) override;
    void done(int r) override;
};

} // namespace Ostrel
