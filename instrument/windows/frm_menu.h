// The pick list: the caller fills the list, the caption and the title, shows
// the window modally and reads the chosen line from MenuResult.
#pragma once

#include <QDialog>
#include <array>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

class frmMenu : public QDialog {
    Q_OBJECT
public:
    explicit frmMenu(QWidget* parent = nullptr);

    // OK (0): MenuResult = the chosen or typed line; Cancel (1): "".
    void Command1_Click(int index);
    // Esc and the window's close box cancel as Cancel does.
    void reject() override;

    QLabel* menutitle;
    QListWidget* menulist;
    QLineEdit* menuitem;
    std::array<QPushButton*, 2> Command1;
};
