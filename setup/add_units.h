// The units editor: units added, changed and deleted at once in the units
// table, a unit's last ID set or looked up in the stored points, and the
// unit default fields chosen. Shown modally; every showing starts afresh.
// Its outcome is left in CancelFlag: clear after Close, set after Cancel.
#pragma once

#include "editor_support.h"

#include "unit_rules.h"

#include <array>
#include <functional>

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QRadioButton;
class QScrollArea;
class ShapeSketch;

class AddUnits : public Ostrel::EditorDialog {
    Q_OBJECT
public:
    explicit AddUnits(QWidget* parent = nullptr);

    // The unit lookup's start: a rectangle with these corners, Rectangle
    // chosen and the dialog marked as changed.
    void Preset(double x1, double y1, double x2, double y2);

    // Changes that a store would keep since the opening or the last store.
    bool Editing = false;
    // A unit was added or changed while the dialog showed.
    bool UnitStored = false;

    // Handlers
    void cmdAddUpdate_Click();           // Add / Update
    void cmdOstrel_Click(int index);     // Record with Ostrel: 0 X1/Y1, 1 X2/Y2, 2 the centre
    void Command2_Click();               // Delete
    void Command3_Click();               // Lookup Last ID
    void Command4_Click();               // Update Last ID
    void Command6_Click();               // Close
    void Command7_Click();               // Cancel
    void optType_Click(int index);
    void txtUnit_Click();                // a unit chosen from the list
    void txtUnit_DropDown();
    void txtUnit_Change();
    void txtSize_Change();
    void txtLastID_LostFocus();
    void lstUnitFields_Click();

    // The unit default fields: the ticks taken into the unit fields and the
    // table's columns; the value rows laid out anew, all empty.
    void CheckUnitFields();
    void FormatList();

    void reject() override { Command7_Click(); }   // Esc is the Cancel button

    QComboBox* txtUnit;
    std::array<QRadioButton*, 3> optType{};
    std::array<QGroupBox*, 2> TypeFrame{};
    std::array<QLineEdit*, 8> XY{};                // 0..3 the rectangle, 6 and 7 the centre's Y and X
    QLineEdit *txtSize, *txtRadius, *txtLastID;
    std::array<QPushButton*, 3> cmdOstrel{};
    QPushButton *Command3, *Command4, *cmdAddUpdate, *Command2, *Command6, *Command7;
    QListWidget* lstUnitFields;
    QList<QLabel*> VarLabel;                       // the value rows, from row 1 at index 0
    QList<QLineEdit*> TextBox;

private:
    void buildNameAndShape();
    void buildRectangleFrame();
    void buildCircleFrame();
    void buildLastIDAndCommands();
    void buildUnitFields();
    void buildHelpTexts();
    void connectBoxes();
    void fillNameList();
    void clearShape();
    void chooseShape(Ostrel::UnitShape shape);
    Ostrel::UnitShape shape() const;
    void setStoreButton(const QString& caption, bool enabled);
    void afterStore();
    bool storeUnit();
    bool storeAs(Ostrel::UnitStore store, const Ostrel::UnitEntry& entry);
    bool addUnit(const Ostrel::UnitEntry& entry, bool replacing);
    bool storeUnlessOverlapping(const Ostrel::UnitEntry& entry, const std::function<void()>& store);
    void refuse(const Ostrel::UnitRefusal& refusal);
    Ostrel::UnitEntry entry() const;
    void fillUnitFieldList();
    void syncTicks();
    void fillFieldValues();
    QList<std::pair<QString, QString>> fieldValues() const;
    void writeUnitFields();
    void typedCorner(int index);
    void showLastID(const QString& id);
    QGroupBox* frame(const QString& title, int left, int top, int width, int height);
    // Twips: the value rows scroll in an area below this top, this wide.
    static constexpr int ValueAreaTop = 3330, ValueAreaWidth = 7920;
    QScrollArea* valueArea;
    QWidget* valueRows;
    QButtonGroup* shapes;
    std::array<ShapeSketch*, 2> sketch{};
    // The unit chosen from the list and shown, which Update changes; empty
    // once a key is typed into the name box or the unit is stored or gone.
    QString shownUnit;
    // The Last ID box holds what the user gave it, typed or looked up, rather
    // than what the program put there; only such a value replaces the last
    // ID of a unit named by typing.
    bool lastIDGiven = false;
};
