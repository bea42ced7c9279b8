// The units editor's window: its controls in the design's twips and what
// happens when it opens and closes.
#include "add_units.h"

#include "design_font.h"
#include "drop_down_box.h"
#include "editor_support.h"
#include "fit_texts.h"
#include "placement.h"
#include "prompter.h"
#include "setup_edition.h"
#include "shape_sketch.h"
#include "state.h"
#include "typed_keys.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>

using namespace Ostrel;
using namespace OstrelWindows;

namespace {

// Each helper makes a child of parent and places it in twips at a fixed height: 255 for labels,
// 285 for boxes, and 345 for buttons unless a height is given.
QLabel* label(QWidget* parent, const QString& text, int left, int top, int width)
{
    auto* l = new QLabel(text, parent);
    PlaceTwips(l, left, top, width, 255);
    return l;
}

QLineEdit* box(QWidget* parent, int left, int top, int width, const QString& text = QString())
{
    auto* b = new QLineEdit(text, parent);
    PlaceTwips(b, left, top, width, 285);
    return b;
}

QPushButton* button(QWidget* parent, const QString& caption, int left, int top, int width, int height = 345)
{
    auto* b = new QPushButton(caption, parent);
    // Without this, a focused button would take Return. With it, Return stays with the Add/Update
    // button, which is the one made default.
    b->setAutoDefault(false);
    PlaceTwips(b, left, top, width, height);
    return b;
}

// A point's two labelled boxes in a row, and its Record with Ostrel button.
QPushButton* pointRow(QWidget* frame, const char* x, const char* y, int top, QLineEdit*& xBox, QLineEdit*& yBox)
{
    // Each label sits 45 twips below its box's top and the button 30 above it, so the text of all
    // three lines up. The X box starts at 405 and the Y box at 1740.
    label(frame, QLatin1String(x), 120, top + 45, 255);
    xBox = box(frame, 405, top, 975);
    label(frame, QLatin1String(y), 1455, top + 45, 255);
    yBox = box(frame, 1740, top, 975);
    return button(frame, QStringLiteral("Record with Ostrel"), 2835, top - 30, 1470);
}

// A length in metres beside the sketch, 1 at first.
QLineEdit* metresBox(QWidget* frame, const char* caption, int captionWidth)
{
    // The box starts 30 twips past the caption. For Size: at 495 wide, that is 2835+495+30 = 3360,
    // and the m label goes 645 further, at 4005, just past the box's end at 3945.
    const int left = 2835 + captionWidth + 30;
    label(frame, QLatin1String(caption), 2835, 900, captionWidth);
    label(frame, QStringLiteral("m"), left + 645, 900, 255);
    return box(frame, left, 855, 585, QStringLiteral("1"));
}

} // namespace

AddUnits::AddUnits(QWidget* parent) : EditorDialog(parent, NoControlBox)
{
    setWindowTitle(QStringLiteral("Add Units"));
    setFont(DesignFont(8.25));
    // The size is fixed because every control stands at a fixed twip place.
    setFixedSize(Px(10005), Px(6855));
    // A showing that ends otherwise than by Close counts as cancelled.
    CancelFlag = true;
    // The order matters. connectBoxes needs the name box, coordinate boxes, size box and Last ID
    // box to exist, and setStoreButton needs the store button. clearShape needs the radio buttons
    // and both frames, and fillUnitFieldList needs the value area made by buildUnitFields.
    buildNameAndShape();
    buildRectangleFrame();
    buildCircleFrame();
    buildLastIDAndCommands();
    buildUnitFields();
    buildHelpTexts();
    connectBoxes();
    fillNameList();
    // Add starts disabled. A key typed into the name box enables it, and choosing a unit turns it
    // into an enabled Update.
    setStoreButton(QStringLiteral("Add"), false);
    // No shape is ticked and both coordinate frames stay hidden until a shape is chosen.
    clearShape();
    fillUnitFieldList();
    CenterOnMain(this);
    FitTextsWhenShown(this);
}

QGroupBox* AddUnits::frame(const QString& title, int left, int top, int width, int height)
{
    auto* f = new QGroupBox(title, this);
    PlaceTwips(f, left, top, width, height);
    return f;
}

void AddUnits::buildNameAndShape()
{
    QGroupBox* name = frame(QStringLiteral("Unit Name"), 120, 120, 2535, 705);
    // The name box's list is read anew each time it drops down. Only a unit
    // chosen from it is loaded: a typed name of a stored unit, left or
    // entered, must not load that unit over what the user typed.
    auto* unitBox = new DropDownBox(true, name);
    // droppingDown refills the list from the units table just before it opens, and the typed text
    // is kept.
    connect(unitBox, &DropDownBox::droppingDown, this, &AddUnits::txtUnit_DropDown);
    txtUnit = unitBox;
    PlaceTwips(txtUnit, 120, 285, 2295, 315);
    QGroupBox* shape = frame(QStringLiteral("Shape"), 120, 915, 2535, 1260);
    shapes = new QButtonGroup(this);
    const char* const captions[] = {"Rectangle", "Circle", "No Limits"};
    // Button ids 0, 1 and 2 are what shape() maps back to Rectangle, Circle and No Limits.
    for (int i = 0; i < 3; ++i) {
        optType[i] = new QRadioButton(QLatin1String(captions[i]), shape);
        PlaceTwips(optType[i], 240, 270 + 330 * i, 2175, 255);
        shapes->addButton(optType[i], i);
        // Only the button turned on acts. The one turned off also sends toggled, with false, and
        // is ignored, so each change runs optType_Click once.
        connect(optType[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                optType_Click(i);
        });
    }
}

void AddUnits::buildRectangleFrame()
{
    // Both coordinate frames take the same place, and optType_Click shows at most one of them.
    QGroupBox* f = TypeFrame[0] = frame(QStringLiteral("Coordinates"), 2775, 120, 4425, 2055);
    // The south-west corner first: the keys go from it to the opposite one.
    cmdOstrel[0] = pointRow(f, "X1", "Y1", 1605, XY[0], XY[1]);
    // The second corner's row is at the top (285) and the first corner's at the bottom (1605).
    cmdOstrel[1] = pointRow(f, "X2", "Y2", 285, XY[2], XY[3]);
    sketch[0] = new ShapeSketch(ShapeSketch::Kind::Rectangle, f);
    PlaceTwips(sketch[0], 120, 630, 2595, 930);
    txtSize = metresBox(f, "Size:", 495);
}

void AddUnits::buildCircleFrame()
{
    QGroupBox* f = TypeFrame[1] = frame(QStringLiteral("Circle Center and Radius"), 2775, 120, 4425, 2055);
    // The centre's X goes to XY[7] and its Y to XY[6]. Loading a unit, building the entry and
    // recording a shot all use the same slots.
    cmdOstrel[2] = pointRow(f, "X", "Y", 285, XY[7], XY[6]);
    sketch[1] = new ShapeSketch(ShapeSketch::Kind::Circle, f);
    PlaceTwips(sketch[1], 120, 630, 2595, 1320);
    txtRadius = metresBox(f, "Radius:", 600);
}

void AddUnits::buildLastIDAndCommands()
{
    label(this, QStringLiteral("Last ID"), 7980, 165, 690);
    // Last ID starts at 0, the value it is reset to after a store or a delete.
    txtLastID = box(this, 8700, 120, 1185, QStringLiteral("0"));
    txtLastID->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Command3 = button(this, QStringLiteral("Lookup Last ID"), 7980, 495, 1905);
    Command4 = button(this, QStringLiteral("Update Last ID"), 7980, 885, 1905);
    cmdAddUpdate = button(this, QStringLiteral("Add"), 7980, 1365, 1905, 375);
    cmdAddUpdate->setDefault(true);
    Command2 = button(this, QStringLiteral("Delete"), 7980, 1800, 1905, 375);
    Command6 = button(this, QStringLiteral("Close"), 7980, 2280, 1905, 375);
    Command7 = button(this, QStringLiteral("Cancel"), 7980, 2715, 1905, 375);
    // Each Record button passes its index: 0 and 1 for the rectangle corners, 2 for the centre.
    for (int i = 0; i < 3; ++i)
        connect(cmdOstrel[i], &QPushButton::clicked, this, [this, i] { cmdOstrel_Click(i); });
    connect(Command3, &QPushButton::clicked, this, &AddUnits::Command3_Click);
    connect(Command4, &QPushButton::clicked, this, &AddUnits::Command4_Click);
    connect(cmdAddUpdate, &QPushButton::clicked, this, &AddUnits::cmdAddUpdate_Click);
    connect(Command2, &QPushButton::clicked, this, &AddUnits::Command2_Click);
    connect(Command6, &QPushButton::clicked, this, &AddUnits::Command6_Click);
    connect(Command7, &QPushButton::clicked, this, &AddUnits::Command7_Click);
}

void AddUnits::buildUnitFields()
{
    QLabel* heading = label(this, QStringLiteral("Current Unit Field Values"), 150, 3060, 3000);
    heading->setFont(DesignFont(8.25, true));
    // The heading and the value rows show only when the edition's unitValueRows is set. FormatList
    // builds the rows either way.
    heading->setVisible(SetupEdition().unitValueRows);
    // The rows stand where their places say, below the heading; more than
    // fit scroll.
    valueArea = new QScrollArea(this);
    valueArea->setFrameShape(QFrame::NoFrame);
    // Row places are given in dialog twips. FormatList subtracts ValueAreaTop from them because
    // the rows sit inside valueRows.
    PlaceTwips(valueArea, 0, ValueAreaTop, ValueAreaWidth, 1320);
    // valueRows gets its owner through setWidget. FormatList sizes it to the lowest row, so rows
    // beyond the 1320-twip area scroll.
    valueRows = new QWidget;
    valueArea->setWidget(valueRows);
    valueArea->setVisible(SetupEdition().unitValueRows);
    QGroupBox* f = frame(QStringLiteral("Optional Unit Fields"), 7980, 3150, 1905, 1530);
    lstUnitFields = new QListWidget(f);
    PlaceTwips(lstUnitFields, 105, 255, 1695, 1170);
    // itemChanged fires for every tick, including ticks set by the program. lstUnitFields_Click
    // ignores it while events are suspended, so filling the list stores nothing.
    connect(lstUnitFields, &QListWidget::itemChanged, this, &AddUnits::lstUnitFields_Click);
}

void AddUnits::buildHelpTexts()
{
    const char* const texts[] = {
        "Select the shape of your unit.  For a rectangle, enter the southwest corner coordinates (X1, Y1) and the "
        "northeast ones (X2, Y2).  For a circle, enter the center X and Y and the radius.  Selecting No Limits box "
        "will define a Unit as having no X and Y boundaries.  ",
        "Optional Unit Fields add default values (based on the previous shot in the same Unit) to the current shot.  "
        "Add or Remove Optional Unit Fields by clicking on the checkbox.  Unit default values will overwrite simple "
        "Carry fields.",
        "If shots for a unit are already stored in the database, find the last ID number by clicking on the button. "
        "If Last ID is changed, click on Update Last ID button to save the change in the Units table.",
        "To add a Unit, fill in the Unit name in the box and fill in (or record with the Ostrel) the X and Y "
        "coordinates.  Then click Add.  To remove a Unit, first find it in the Unit Name combo, then click on the "
        "Remove button.  To edit values for an existing unit, click on the Update button after making changes.",
    };
    // The help texts use a fixed 10-pixel size. Each label is placed again with its own height,
    // because label() gave it 255.
    QFont small = font();
    small.setPixelSize(10);
    // Each top lies below the text before it: 4740+540 = 5280 comes before 5310. The last text
    // ends at 6210+540 = 6750, inside the 6855 height.
    const int tops[] = {4740, 5310, 5760, 6210};
    const int heights[] = {540, 360, 360, 540};
    for (int i = 0; i < 4; ++i) {
        QLabel* l = label(this, QLatin1String(texts[i]), 150, tops[i], 9705);
        l->setFont(small);
        l->setWordWrap(true);
        l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        PlaceTwips(l, 150, tops[i], 9705, heights[i]);
    }
}

void AddUnits::connectBoxes()
{
    const SetupRules& edition = SetupEdition();
    // A key typed into the name box forgets the shown unit, so the next store goes by the typed
    // name. It also enables Add and marks the dialog as changed.
    SetKeyRules(txtUnit, {QString(), 0, true, [this, &edition] {
                                          shownUnit.clear();
                                          setStoreButton(QStringLiteral("Add"), true);
                                          Editing = true;
                                          if (edition.nameKeyClearsShape)
                                              clearShape();
                                      }});
    // activated comes only from a choice in the list, never from typing, so only a chosen unit is
    // loaded.
    connect(txtUnit, &QComboBox::activated, this, &AddUnits::txtUnit_Click);
    connect(txtUnit, &QComboBox::editTextChanged, this, &AddUnits::txtUnit_Change);
    // A dropped "-" would turn a typed corner into another one.
    for (int i : {0, 1, 2, 3, 6, 7})
        SetKeyRules(XY[i], {NumberKeys, 0, false, [this, &edition] {
                                // A coordinate key marks the dialog as changed only when the
                                // edition's keysSetEditing is set.
                                if (edition.keysSetEditing)
                                    Editing = true;
                            }});
    // The opposite corner follows a typed first corner; in the earlier
    // edition any change of it, also one made by the program.
    for (int i : {0, 1}) {
        // For example, with X1 typed as 100 and Size at 1, typedCorner puts 101 in X2.
        if (edition.secondCornerFollowsAlways)
            connect(XY[i], &QLineEdit::textChanged, this, [this, i] { typedCorner(i); });
        else
            connect(XY[i], &QLineEdit::textEdited, this, [this, i] { typedCorner(i); });
    }
    // Any size that reads as a number moves both second-corner values at once, each from its
    // first-corner value.
    connect(txtSize, &QLineEdit::textChanged, this, &AddUnits::txtSize_Change);
    // The corners the program fills (the opposite corner after a typed one,
    // a unit chosen, a recorded corner), the lengths and the last ID it shows
    // are typed over, not added to.
    for (QLineEdit* b : {XY[0], XY[1], XY[2], XY[3], XY[6], XY[7], txtSize, txtRadius, txtLastID})
        SelectProgramTextOnEntry(b);
    SetKeyRules(txtLastID, {QStringLiteral("0123456789"), 0, false, [this] { Editing = true; }});
    // Only edits by the user set lastIDGiven. showLastID clears it, and a lookup sets it.
    connect(txtLastID, &QLineEdit::textEdited, this, [this] { lastIDGiven = true; });
    // Leaving the box may store its value through Update Last ID; txtLastID_LostFocus decides.
    OnLeaving(txtLastID, [this] { txtLastID_LostFocus(); });
}

// The earlier edition presets the first corner only, from which the second
// follows by the size; it chooses no shape.
void AddUnits::Preset(double x1, double y1, double x2, double y2)
{
    // X1 and Y1 are set with setText, so in editions where the second corner always follows, X2
    // and Y2 come from the size.
    const bool rectangle = SetupEdition().lookupSelectsRectangle;
    const double corners[] = {x1, y1, x2, y2};
    for (int i = 0; i < (rectangle ? 4 : 2); ++i)
        XY[i]->setText(QString::number(corners[i], 'g', 15));
    if (!rectangle)
        return;
    // Choosing Rectangle shows its frame and keeps the four corners just set.
    chooseShape(UnitShape::Rectangle);
    Editing = true;
}

void AddUnits::setStoreButton(const QString& caption, bool enabled)
{
    cmdAddUpdate->setText(caption);
    cmdAddUpdate->setEnabled(enabled);
}

// Index 2, No Limits, hides both frames.
void AddUnits::optType_Click(int index)
{
    TypeFrame[0]->setVisible(index == 0);
    TypeFrame[1]->setVisible(index == 1);
}

void AddUnits::clearShape()
{
    // An exclusive group will not uncheck its checked button, so exclusivity is lifted while all
    // three buttons are cleared.
    shapes->setExclusive(false);
    for (QRadioButton* o : optType)
        o->setChecked(false);
    shapes->setExclusive(true);
    TypeFrame[0]->hide();
    TypeFrame[1]->hide();
}

void AddUnits::chooseShape(UnitShape s)
{
    // Rectangle is button 0, Circle button 1, and any other shape button 2.
    const int index = s == UnitShape::Rectangle ? 0 : s == UnitShape::Circle ? 1 : 2;
    // A button that is already checked sends no toggled, so its frame is shown directly. Otherwise
    // the toggle runs optType_Click.
    if (optType[index]->isChecked())
        optType_Click(index);
    else
        optType[index]->setChecked(true);
}

UnitShape AddUnits::shape() const
{
    // checkedId is -1 when no button is checked, as after clearShape, and that gives None.
    switch (shapes->checkedId()) {
    case 0: return UnitShape::Rectangle;
    case 1: return UnitShape::Circle;
    case 2: return UnitShape::NoLimits;
    default: return UnitShape::None;
    }
}

void AddUnits::Command6_Click()
{
    // While ShotWaiting holds, Close does nothing.
    if (ShotWaiting())
        return;
    // The question is asked only when there are changes and the edition has closeAsksToSave set.
    // No closes without storing.
    if (SetupEdition().closeAsksToSave && Editing
        && MsgBox(QStringLiteral("Save Changes?"), Buttons::YesNo) == Answer::Yes) {
        storeUnit();
        // A refused or failed store leaves CancelFlag set, and the dialog stays open for
        // correction.
        if (CancelFlag)
            return;
    }
    // Cleared here so that the outcome read after the showing is Close.
    CancelFlag = false;
    // The earlier edition's ticks take effect now.
    if (!SetupEdition().unitFieldsAtOnce)
        CheckUnitFields();
    // The Unitfields key is written on every Close, whether or not the ticks changed.
    writeUnitFields();
    done(Accepted);
}

void AddUnits::Command7_Click()
{
    // While MeasurementKeepsWindow holds, Cancel does nothing. Otherwise the dialog ends Rejected
    // with CancelFlag set.
    if (MeasurementKeepsWindow())
        return;
    CancelFlag = true;
    done(Rejected);
}
