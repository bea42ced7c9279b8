// The instrument type and serial settings window ("Total Station").
#pragma once

#include <QDialog>
#include <array>

class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTabWidget;

class frmTheodolite : public QDialog {
    Q_OBJECT
public:
    enum Tab { Topcon, Wild, Sokkia, None, Simulate };

    // Station > Select Total Station Type and COM port settings: shows the
    // window without waiting (it closes and deletes itself).
    static frmTheodolite* showWindow(QWidget* parent = nullptr);

    explicit frmTheodolite(QWidget* parent = nullptr);

    // Accept (0) and Cancel (1). Cancel (or Esc) while Accept waits for the
    // instrument ends the wait.
    void Command1_Click(int index);

    QTabWidget* whichostrel;
    std::array<QRadioButton*, 2> Option1;
    QComboBox *txtcomport, *baudrate, *databits, *stopbits, *Parity;
    std::array<QPushButton*, 2> Command1;

    void reject() override { Command1_Click(1); }   // Esc is the Cancel button

private:
    QWidget* AddTab(const QString& title, const QString& text);
    QComboBox* AddBox(const QString& label, const QStringList& items, int left, int top, int width);
    void Load();
    void whichostrel_Click(int tab);
    bool TakeSerialBoxes(bool needsPort);
    void WriteSettings();
    bool connecting = false;   // Accept is initialising the link
};
