// The import of fields ("Import Fields"): the recording fields of another
// project's CFG file, ticked to be taken over into the open CFG file, which
// is then written and opened again.
#pragma once

#include "cfg_fields.h"

#include <QWidget>

class QLabel;
class QListWidget;
class QPushButton;

class frmImportFields : public QWidget {
    Q_OBJECT
public:
    // Lists the donor's fields; when the donor cannot be read, or cannot be
    // opened as a CFG file, the user is told and Loaded() is false.
    explicit frmImportFields(const QString& donor, QWidget* parent = nullptr);
    bool Loaded() const { return loaded; }

    void Command2_Click();   // Inport Fields
    void Command1_Click();   // Close

    QString DonorCFG;
    QLabel *Label1, *Label3;
    QListWidget* lstFields;
    QPushButton *Command2, *Command1;

signals:
    void closed();

private:
    void Form_Load();
    void closeWindow();
    QVector<Ostrel::CfgField> donorFields;
    QString cfgFile;   // the CFG file open when the window opened
    bool loaded = false;
};
