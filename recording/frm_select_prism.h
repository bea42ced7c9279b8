// The prism choice in the middle of a measurement: the chosen prism's pole
// height and offset go into Shot; Cancel sets CancelFlag.
#pragma once

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;

class frmSelectPrism : public QDialog {
    Q_OBJECT
public:
    // Copies the prisms of the recording screen's prism box (names and item
    // data) and its selection, and clears CancelFlag.
    frmSelectPrism(const QComboBox& screenPrisms, QWidget* parent = nullptr);

    void cmdOK_Click();
    void Command1_Click();   // Cancel
    void reject() override { Command1_Click(); }   // Esc

    QLabel* Label1;
    QComboBox* txtprism;
    QPushButton *cmdOK, *Command1;
};
