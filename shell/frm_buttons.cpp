#include "frm_buttons.h"

#include "cfg_fields.h"
#include "drop_list.h"
#include "fit_texts.h"
#include "grid_cells.h"
#include "open_cfg.h"
#include "placement.h"
#include "prompter.h"
#include "reporting.h"
#include "shell_edition.h"
#include "state.h"
#include "textfile.h"
#include "value_checks.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

using namespace Ostrel;
using namespace OstrelWindows;

namespace {

const QString Setup = QStringLiteral("Setup");

// The letters a shortcut can take: Ctrl+G and Ctrl+P are the main window's.
QStringList shortcutChoices()
{
    QStringList out{QStringLiteral("None")};
    for (char c = 'A'; c <= 'Z'; ++c)
        if (c != 'G' && c != 'P')
            out << QString(QChar(c));
    return out;
}

} // namespace

frmButtons::frmButtons(QWidget* parent) : QDialog(parent, NoControlBox)
{
    setObjectName(QStringLiteral("frmButtons"));
    setWindowTitle(QStringLiteral("Edit Buttons"));
    // Both editions keep the height that the help texts need.
    setFixedSize(Px(8040), Px(5220));
    buildButtons();
    buildPairs();
    buildValueEditors();
    buildHelp();
    Command1 = PlacedButton(QStringLiteral("Close"), this, 120, 4320, 1815);
    Command2 = PlacedButton(QStringLiteral("Cancel"), this, 120, 4740, 1815);
    Command3 = PlacedButton(QStringLiteral("Clear Button"), this, 5580, 2460, 2340);
    connect(Command1, &QPushButton::clicked, this, &frmButtons::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &frmButtons::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &frmButtons::Command3_Click);
    Form_Load();
    FitTextsWhenShown(this);
}

// The dialog hides as it is destroyed, which moves the focus: by then this
// window's part of the object is gone, and the slot must not run on it.
frmButtons::~frmButtons()
{
    disconnect(focusWatch);
}

void frmButtons::buildButtons()
{
    for (int n = 1; n <= MaxButtons; ++n) {
        Button[n] = PlacedButton(Setup, this, 120, 120 + 420 * (n - 1), 1815);
        Button[n]->setAutoDefault(false);
        connect(Button[n], &QPushButton::clicked, this, [this, n] { Button_Click(n); });
    }
    PlacedLabel(QStringLiteral("Caption:"), this, 120, 2700, 1815, 285);
    txtCaption = new QLineEdit(this);
    PlaceTwips(txtCaption, 120, 3000, 1815, 315);
    QLabel* shortcut = PlacedLabel(QStringLiteral("Shortcut:  ctrl-"), this, 120, 3420, 1815, 285);
    txtShortcut = new QComboBox(this);
    PlaceTwips(txtShortcut, 120, 3720, 915, 315);
    txtShortcut->addItems(shortcutChoices());
    // The earlier edition's buttons have no shortcut.
    shortcut->setVisible(ShellEdition().buttonShortcuts);
    txtShortcut->setVisible(ShellEdition().buttonShortcuts);
    connect(txtCaption, &QLineEdit::textChanged, this, &frmButtons::txtCaption_Change);
    connect(txtCaption, &QLineEdit::textEdited, this, [this] { upperCaseTyped(txtCaption); });
    connect(txtShortcut, &QComboBox::activated, this, [this](int k) { Shortcut_Choose(txtShortcut->itemText(k)); });
}

void frmButtons::buildPairs()
{
    PlacedLabel(QStringLiteral("Current Button:"), this, 2100, 120, 1335, 285);
    lblButton = PlacedLabel(QString(), this, 3480, 120, 1935, 285);
    Grid = new QTableWidget(0, 3, this);
    PlaceTwips(Grid, 2100, 420, 3315, 2175);
    Grid->setHorizontalHeaderLabels({QString(), QStringLiteral("Field"), QStringLiteral("Value")});
    Grid->verticalHeader()->hide();
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->setColumnWidth(0, 0);
    Grid->setColumnHidden(0, true);
    Grid->setColumnWidth(1, Px(1600));
    Grid->setColumnWidth(2, Px(1600));
    AddField = new DropList(QStringLiteral("Add Field"), this);
    EditField = new DropList(QStringLiteral("Edit Field"), this);
    DeleteField = new DropList(QStringLiteral("Delete Field"), this);
    int top = 420;
    for (DropList* d : {AddField, EditField, DeleteField}) {
        PlaceTwips(d, 5580, top, 2340, 315);
        top += 420;
    }
    AddField->items = [this] { return fieldsToAdd(); };
    EditField->items = DeleteField->items = [this] { return pairNames(); };
    connect(AddField, &DropList::chosen, this, [this](int, const QString& name) { AddField_Choose(name); });
    connect(EditField, &DropList::chosen, this, [this](int k, const QString&) { EditField_Choose(k); });
    connect(DeleteField, &DropList::chosen, this, [this](int k, const QString&) { DeleteField_Choose(k); });
}

void frmButtons::buildValueEditors()
{
    lblvalue = PlacedLabel(QStringLiteral("Value:"), this, 5580, 1680, 2340, 285);
    MenuBox = new QComboBox(this);
    MenuBox->setEditable(true);
    MenuBox->setInsertPolicy(QComboBox::NoInsert);
    TextBox = new QLineEdit(this);
    NumberBox = new QLineEdit(this);
    for (QWidget* w : std::initializer_list<QWidget*>{MenuBox, TextBox, NumberBox})
        PlaceTwips(w, 5580, 1980, 2340, 315);
    NumberBox->installEventFilter(this);
    // The keys come to the box, which hands them to its edit line.
    MenuBox->installEventFilter(this);
    MenuBox->lineEdit()->installEventFilter(this);
    lblID = PlacedLabel(QStringLiteral("ID Type:"), this, 5580, 1680, 2340, 285);
    optID[0] = new QRadioButton(QStringLiteral("Numeric"), this);
    optID[1] = new QRadioButton(QStringLiteral("Alpha"), this);
    PlaceTwips(optID[0], 5580, 1980, 1110, 285);
    PlaceTwips(optID[1], 6810, 1980, 1110, 285);
    hideValueEditors();
    connect(MenuBox, &QComboBox::activated, this, [this](int k) { MenuBox_Choose(MenuBox->itemText(k)); });
    connect(MenuBox->lineEdit(), &QLineEdit::textEdited, this, [this] { upperCaseTyped(MenuBox->lineEdit()); });
    connect(TextBox, &QLineEdit::textEdited, this, [this] { upperCaseTyped(TextBox); });
    connect(TextBox, &QLineEdit::textChanged, this, &frmButtons::TextBox_Change);
    connect(NumberBox, &QLineEdit::textEdited, this, &frmButtons::NumberBox_Change);
    for (int i = 0; i < 2; ++i)
        connect(optID[i], &QRadioButton::clicked, this, [this, i] { optID_Click(i); });
}

void frmButtons::buildHelp()
{
    const char* texts[] = {
        "Buttons allow you to predefine shot types that will automatically fill in values for fields.",
        "To define a button, click on one captioned Setup, add fields and the values they are to get, and give the "
        "button a descriptive caption.",
        "You may edit the default values of any field by first selecting it (from the  Edit Field box), then "
        "entering the value you wish.  Fields may be deleted by selecting the one to delete from the Delete Field "
        "box.  Click on Clear Button to return a button to an undefined status.",
        "To save the changes to the current CFG file, click on the Close button.  To leave this form without saving "
        "any changes you have made, click on the Cancel button.",
    };
    const int places[][4] = {{2100, 2940, 5820, 495}, {2100, 3480, 5820, 495}, {2100, 4020, 5820, 735},
                             {2100, 4800, 5820, 375}};
    for (int i = 0; i < 4; ++i)
        Help[i] = HelpText(QLatin1String(texts[i]), this, places[i][0], places[i][1], places[i][2], places[i][3]);
}

// The buttons of the open CFG; the first defined one is shown.
void frmButtons::Form_Load()
{
    drafts = ButtonModel();
    for (int n = 1; n <= MaxButtons; ++n) {
        setup[n] = drafts[n].pairs.isEmpty();
        Button[n]->setText(setup[n] ? Setup : drafts[n].title);
    }
    CenterOnMain(this);
    CurrentButton = 1;
    for (int n = 1; n <= MaxButtons; ++n) {
        if (setup[n])
            continue;
        filling = true;
        Button_Click(n);
        filling = false;
        break;
    }
    Button[1]->setFocus();
}

void frmButtons::Button_Click(int n)
{
    if (!filling)
        SaveButton();
    hideValueEditors();
    AddingField = EditingField = false;
    CurrentButton = n;
    showPairs();
    lblButton->setText(Button[n]->text());
    showKey(drafts[n].key);
    // An undefined button is titled after its number once it is shown (the
    // earlier edition shows its title, none for an undefined one).
    const bool titled = ShellEdition().undefinedButtonTitled;
    const QString caption = !titled ? drafts[n].title : setup[n] ? QStringLiteral("Button%1").arg(n) : Button[n]->text();
    txtCaption->setText(caption);
    txtCaption_Change(caption);
}

void frmButtons::showPairs()
{
    const QVector<ButtonPair>& pairs = drafts[CurrentButton].pairs;
    Grid->setRowCount(int(pairs.size()));
    for (int k = 0; k < pairs.size(); ++k) {
        Grid->setItem(k, 1, new QTableWidgetItem(pairs[k].field.toLower()));
        Grid->setItem(k, 2, new QTableWidgetItem(pairs[k].value));
    }
}

// The shortcut box shows the key; one the list lacks (read from the file)
// is added to it.
void frmButtons::showKey(const QString& key)
{
    int k = key.isEmpty() ? -1 : txtShortcut->findText(key, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (k < 0 && !key.isEmpty()) {
        txtShortcut->addItem(key);
        k = txtShortcut->count() - 1;
    }
    txtShortcut->setCurrentIndex(k);
}

void frmButtons::SaveButton()
{
    ButtonDraft& b = drafts[CurrentButton];
    if (!setup[CurrentButton])
        b.title = Button[CurrentButton]->text();
    // The earlier edition leaves the key as it was read.
    if (!ShellEdition().buttonShortcuts)
        return;
    const QString key = txtShortcut->currentText();
    b.key = key.trimmed().isEmpty() || key.compare(QLatin1String("none"), Qt::CaseInsensitive) == 0 ? QString() : key;
}

void frmButtons::txtCaption_Change(const QString& text)
{
    if (refused(txtCaption, QStringLiteral("A button's caption"), text, captionText))
        return;
    captionText = text;
    if (text.isEmpty())
        return;
    drafts[CurrentButton].title = text;
    setup[CurrentButton] = false;
    Button[CurrentButton]->setText(text);
    lblButton->setText(text);
}

// While UpperCase all Entries is on, typed letters are capitals. A text
// that the box refuses is left to its refusal.
void frmButtons::upperCaseTyped(QLineEdit* box)
{
    if (!UpperCaseEntries || box->text() == box->text().toUpper() || HoldsControlCharacter(box->text()))
        return;
    const int cursor = box->cursorPosition();
    box->setText(box->text().toUpper());
    box->setCursorPosition(cursor);
}

void frmButtons::Shortcut_Choose(const QString& text)
{
    drafts[CurrentButton].key.clear();
    for (int m = 1; m <= MaxButtons; ++m)
        if (!drafts[m].key.isEmpty() && drafts[m].key == text) {
            MsgBox(QStringLiteral("This shortcut conflicts with another one already defined."));
            break;
        }
    showKey(text);
    SaveButton();
}

void frmButtons::Command3_Click()
{
    ButtonDraft& b = drafts[CurrentButton];
    b.pairs.clear();
    if (ShellEdition().buttonShortcuts)
        b.key.clear();
    hideValueEditors();
    AddingField = EditingField = false;
    showPairs();
    txtCaption->clear();
    txtShortcut->setCurrentIndex(-1);
    setup[CurrentButton] = true;
    Button[CurrentButton]->setText(Setup);
    for (DropList* d : {AddField, EditField, DeleteField})
        d->clear();
}

// A text pasted into a box that the button's line in the CFG file could not
// hold (a line break, a tab, more than a line takes) is refused: the box
// shows what it held before, and the user is told once the paste is over.
// Texts the editor puts into its boxes are checked at Close.
bool frmButtons::refused(QLineEdit* box, const QString& what, const QString& text, const QString& before)
{
    const std::optional<QString> refusal = box == txtCaption
        ? KeyLineRefusal(what, QStringLiteral("Title"), text)
        : ButtonValueRefusal(what, pairField(), text);
    if (!refusal || !box->isModified())
        return false;
    {
        const QSignalBlocker blocker(box);
        box->setText(before);
    }
    TellAfterEdit(*refusal);
    return true;
}

// The field of the pair being entered, whose line keeps the value.
QString frmButtons::pairField() const
{
    const QVector<ButtonPair>& pairs = drafts[CurrentButton].pairs;
    return currentRow >= 0 && currentRow < pairs.size() ? pairs[currentRow].field : QString();
}

void frmButtons::Command1_Click()
{
    SaveButton();
    if (!CfgRewritable(CFGFile))
        return;
    ButtonDrafts written = drafts;
    for (int n = 1; n <= MaxButtons; ++n)
        if (setup[n] && ShellEdition().undefinedButtonTitled)
            written[n].title = QStringLiteral("Button%1").arg(n);
    // Values read from the CFG file come here unchecked.
    if (const std::optional<QString> refusal = ButtonsRefusal(written)) {
        MsgBox(*refusal);
        return;
    }
    if (!ReportingFailures(CfgNotSaved, [&] { WriteButtonSections(written); }))
        return;
    done(QDialog::Accepted);
    ReportingFailures(ProjectNotOpened, [] { OstrelWindows::OpenCfg(); });
}

void frmButtons::Command2_Click()
{
    done(QDialog::Rejected);
}
