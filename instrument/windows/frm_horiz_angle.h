// The set-horizontal-angle window: the instrument takes the typed angle as
// its current horizontal angle.
#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

class frmHorizAngle : public QDialog {
    Q_OBJECT
public:
    // Station > Set Horizontal Angle: shows the window and waits for it.
    static void showModal(QWidget* parent = nullptr);

    explicit frmHorizAngle(QWidget* parent = nullptr);

    void Command1_Click();   // Set Angle
    void Command2_Click();   // Cancel; while Set Angle waits, it ends the wait
    // Leaving the box: a text that is not ddd.mmss is refused and the focus
    // goes back. False when it was refused.
    bool Text1_LostFocus();

    QLabel* Label1;
    QLineEdit* Text1;
    QPushButton *Command1, *Command2;

    void reject() override { Command2_Click(); }   // Esc is the Cancel button

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool checking = false;
    bool setting = false;   // Set Angle waits for the instrument
};
