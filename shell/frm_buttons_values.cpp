// The shot buttons editor's pairs: fields added, edited and deleted, and the
// boxes in which their values are entered.
#include "frm_buttons.h"

#include "drop_list.h"
#include "prompter.h"
#include "shell_edition.h"
#include "state.h"
#include "value_checks.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableWidget>
#include <QWindow>
#include <utility>

using namespace Ostrel;

namespace {

// Fields whose values a shot measures: no button presets them.
bool measured(const QString& name)
{
    static const QStringList names{"x", "y", "z", "suffix", "vangle", "hangle", "sloped"};
    return names.contains(name);
}

QString typeOf(const QString& field)
{
    const int i = FieldIndexOf(field);
    return i > 0 ? FieldType[i].toLower() : QString();
}

} // namespace

QStringList frmButtons::fieldsToAdd() const
{
    const QStringList held = pairNames();
    QStringList out;
    for (int i = 1; i <= std::min(FieldCount, MaxFields); ++i) {
        const QString name = FieldName[i].toLower();
        if (!measured(name) && !held.contains(name, Qt::CaseInsensitive))
            out << name;
    }
    return out;
}

QStringList frmButtons::pairNames() const
{
    QStringList out;
    for (const ButtonPair& p : drafts[CurrentButton].pairs)
        out << p.field.toLower();
    return out;
}

void frmButtons::hideValueEditors()
{
    for (QWidget* w : std::initializer_list<QWidget*>{lblvalue, MenuBox, TextBox, NumberBox, lblID, optID[0], optID[1]})
        w->hide();
    currentRow = -1;
}

void frmButtons::AddField_Choose(const QString& name)
{
    if (drafts[CurrentButton].pairs.size() >= MaxButtonPresets) {
        MsgBox(QStringLiteral("A button presets at most %1 fields.").arg(MaxButtonPresets));
        return;
    }
    hideValueEditors();
    drafts[CurrentButton].pairs.append({name.toLower(), QString()});
    showPairs();
    AddingField = true;
    EditingField = false;
    showValueEditor(int(drafts[CurrentButton].pairs.size()) - 1, true);
}

void frmButtons::EditField_Choose(int k)
{
    const QVector<ButtonPair>& pairs = drafts[CurrentButton].pairs;
    if (k < 0 || k >= pairs.size())
        return;
    hideValueEditors();
    EditingField = true;
    AddingField = false;
    showValueEditor(k, false);
}

// The box in which the value of the pair is entered, chosen by the field's
// name (id, unit, prism) and otherwise by its type.
void frmButtons::showValueEditor(int row, bool adding)
{
    currentRow = row;
    Grid->setCurrentCell(row, 2);
    const QString name = drafts[CurrentButton].pairs[row].field.toLower();
    const QString value = drafts[CurrentButton].pairs[row].value;
    if (name == QLatin1String("id")) {
        lblID->show();
        for (QRadioButton* o : optID) {
            o->setAutoExclusive(false);
            o->setChecked(false);
            o->setAutoExclusive(true);
            o->show();
        }
        if (!adding)
            optID[value.compare(QLatin1String("alpha"), Qt::CaseInsensitive) == 0 ? 1 : 0]->setChecked(true);
        return;
    }
    lblvalue->show();
    if (name == QLatin1String("unit"))
        return showMenuBox(UnitNameList, value);
    if (name == QLatin1String("prism")) {
        QStringList prisms;
        for (const PrismItem& p : PrismList)
            prisms << p.name;
        return showMenuBox(prisms, value);
    }
    const QString type = typeOf(name);
    if (type == QLatin1String("menu"))
        return showMenuBox(FieldMenu[FieldIndexOf(name)].toLower().split(u','), value);
    QLineEdit* box = type == QLatin1String("text")                                   ? TextBox
                     : IsNumberType(type)                                            ? NumberBox
                                                                                      : nullptr;
    if (!box)
        return;
    const QSignalBlocker blocker(box);
    box->setText(value);
    box->show();
    box->setFocus();
}

void frmButtons::showMenuBox(const QStringList& items, const QString& value)
{
    MenuBox->clear();
    MenuBox->addItems(items);
    MenuBox->setCurrentIndex(-1);
    MenuBox->setEditText(value);
    MenuBox->show();
    MenuBox->setFocus();
}

// The value of the pair being entered.
void frmButtons::setValue(const QString& value)
{
    QVector<ButtonPair>& pairs = drafts[CurrentButton].pairs;
    if (currentRow < 0 || currentRow >= pairs.size())
        return;
    pairs[currentRow].value = value;
    Grid->setItem(currentRow, 2, new QTableWidgetItem(value));
}

void frmButtons::endEntry()
{
    if (AddingField)
        AddingField = false;
    else
        EditingField = false;
}

// Once per box while the editor is open, a box left empty is pointed out.
void frmButtons::warnEmpty(int box)
{
    warned[box] = true;
    MsgBox(QStringLiteral("Enter default value for ") + pairField());
}

// The field of the pair being entered, as a refusal names it.
QString frmButtons::valueName() const
{
    const QString field = pairField();
    return field.isEmpty() ? QStringLiteral("A value") : QStringLiteral("A value of ") + field.toUpper();
}

// The value of the pair being entered.
QString frmButtons::valueBefore() const
{
    const QVector<ButtonPair>& pairs = drafts[CurrentButton].pairs;
    return currentRow >= 0 && currentRow < pairs.size() ? pairs[currentRow].value : QString();
}

// A unit or prism of the database can be named with a control character.
void frmButtons::MenuBox_Choose(const QString& text)
{
    if (const std::optional<QString> refusal = ButtonValueRefusal(valueName(), pairField(), text)) {
        MenuBox->setEditText(valueBefore());
        MsgBox(*refusal);
        return;
    }
    setValue(text);
    closeValueBox(MenuBox);
    SaveButton();
}

// A text typed into the menu box is taken as the term of its list that it
// names, in whatever case it is typed, as if that term were picked; false,
// after telling it, for a text that names none. Nothing typed is nothing to take.
bool frmButtons::takeTypedMenuValue()
{
    const QString text = MenuBox->currentText();
    const int k = MenuBox->findText(text, Qt::MatchFixedString);
    if (k >= 0) {
        MenuBox->setCurrentIndex(k);
        MenuBox_Choose(MenuBox->itemText(k));
        return true;
    }
    if (text.isEmpty() || text == valueBefore())
        return true;
    MsgBox(text + QStringLiteral(" is not in the list of ") + pairField().toLower()
           + QStringLiteral(": choose one of its values."));
    return false;
}

// Enter takes the typed value and goes no further: it does not press Close,
// which would write the buttons without it. A text not taken stays, selected,
// to be put right.
void frmButtons::MenuBox_Enter()
{
    if (!takeTypedMenuValue())
        MenuBox->lineEdit()->selectAll();
}

// The menu box stays until a value is chosen. Left with a text typed, it
// takes the term the text names; any other text is told, and the box shows
// the pair's value again.
void frmButtons::MenuBox_LostFocus()
{
    const QString text = MenuBox->currentText();
    if (text.isEmpty()) {
        if (!warned[0])
            warnEmpty(0);
        return;
    }
    if (text != valueBefore() && !takeTypedMenuValue())
        MenuBox->setEditText(valueBefore());
}

void frmButtons::TextBox_Change(const QString& text)
{
    if (refused(TextBox, valueName(), text, valueBefore()))
        return;
    if (TextBox->isVisible() || AddingField || EditingField)
        setValue(text);
}

// A value box is left: an empty one is pointed out (once), else the entry
// under way ends and the box goes.
void frmButtons::valueBoxLeft(QLineEdit* box, int kind)
{
    if (box->text().isEmpty() && !warned[kind]) {
        warnEmpty(kind);
        return;
    }
    closeValueBox(box);
}

void frmButtons::closeValueBox(QWidget* box)
{
    if (!AddingField && !EditingField)
        return;
    endEntry();
    box->hide();
    lblvalue->hide();
}

void frmButtons::TextBox_LostFocus() { valueBoxLeft(TextBox, 1); }

// A text that reads as a number, as the recording screen's number boxes
// read it, is the value at once; any other is refused with a beep.
void frmButtons::NumberBox_Change(const QString& text)
{
    // A number with a line break still reads as one.
    if (refused(NumberBox, valueName(), text, valueBefore()))
        return;
    if (!NumberIn(text)) {
        QApplication::beep();
        return;
    }
    setValue(text);
    if (AddingField || EditingField)
        endEntry();
}

void frmButtons::NumberBox_LostFocus() { valueBoxLeft(NumberBox, 2); }

void frmButtons::optID_Click(int index)
{
    setValue(index == 0 ? QStringLiteral("Numeric") : QStringLiteral("Alpha"));
    if (AddingField || EditingField) {
        endEntry();
        for (QWidget* w : std::initializer_list<QWidget*>{lblID, optID[0], optID[1]})
            w->hide();
    }
    SaveButton();
}

void frmButtons::DeleteField_Choose(int k)
{
    QVector<ButtonPair>& pairs = drafts[CurrentButton].pairs;
    if (k < 0 || k >= pairs.size())
        return;
    hideValueEditors();
    AddingField = EditingField = false;
    pairs.remove(k);
    showPairs();
    SaveButton();
}

// The number box takes digits, ".", "-", Backspace and Enter; Enter ends the
// entry as leaving the box does, without the warning. Enter in the menu box
// is the box's own too.
bool frmButtons::eventFilter(QObject* watched, QEvent* event)
{
    if ((watched == MenuBox || watched == MenuBox->lineEdit()) && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            MenuBox_Enter();
            return true;
        }
    }
    if (watched == NumberBox && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            closeValueBox(NumberBox);
            return true;
        }
        const QString t = key->text();
        const bool allowed = t.isEmpty() || key->key() == Qt::Key_Backspace
            || (t.size() == 1 && (t[0].isDigit() || t[0] == u'.' || t[0] == u'-'));
        if (!allowed)
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

// The value boxes are left as the focus of the editor's window moves, also
// while the window is not the active one: after a message on a display
// without a window manager nothing makes it active again, and the
// application's focus stays where it is, though Tab and clicks still move
// the window's.
void frmButtons::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (focusWatch)
        return;
    windowFocus = focusWidget();
    focusWatch = connect(windowHandle(), &QWindow::focusObjectChanged, this, [this] {
        QWidget* now = focusWidget();
        if (QWidget* was = std::exchange(windowFocus, now); was != now)
            focusMoved(was, now);
    });
}

// The focus went from one control of the editor to another: a value box it
// came from is left. The box's own list and a message shown meanwhile are
// other windows, and leave nothing.
void frmButtons::focusMoved(QWidget* from, QWidget* to)
{
    if (!from || !to || to->window() != this)
        return;
    // A box that the editor hid is not left by the user.
    const auto leaves = [&](QWidget* box) {
        return box->isVisible() && (from == box || box->isAncestorOf(from)) && to != box && !box->isAncestorOf(to);
    };
    if (leaves(MenuBox))
        MenuBox_LostFocus();
    else if (leaves(TextBox))
        TextBox_LostFocus();
    else if (leaves(NumberBox))
        NumberBox_LostFocus();
}
