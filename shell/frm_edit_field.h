// The field editor ("Add/Edit Fields"): the recording fields of the open CFG
// file with their order, prompt, length, type, menu and carry rule. It works
// on a copy of the fields; Ok checks them, writes the CFG file and opens it
// (again), Cancel leaves files and project as they were.
#pragma once

#include "cfg_fields.h"
#include "project_files.h"

#include <QString>
#include <QVector>
#include <QWidget>
#include <array>
#include <optional>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

class frmEditField : public QWidget {
    Q_OBJECT
public:
    // The editor of CFGFile, or of the new CFG file that New CFG is making
    // from the open project. Ok keeps the keys it does not write of the file
    // it replaces.
    explicit frmEditField(QWidget* parent = nullptr, const std::optional<Ostrel::NewCfg>& newCfg = std::nullopt);
    // The project's CFG file when the editor opened: Ok writes nothing once
    // another is open.
    const QString& ProjectCfgFile() const { return projectFile; }

    // A field of the editor's copy.
    struct FieldSlot {
        Ostrel::CfgField field;
        bool fromCfg = false;   // in the CFG file when the editor opened
    };

    // The field shown on the right-hand side; -1 before one is shown.
    int CurrentSlot = -1;

    // Shows the field selected in the list, after storing the one shown.
    void lstFields_Click();
    // Stores the right-hand side into the field shown.
    void SaveData();
    // The user's choice of a type: 0 Menu, 1 Text, 2 Numeric.
    void optType_Click(int index);
    // The length box is left: the length is taken, asked about or refused.
    // False when it was not taken.
    bool txtLength_LostFocus();
    void chkCarry_Click();
    void cmdNew_Click(int index);            // 0 a menu item, 1 a field
    void cmdAddDateTime_Click(int index);    // 0 DATE, 1 TIME
    // The earlier edition's button: HANGLE, VANGLE and SLOPED where missing.
    void Command1_Click();
    // The earlier edition checks the length box at every change.
    void txtLength_Change();
    void cmdDelete_Click(int index);         // 0 a menu item, 1 a field
    void cmdUpDown_Click(int index);         // menu item 0 up, 1 down; field 2 up, 3 down
    void cmdEdit_Click();                    // a menu item
    void Command2_Click();                   // Ok
    void Command3_Click();                   // Cancel

    // The fields in list order.
    QVector<Ostrel::CfgField> Fields() const;
    FieldSlot& Slot(int index) { return fieldSlots[index]; }

    QLabel *Label5, *Label4, *Label2, *Label3, *Label6;
    std::array<QLabel*, 4> Label1{};
    QListWidget *lstFields, *lstMenuItems;
    std::array<QPushButton*, 2> cmdNew{}, cmdDelete{}, cmdAddDateTime{};
    std::array<QPushButton*, 4> cmdUpDown{};
    QPushButton *cmdEdit, *Command2, *Command3;
    QPushButton* Command1;   // "Add V-angle, H-angle and Slope-D", the earlier edition's
    QGroupBox *Frame3, *Frame4;
    QWidget* MenuFrame;
    QLineEdit *txtPrompt, *txtLength;
    std::array<QRadioButton*, 3> optType{};
    QCheckBox* chkCarry;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    // The editor has closed (after Ok or Cancel).
    void closed();

private:
    void buildFieldList();
    void buildFieldSide();
    void buildMenuFrame();
    void buildHelp();
    void Form_Load();
    void showTypeOf(const Ostrel::CfgField& f);
    void showMenuOf(const Ostrel::CfgField& f);
    void enableFor(const QString& name);
    void refreshDateTimeButtons();
    void appendField(const QString& name);
    void promptEdited(const QString& text);
    void storeMenu();
    bool checkMenuItem(const QString& item);
    bool fieldsComplete();
    void restoreLength();
    void closeEditor();
    QString selectedName() const;
    int listed(const QString& name) const;

    QVector<FieldSlot> fieldSlots;
    QString cfgFile, projectFile;
    std::optional<Ostrel::NewCfg> newCfg;
    bool filling = false;  // the editor fills its controls: their handlers do nothing
};
