// "Convert CFG to Windows Format": turns the project read from a legacy CFG
// file into the earlier edition's form. The user chooses (or makes) a site
// database and names the new CFG file; Create New CFG stores the legacy
// datums, unit limits and prisms in the database, writes the new file and
// opens it. No menu item and no procedure shows the window.
#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

class frmConvertCFG : public QDialog {
    Q_OBJECT
public:
    explicit frmConvertCFG(QWidget* parent = nullptr);

    void Command1_Click();   // Dir... of the database
    void Command2_Click();   // Dir... of the new CFG file
    void Command3_Click();   // Create New CFG
    void Command4_Click();   // Cancel

    QLabel *Label3, *Label1, *Label2;
    QLineEdit *txtDB, *txtCFG;
    QPushButton *Command1, *Command2, *Command3, *Command4;

    // The window may close: Cancel was pressed or a conversion made.
    bool MayUnload = false;

    // Esc closes the window as its close box does.
    void reject() override;

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void Form_Load();
    // Closing before converting or cancelling is refused with a message.
    bool QueryUnload();
};
