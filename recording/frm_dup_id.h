// The choice offered when a unit-ID already has records: continue the
// object, take a new ID or convert to an alphabetic ID. The caller sets the
// options' captions and reads Choice unless CancelFlag is set.
#pragma once

#include <QDialog>
#include <array>

class QLabel;
class QPushButton;
class QRadioButton;

class frmDupID : public QDialog {
    Q_OBJECT
public:
    // Selects the first option and clears CancelFlag.
    explicit frmDupID(QWidget* parent = nullptr);

    void Command1_Click();   // OK
    void Command2_Click();   // Cancel
    void reject() override { Command2_Click(); }   // Esc

    QLabel* Label1;
    std::array<QRadioButton*, 3> Option1;
    QPushButton *Command1, *Command2;

    int Choice = 0;          // index of the option chosen with OK
};
