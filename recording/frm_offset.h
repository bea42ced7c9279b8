// Moves an X, Y or Z value of the current record by a typed distance. The
// caller sets the caption (the direction, "Offset East" ...), Varname and
// frmMain::OriginalXYZ; afterwards CancelFlag clear means the new value is in
// frmMain::OffsetValue.
#pragma once

#include <QDialog>
#include <array>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class frmMain;

class frmOffSet : public QDialog {
    Q_OBJECT
public:
    explicit frmOffSet(frmMain& main, QWidget* parent = nullptr);

    void Command1_Click();   // OK
    void Command2_Click();   // Cancel
    void reject() override { Command2_Click(); }   // Esc

    QLabel* Label1;
    QLineEdit* Text1;
    std::array<QRadioButton*, 3> OffSetScale;   // m, cm, mm
    QPushButton *Command1, *Command2;

    QString Varname;         // "X", "Y" or "Z"

private:
    frmMain& main;
};
