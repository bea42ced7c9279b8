// File > Setup Printer: whether each recorded point is to be printed, and
// the printer to use. The choice is not stored and has no effect anywhere;
// only the earlier edition shows the menu item.
#pragma once

#include <QDialog>
#include <array>

class QPushButton;
class QRadioButton;

class frmPrinter : public QDialog {
    Q_OBJECT
public:
    explicit frmPrinter(QWidget* parent = nullptr);

    void Command2_Click();   // Select Printer

    std::array<QRadioButton*, 2> printtype{};
    QPushButton* Command2;
    std::array<QPushButton*, 2> Command1{};   // Accept, Cancel
};
