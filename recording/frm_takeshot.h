// A progress window for a running shot. Nothing opens it; it is kept with
// the other windows that serve a shot.
#pragma once

#include <QDialog>

class QProgressBar;
class QPushButton;

class frmTakeshot : public QDialog {
    Q_OBJECT
public:
    explicit frmTakeshot(QWidget* parent = nullptr);

    QProgressBar* progress;
    QPushButton* Command1;   // "&Cancel" closes the window
};
