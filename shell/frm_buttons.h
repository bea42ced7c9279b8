// The shot buttons editor ("Edit Buttons"): the six buttons' titles,
// shortcuts and (field, value) pairs. It works on a copy of the buttons;
// Close writes their sections into the CFG file and opens it again, Cancel
// leaves file and project as they were.
#pragma once

#include "button_sections.h"

#include <QDialog>
#include <QPointer>
#include <array>

class DropList;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;

class frmButtons : public QDialog {
    Q_OBJECT
public:
    explicit frmButtons(QWidget* parent = nullptr);
    ~frmButtons() override;

    // Shows button n for editing, after storing the one shown.
    void Button_Click(int n);
    // Stores the caption and shortcut shown into the current button.
    void SaveButton();
    void txtCaption_Change(const QString& text);
    void AddField_Choose(const QString& name);
    void EditField_Choose(int k);          // k counted from 0
    void DeleteField_Choose(int k);
    void Shortcut_Choose(const QString& text);
    void MenuBox_Choose(const QString& text);
    void MenuBox_Enter();
    void MenuBox_LostFocus();
    void TextBox_Change(const QString& text);
    void TextBox_LostFocus();
    void NumberBox_Change(const QString& text);
    void NumberBox_LostFocus();
    void optID_Click(int index);           // 0 Numeric, 1 Alpha
    void Command1_Click();                 // Close
    void Command2_Click();                 // Cancel
    void Command3_Click();                 // Clear Button

    // The buttons as edited so far.
    const Ostrel::ButtonDrafts& Buttons() const { return drafts; }
    int CurrentButton = 1;
    bool AddingField = false, EditingField = false;

    std::array<QPushButton*, Ostrel::MaxButtons + 1> Button{};
    QLabel *lblButton, *lblvalue, *lblID;
    QTableWidget* Grid;
    DropList *AddField, *EditField, *DeleteField;
    QLineEdit *txtCaption, *TextBox, *NumberBox;
    QComboBox *txtShortcut, *MenuBox;
    std::array<QRadioButton*, 2> optID{};
    QPushButton *Command1, *Command2, *Command3;
    std::array<QLabel*, 4> Help{};

    void reject() override { Command2_Click(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void buildButtons();
    void buildPairs();
    void buildValueEditors();
    void buildHelp();
    void Form_Load();
    void showPairs();
    void showKey(const QString& key);
    void hideValueEditors();
    void showValueEditor(int row, bool adding);
    void showMenuBox(const QStringList& items, const QString& value);
    void setValue(const QString& value);
    void endEntry();
    void valueBoxLeft(QLineEdit* box, int kind);
    void closeValueBox(QWidget* box);
    void warnEmpty(int box);
    bool takeTypedMenuValue();
    void upperCaseTyped(QLineEdit* box);
    bool refused(QLineEdit* box, const QString& what, const QString& text, const QString& before);
    QString pairField() const;
    QString valueName() const;
    QString valueBefore() const;
    void focusMoved(QWidget* from, QWidget* to);
    QStringList fieldsToAdd() const;
    QStringList pairNames() const;

    Ostrel::ButtonDrafts drafts;
    // The editor's button n still reads "Setup": a button without a title of its own.
    std::array<bool, Ostrel::MaxButtons + 1> setup{};
    int currentRow = -1;               // the pair whose value is being entered
    QString captionText;               // the caption box's text as last taken
    std::array<bool, 3> warned{};      // the empty-value warning of the menu, text and number box was shown
    bool filling = false;
    QMetaObject::Connection focusWatch;   // the window's focus changes, watched for the value boxes
    QPointer<QWidget> windowFocus;        // the widget that had the window's focus before it changed
};
