// Help > Status: the open files and the instrument settings.
#pragma once

#include <QDialog>
#include <array>

class QLineEdit;
class QPushButton;

class frmStatus : public QDialog {
    Q_OBJECT
public:
    // Reads the program's state into the boxes.
    explicit frmStatus(QWidget* parent = nullptr);

    QLineEdit *txtcfgfile, *txtinifile, *txtdbname, *txtPointsTable, *txttotalstation, *txtcomport, *txtsettings;
    std::array<QPushButton*, 1> Command1;
};
