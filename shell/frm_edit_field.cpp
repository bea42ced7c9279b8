/*
 * Edits a CFG file's fields in a child window: their prompts, lengths, types, carry flags and menu
 * items. It also builds the fields of a new CFG file that becomes the project once written.
 * Form_Load fills fieldSlots and the field list, and each list row keeps its slot's index in
 * Qt::UserRole. Choosing a row first stores the controls into the slot left (SaveData), then shows
 * the new one, with filling set so the handlers ignore the changes that causes. Ok saves the shown
 * field, checks the project and every field, writes the file and opens the project again; Cancel
 * and a failed check write nothing.
 */
#include "frm_edit_field.h"

#include "built_in_fields.h"
#include "child_window.h"
#include "fit_texts.h"
#include "open_cfg.h"
#include "placement.h"
#include "prompter.h"
#include "reporting.h"
#include "screens.h"
#include "shell_edition.h"
#include "state.h"
#include "value_checks.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>

using namespace Ostrel;
using namespace OstrelWindows;

namespace {

// Lengths above this are refused in both editions of the length box, hence the message "less than
// 256".
constexpr int LengthLimit = 255;

// A frame "Position" with the buttons Up and Down.
QGroupBox* positionFrame(QWidget* parent, int left, int top, std::array<QPushButton*, 4>& buttons, int up)
{
    // Fills buttons[up] and buttons[up + 1]: called with 0 for the menu items and 2 for the
    // fields, so cmdUpDown_Click gets 0 or 1 for the menu and 2 or 3 for the fields.
    auto* frame = new QGroupBox(QStringLiteral("Position"), parent);
    PlaceTwips(frame, left, top, 1920, 735);
    buttons[up] = PlacedButton(QStringLiteral("Up"), frame, 105, 270, 810);
    buttons[up + 1] = PlacedButton(QStringLiteral("Down"), frame, 1005, 270, 810);
    return frame;
}

QString joined(const QListWidget* list)
{
    // Items are joined with bare commas, so "a" and "b" give "a,b"; showMenuOf splits them back.
    QStringList items;
    for (int k = 0; k < list->count(); ++k)
        items << list->item(k)->text();
    return items.join(u',');
}

} // namespace

// projectFile records the open CFG file (or the new file's project) when the editor opens; Ok
// compares it with CFGFile to find that another file was opened meanwhile.
frmEditField::frmEditField(QWidget* parent, const std::optional<NewCfg>& newCfg)
    : QWidget(parent), cfgFile(newCfg ? newCfg->path : CFGFile), projectFile(newCfg ? newCfg->project : CFGFile),
      newCfg(newCfg)
{
    setObjectName(QStringLiteral("frmEditField"));
    setWindowTitle(QStringLiteral("Add/Edit Fields"));
    setFixedSize(Px(ShellEdition().fieldEditorWidth), Px(ShellEdition().fieldEditorHeight));
    buildFieldList();
    buildFieldSide();
    buildMenuFrame();
    buildHelp();
    Command2 = PlacedButton(QStringLiteral("Ok"), this, 2160, 5280, 1140);
    Command3 = PlacedButton(QStringLiteral("Cancel"), this, 3420, 5280, 1140);
    Command2->setDefault(true);
    connect(Command2, &QPushButton::clicked, this, &frmEditField::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &frmEditField::Command3_Click);
    // Escape is Cancel: nothing is written.
    EscapeRuns(this, [this] { Command3_Click(); });
    // Ok opens the project again.
    EnabledWhileInstrumentIdle(Command2);
    // Form_Load runs after every control exists, since selecting row 0 shows that field in them.
    Form_Load();
    FitTextsWhenShown(this);
}

void frmEditField::buildFieldList()
{
    Label5 = PlacedLabel(QStringLiteral("Fields:"), this, 120, 120, 1920);
    lstFields = new QListWidget(this);
    PlaceTwips(lstFields, 120, 420, 1920, 3300);
    cmdNew[1] = PlacedButton(QStringLiteral("New"), this, 120, 3840, 915);
    cmdDelete[1] = PlacedButton(QStringLiteral("Delete"), this, 1125, 3840, 915);
    Frame3 = positionFrame(this, 120, 4320, cmdUpDown, 2);
    connect(lstFields, &QListWidget::currentRowChanged, this, &frmEditField::lstFields_Click);
    connect(cmdNew[1], &QPushButton::clicked, this, [this] { cmdNew_Click(1); });
    connect(cmdDelete[1], &QPushButton::clicked, this, [this] { cmdDelete_Click(1); });
}

void frmEditField::buildFieldSide()
{
    Label4 = PlacedLabel(QStringLiteral("Prompt:"), this, 2160, 120, 2400);
    txtPrompt = new QLineEdit(this);
    PlaceTwips(txtPrompt, 2160, 420, 2400, 315);
    Label2 = PlacedLabel(QStringLiteral("Maximum Length:"), this, 2160, 840, 2400);
    txtLength = new QLineEdit(this);
    PlaceTwips(txtLength, 2160, 1140, 855, 315);
    // The earlier edition's box takes any key and tells a text that is no length.
    if (ShellEdition().lengthAskedOnLeaving)
        txtLength->setValidator(
            new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,5}")), txtLength));
    Label3 = PlacedLabel(QStringLiteral("Type:"), this, 2160, 1560, 2400);
    const char* types[] = {"Menu", "Text", "Numeric"};
    for (int i = 0; i < 3; ++i) {
        optType[i] = new QRadioButton(QLatin1String(types[i]), this);
        PlaceTwips(optType[i], 2280, 1860 + 300 * i, 2280, 285);
        connect(optType[i], &QRadioButton::clicked, this, [this, i] { optType_Click(i); });
    }
    chkCarry = new QCheckBox(QStringLiteral("Carry Values to New Shots"), this);
    PlaceTwips(chkCarry, 2160, 2880, 2640, 285);
    // The date and time buttons share their place with Command1; the edition shows only one of the
    // two.
    cmdAddDateTime[0] = PlacedButton(QStringLiteral("Add Date"), this, 2160, 3360, 1140);
    cmdAddDateTime[1] = PlacedButton(QStringLiteral("Add Time"), this, 3420, 3360, 1140);
    Command1 = PlacedButton(QStringLiteral("Add V-angle, H-angle and Slope-D"), this, 2160, 3360, 2400);
    const bool dateTime = ShellEdition().dateTimeBuiltIn;
    for (QPushButton* b : cmdAddDateTime)
        b->setVisible(dateTime);
    Command1->setVisible(!dateTime);
    connect(Command1, &QPushButton::clicked, this, &frmEditField::Command1_Click);
    connect(txtPrompt, &QLineEdit::textChanged, this, &frmEditField::promptEdited);
    txtPrompt->installEventFilter(this);
    // One edition checks the length when the box is left or the field is saved, the other on every
    // change.
    if (ShellEdition().lengthAskedOnLeaving)
        connect(txtLength, &QLineEdit::editingFinished, this, &frmEditField::txtLength_LostFocus);
    else
        connect(txtLength, &QLineEdit::textChanged, this, &frmEditField::txtLength_Change);
    connect(chkCarry, &QCheckBox::clicked, this, &frmEditField::chkCarry_Click);
    for (int i = 0; i < 2; ++i)
        connect(cmdAddDateTime[i], &QPushButton::clicked, this, [this, i] { cmdAddDateTime_Click(i); });
}

void frmEditField::buildMenuFrame()
{
    auto* frame = new QFrame(this);
    frame->setFrameShape(QFrame::NoFrame);
    PlaceTwips(frame, 4920, 120, 1920, 4440);
    MenuFrame = frame;
    Label6 = PlacedLabel(QStringLiteral("Menu Options:"), frame, 0, 0, 1920);
    lstMenuItems = new QListWidget(frame);
    PlaceTwips(lstMenuItems, 0, 300, 1920, 2340);
    Frame4 = positionFrame(frame, 0, 2760, cmdUpDown, 0);
    cmdNew[0] = PlacedButton(QStringLiteral("New"), frame, 0, 3600, 915);
    cmdEdit = PlacedButton(QStringLiteral("Edit"), frame, 1005, 3600, 915);
    cmdDelete[0] = PlacedButton(QStringLiteral("Delete"), frame, 0, 4020, 915);
    MenuFrame->hide();
    connect(cmdNew[0], &QPushButton::clicked, this, [this] { cmdNew_Click(0); });
    connect(cmdEdit, &QPushButton::clicked, this, &frmEditField::cmdEdit_Click);
    connect(cmdDelete[0], &QPushButton::clicked, this, [this] { cmdDelete_Click(0); });
    for (int i = 0; i < 4; ++i)
        connect(cmdUpDown[i], &QPushButton::clicked, this, [this, i] { cmdUpDown_Click(i); });
}

void frmEditField::buildHelp()
{
    const QString adding = ShellEdition().fieldEditorAddHelp + QStringLiteral(
        "  Fill in the prompt, the maximum length (for numeric fields, 10 is the default), the type of field, and "
        "whether or not values should be carried over to subsequent shots (even if the unit changes).  Note that "
        "default Unit fields will overwrite simple Carry fields.");
    const char* texts[] = {
        "This form allows you to define, edit, or remove the data fields associated with the current CFG file.",
        nullptr,
        "For Menu fields, use the Menu Option controls to add, remove, or edit the menu choices that are available "
        "to the user.  Choices that are used frequently should be positioned near the top of the list.",
        "NOTE:  Adding or removing fields will require you to create a new point table.",
    };
    const int tops[] = {120, 1080, 3960, 5220};
    const int heights[] = {900, 2820, 1200, 645};
    // The column takes the rest of the window: the earlier edition's window
    // is narrower.
    const int width = ShellEdition().fieldEditorWidth - 6960 - 120;
    for (int i = 0; i < 4; ++i)
        Label1[i] = HelpText(texts[i] ? QString::fromLatin1(texts[i]) : adding, this, 6960, tops[i], width, heights[i]);
}

// The project's fields, those with fixed roles set as the editor keeps
// them, and the fields every project has appended where missing.
void frmEditField::Form_Load()
{
    const QVector<CfgField> model = newCfg ? NewCfgFields(*newCfg) : FieldModel();
    // Only fields at the model's own positions count as read from the CFG file, and only in the
    // edition that asks before a length changes.
    const QVector<CfgField> fields = FieldsToEdit(model, ShellEdition().dateTimeBuiltIn);
    // The earlier edition asks about no change of a loaded field's length.
    const bool asked = ShellEdition().lengthAskedOnLeaving;
    // Filling makes lstFields_Click ignore rows added while the slots are incomplete.
    filling = true;
    for (qsizetype i = 0; i < fields.size(); ++i) {
        fieldSlots.append({fields[i], asked && i < model.size()});
        auto* item = new QListWidgetItem(fields[i].name, lstFields);
        // The row keeps its slot's index, so Fields() reads slots in the rows' order, whatever
        // that order is.
        item->setData(Qt::UserRole, int(i));
    }
    filling = false;
    refreshDateTimeButtons();
    // With no slot current, the SaveData run by selecting row 0 stores nothing into a field that
    // was never shown.
    CurrentSlot = -1;
    lstFields->setCurrentRow(0);
    CenterOnMain(this);
}

void frmEditField::lstFields_Click()
{
    // SaveData must run before CurrentSlot changes, so the controls' values go to the field being
    // left.
    if (filling || !lstFields->currentItem())
        return;
    SaveData();
    // Setting the controls below fires their handlers; filling keeps the length and type handlers
    // from treating those changes as edits.
    filling = true;
    lstMenuItems->clear();
    CurrentSlot = lstFields->currentItem()->data(Qt::UserRole).toInt();
    const CfgField& f = fieldSlots[CurrentSlot].field;
    enableFor(f.name);
    txtLength->setText(QString::number(f.length));
    txtPrompt->setText(f.prompt);
    showTypeOf(f);
    showMenuOf(f);
    chkCarry->setChecked(f.carry);
    filling = false;
}

// The option of the type; showing a field changes nothing of it.
void frmEditField::showTypeOf(const CfgField& f)
{
    for (QRadioButton* o : optType) {
        // An auto-exclusive radio button cannot be cleared while checked, so exclusivity is lifted
        // to uncheck all three; an unknown type leaves none checked.
        o->setAutoExclusive(false);
        o->setChecked(false);
        o->setAutoExclusive(true);
    }
    const QString t = f.type.toUpper();
    if (t == QLatin1String("MENU"))
        optType[0]->setChecked(true);
    else if (t == QLatin1String("TEXT") || t == QLatin1String("UNIT") || t == QLatin1String("DATE")
             || t == QLatin1String("TIME"))
        optType[1]->setChecked(true);
    else if (IsNumberType(t))
        optType[2]->setChecked(true);
}

// A menu field's items, one a line: the text before each comma, the rest
// trimmed; an empty menu gives one empty item.
void frmEditField::showMenuOf(const CfgField& f)
{
    const bool menu = f.type.toUpper() == QLatin1String("MENU");
    MenuFrame->setVisible(menu);
    if (!menu)
        return;
    // Example: the menu "a, b ,c" gives "a", then rest becomes "b ,c" and gives "b " (the text
    // before a comma is not trimmed), then "c".
    QString rest = UpperCaseEntries ? f.menu.toUpper() : f.menu;
    for (qsizetype comma = rest.indexOf(u','); comma >= 0; comma = rest.indexOf(u',')) {
        lstMenuItems->addItem(rest.left(comma));
        rest = rest.mid(comma + 1).trimmed();
    }
    lstMenuItems->addItem(rest.trimmed());
    lstMenuItems->setCurrentRow(0);
}

void frmEditField::enableFor(const QString& name)
{
    // The field's role decides what may change: deleting it, its type and carry, and its length.
    const FieldRole role = RoleOf(name, ShellEdition().dateTimeBuiltIn);
    cmdDelete[1]->setEnabled(role.deletable);
    for (QRadioButton* o : optType)
        o->setEnabled(role.typeAndCarry);
    chkCarry->setEnabled(role.typeAndCarry);
    txtLength->setEnabled(role.length);
}

void frmEditField::SaveData()
{
    if (CurrentSlot < 0)
        return;
    // In this edition the length is checked here too, since choosing another field or Ok may not
    // leave the box; its answer is not used, and a refused length is shown again.
    if (ShellEdition().lengthAskedOnLeaving)
        txtLength_LostFocus();
    CfgField& f = fieldSlots[CurrentSlot].field;
    f.carry = chkCarry->isChecked();
    // An empty list leaves the menu as it is; switching a field away from Menu already cleared
    // both.
    if (lstMenuItems->count() > 0)
        f.menu = joined(lstMenuItems);
}

void frmEditField::optType_Click(int index)
{
    // Clicks on fields whose role fixes the type are ignored, as are changes made while filling.
    const FieldRole role = CurrentSlot < 0 ? FieldRole() : RoleOf(fieldSlots[CurrentSlot].field.name,
                                                                     ShellEdition().dateTimeBuiltIn);
    if (filling || CurrentSlot < 0 || !role.typeAndCarry)
        return;
    // The earlier edition locks the length of a number.
    if (ShellEdition().numericLocksLength)
        txtLength->setEnabled(index != 2 && role.length);
    CfgField& f = fieldSlots[CurrentSlot].field;
    // The option is checked explicitly so the shown choice matches the field's type even when the
    // click came from code.
    optType[index]->setChecked(true);
    if (index == 0) {
        // Choosing Menu again keeps the items; only a switch from another type clears them.
        if (f.type != QLatin1String("MENU")) {
            f.type = QStringLiteral("MENU");
            f.menu.clear();
            lstMenuItems->clear();
        }
        MenuFrame->show();
        return;
    }
    f.type = index == 1 ? QStringLiteral("TEXT") : QStringLiteral("NUMERIC");
    if (index == 2) {
        // A new numeric field always takes the length 10, as the help text says.
        f.length = 10;
        txtLength->setText(QStringLiteral("10"));
    }
    f.menu.clear();
    lstMenuItems->clear();
    MenuFrame->hide();
}

bool frmEditField::txtLength_LostFocus()
{
    if (filling || CurrentSlot < 0)
        return true;
    FieldSlot& s = fieldSlots[CurrentSlot];
    // A text that is no number reads as 0, so an emptied box stores 0 and Ok then asks for a
    // length; the validator allows at most five digits.
    const int value = txtLength->text().toInt();
    // An unchanged length neither asks nor tells anything.
    if (value == s.field.length)
        return true;
    if (value > LengthLimit) {
        MsgBox(QStringLiteral("Enter length less than 256"));
        restoreLength();
        return false;
    }
    // Only fields read from the CFG file ask before their length changes; Cancel shows the old
    // length again.
    if (s.fromCfg
        && MsgBox(QStringLiteral("Changing the length of a field can have serious consequences, \n\rincluding the need "
                                 "to manually alter field size in the receiving database.\n\rContinue?"),
                  Buttons::OKCancel)
            != Answer::OK) {
        restoreLength();
        return false;
    }
    s.field.length = value;
    return true;
}

// The earlier edition takes every change of the length box that is a length
// at once, and tells any other.
void frmEditField::txtLength_Change()
{
    if (filling || CurrentSlot < 0)
        return;
    bool number = false;
    // An empty box is no number, so clearing it to type a new length also brings the message; the
    // stored length stays until a valid one is typed.
    const int value = txtLength->text().trimmed().toInt(&number);
    if (!number || value < 0) {
        MsgBox(QStringLiteral("Enter Integer values only"));
        return;
    }
    if (value > LengthLimit) {
        MsgBox(QStringLiteral("Enter length less than 256"));
        txtLength->selectAll();
        return;
    }
    fieldSlots[CurrentSlot].field.length = value;
}

// The length box shows the field's length again, selected for a new entry.
void frmEditField::restoreLength()
{
    // Callers check that a slot is current first; CurrentSlot must not be -1 here.
    txtLength->setText(QString::number(fieldSlots[CurrentSlot].field.length));
    txtLength->setFocus();
    txtLength->selectAll();
}

void frmEditField::chkCarry_Click()
{
    if (!filling && CurrentSlot >= 0)
        fieldSlots[CurrentSlot].field.carry = chkCarry->isChecked();
}

// Every change of the prompt is the field's.
void frmEditField::promptEdited(const QString& text)
{
    // The prompt needs no filling check: while filling, the text set is the field's own prompt.
    if (CurrentSlot >= 0)
        fieldSlots[CurrentSlot].field.prompt = text;
}

// Once the prompt box holds its limit of characters, every key that types
// one is refused; Backspace, Delete, Tab, the keys that move and the Ctrl
// keys (select all, copy, undo) still work: as the box itself, a key types
// a character when its text is a printable one, typed without Ctrl.
bool frmEditField::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == txtPrompt && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Example: "a" without Ctrl types and is refused at the limit; Ctrl+A, Backspace and the
        // arrow keys have no printable text and pass.
        const bool types = !key->text().isEmpty() && key->text().front().isPrint()
                        && !key->modifiers().testFlag(Qt::ControlModifier);
        const int limit = ShellEdition().promptLimit;
        // A limit of 0 or less leaves the prompt unlimited.
        if (types && limit > 0 && txtPrompt->text().size() >= limit)
            return true;
    }
    return QWidget::eventFilter(watched, event);
}

QVector<CfgField> frmEditField::Fields() const
{
    QVector<CfgField> out;
    for (int k = 0; k < lstFields->count(); ++k)
        out << fieldSlots[lstFields->item(k)->data(Qt::UserRole).toInt()].field;
    return out;
}

// The first field that is not complete, or whose texts the CFG file cannot
// hold (a prompt pasted with a line break, a menu read with a tab), is told.
bool frmEditField::fieldsComplete()
{
    for (const CfgField& f : Fields()) {
        // A text the CFG file cannot hold is told before any missing value, and only the first
        // fault found is told.
        if (const std::optional<QString> refusal = CfgFieldRefusal(f)) {
            MsgBox(*refusal);
            return false;
        }
        QString missing;
        // The checks run in this order, so a field lacking both prompt and length is told only
        // about its prompt.
        if (f.prompt.trimmed().isEmpty())
            missing = QStringLiteral("Enter prompt for ");
        else if (f.length == 0)
            missing = QStringLiteral("Enter length for ");
        else if (f.type.isEmpty())
            missing = QStringLiteral("Select appropriate Type for ");
        else if (f.type == QLatin1String("MENU") && f.menu.isEmpty())
            missing = QStringLiteral("Enter menu options for ");
        if (!missing.isEmpty()) {
            MsgBox(missing + f.name);
            return false;
        }
    }
    return true;
}

void frmEditField::Command2_Click()
{
    // The shown field's edits are stored first, so they are written and checked like the others.
    SaveData();
    // If CFGFile changed since the editor opened, writing would reach the wrong project; the
    // editor closes with nothing written.
    if (CFGFile != projectFile) {
        MsgBox(newCfg ? QStringLiteral("%1 was not made: another CFG file was opened meanwhile.").arg(cfgFile)
                      : QStringLiteral("The fields were not saved: %1 is no longer the open CFG file.").arg(cfgFile));
        closeEditor();
        return;
    }
    // A file that cannot be rewritten or an incomplete field keeps the editor open for correction.
    if (!CfgRewritable(cfgFile) || !fieldsComplete())
        return;
    CfgWriteOptions options;
    options.stationAlways = false;
    options.upperCaseMenus = UpperCaseEntries;
    // A failed write is reported and leaves the editor open and CFGFile unchanged.
    const bool written = ReportingFailures(CfgNotSaved, [&] {
        if (newCfg)
            WriteNewCfg(*newCfg, Fields(), options);
        else
            WriteCfgFields(Fields(), options);
    });
    if (!written)
        return;
    closeEditor();
    // A new CFG file becomes the project only now that it is written.
    CFGFile = cfgFile;
    ReportingFailures(ProjectNotOpened, [] { OstrelWindows::OpenCfg(); });
    if (ShellEdition().showValuesAfterOk)
        screens().ShowValues();
}

void frmEditField::Command3_Click()
{
    // CancelFlag is set before closing so that code reacting to closed() can see the editor was
    // cancelled.
    CancelFlag = true;
    closeEditor();
}

void frmEditField::closeEditor()
{
    // The window is closed before closed() is emitted.
    CloseChildWindow(this);
    emit closed();
}
