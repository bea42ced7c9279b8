// The pick list of the units without limits, shown when a new object lies in
// no unit with limits. The caller fills txtUnit and reads the outcome from
// the public variables after the window closes.
#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

class frmSelectUnit : public QDialog {
    Q_OBJECT
public:
    explicit frmSelectUnit(QWidget* parent = nullptr);

    void Command1_Click();   // OK
    void Command2_Click();   // Define New
    void Command3_Click();   // Cancel
    void reject() override { Command3_Click(); }   // Esc

    QLabel *Label1, *Label2;
    QComboBox* txtUnit;
    QCheckBox* chkdefault;
    QPushButton *Command1, *Command2, *Command3;

    QString UnitSelected;    // the unit chosen with OK; empty: none
    QString DefaultUnit;     // the same when "Set as default" was ticked
    bool Cancelling = false; // left with Cancel
};
