// The optional field boxes: a value typed or picked is committed to every
// shot of the shown object; a new menu term joins the field's menu in the
// CFG file; leaving a changed box asks before committing.
#include "frm_main.h"

#include "current_record.h"
#include "db/database.h"
#include "edition.h"
#include "helpers.h"
#include "ini_section.h"
#include "screen_text.h"
#include "typed_key.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

using namespace Ostrel;

namespace {

// A text of blanks alone is no value.
QString valueOf(const QString& text)
{
    return text.trimmed().isEmpty() ? QString() : text;
}

// No Update Alert stores a changed value and adds a new menu term without
// asking; in the earlier edition it only silences the change messages.
bool questionsSilenced()
{
    return NoUpdateAlert && Rules().noUpdateAlertSilencesQuestions;
}

bool isDateOrTimeField(int i)
{
    const QString name = FieldName[i].toUpper();
    return name == QLatin1String("DATE") || name == QLatin1String("TIME");
}

} // namespace

// A record just shown is what the box in focus starts its edit from: what
// was typed for the record shown before is neither asked about nor kept.
void frmMain::editsStartAgain()
{
    BoxEdited.fill(false);
    IDEdited = false;
    LastPrismIndex = txtPrism->currentIndex();
    QWidget* focus = screenFocus();
    if (const int i = fieldOfBox(focus))
        BoxOldValue[i] = BoxText(focus);
    for (int k = 0; k < 3; ++k)
        if (focus == txtXYZ[k])
            OriginalXYZ = LeadingNumber(txtXYZ[k]->currentText());
}

int frmMain::fieldOfBox(const QObject* box) const
{
    if (!box)
        return 0;
    for (int i = 1; i <= std::min(FieldCount, MaxFields); ++i)
        if (box == TextBox[i] || box == NumberBox[i] || box == MenuBox[i])
            return i;
    return 0;
}

void frmMain::fieldEntered(int i)
{
    QWidget* box = FieldBox(i);
    // Back after a refused value, the edit goes on from the same old value.
    if (!BoxEdited[i])
        BoxOldValue[i] = BoxText(box);
    // An empty box waits empty, the caret where the first key goes. Blanks
    // put in to show the caret would be taken for the value by every edit
    // that does not replace them all (Backspace after an arrow key, an undo).
    const QString text = BoxText(box);
    const bool empty = MenuBox[i] ? text.trimmed().isEmpty() : text.isEmpty();
    if (empty)
        SetBoxText(box, QString());   // a menu box's list stands on no item
    BoxLine(box)->selectAll();
}

// A click into an empty text or number box puts the caret at its start.
void frmMain::fieldClicked(int i)
{
    if (QLineEdit* edit = TextBox[i] ? TextBox[i] : NumberBox[i]; edit && edit->text().trimmed().isEmpty())
        edit->clear();
}

bool frmMain::fieldKeyPress(int i, const QKeyEvent& key)
{
    const int c = TypedChar(key);
    // Without records a text or number box takes every key as typed.
    if (c == 0 || (!MenuBox[i] && !TableWithRecords()))
        return false;
    QWidget* box = FieldBox(i);
    if (!BoxEdited[i]) {
        BoxOldValue[i] = BoxText(box);
        BoxEdited[i] = true;
    }
    switch (c) {
    case 13: return fieldEnter(i);
    case 27: return fieldEsc(i);
    case 8: return false;
    default: break;
    }
    return typedKeyUsed(box, key);
}

// A changed value is committed and the box keeps the focus; Enter on an
// unchanged value goes on to the record bar.
bool frmMain::fieldEnter(int i)
{
    if (typedValue(i) == valueOf(BoxOldValue[i]))
        Picture1->setFocus();
    else
        commitTyped(i);
    return true;
}

// The box's value as it is stored: no blanks alone, a menu term upper-cased
// when all entries are.
QString frmMain::typedValue(int i) const
{
    const QString value = valueOf(BoxText(FieldBox(i)));
    return MenuBox[i] && UpperCaseEntries ? value.toUpper() : value;
}

// False when the value was refused or could not be stored.
bool frmMain::commitTyped(int i)
{
    const QString value = typedValue(i);
    if (!TableWithRecords() || fieldRefuses(i, value))
        return false;
    if (MenuBox[i] && !value.isEmpty() && MenuBox[i]->findText(value, Qt::MatchFixedString) < 0
        && !addMenuTerm(i, value))
        return false;
    return commitField(i, value);
}

bool frmMain::fieldEsc(int i)
{
    SetBoxText(FieldBox(i), BoxOldValue[i]);
    BoxEdited[i] = false;
    Picture1->setFocus();
    return true;
}

// A value the field cannot hold is refused with a message, its text
// selected: what no field stores (FieldValueRefusal), and in a DATE or TIME
// text box what is no date or time.
bool frmMain::fieldRefuses(int i, const QString& text)
{
    QString message = FieldValueRefusal(i, text).value_or(QString());
    if (message.isEmpty() && TextBox[i] && isDateOrTimeField(i) && !IsDateOrTime(text))
        message = QStringLiteral("Invalid date.  Re-enter");
    if (message.isEmpty())
        return false;
    MsgBox(message);
    if (QLineEdit* edit = BoxLine(FieldBox(i)))
        edit->selectAll();
    return true;
}

QString frmMain::lengthRefusal(int i)
{
    return QStringLiteral("Length of ") + FieldName[i] + QStringLiteral(" set to maximum of ")
        + QString::number(FieldLength[i]);
}

// The term is added to the field's menu, in the box's list and the CFG
// file, after asking unless No Update Alert is on. A comma would split it
// into two terms when the menu is read again, and the file keeps no blanks
// at the ends of the menu.
bool frmMain::addMenuTerm(int i, const QString& term)
{
    if (term.contains(u',')) {
        MsgBox(QStringLiteral("A term of ") + FieldName[i]
               + QStringLiteral(" cannot contain a comma: the CFG file separates the terms with commas."));
        return false;
    }
    if (term != term.trimmed()) {
        MsgBox(QStringLiteral("A term of ") + FieldName[i]
               + QStringLiteral(" cannot begin or end with a blank: the CFG file would not keep them."));
        return false;
    }
    if (!questionsSilenced()
        && MsgBox(QStringLiteral("Add ") + term + QStringLiteral(" to list of terms for ") + FieldName[i] + u'?',
                  Buttons::YesNo)
            != Answer::Yes)
        return false;
    const QString menu = FieldMenu[i].isEmpty() ? term : FieldMenu[i] + u',' + term;
    WriteIniSection(CFGFile, QString(FieldName[i]), {{QStringLiteral("Menu"), menu}});
    FieldMenu[i] = menu;
    MenuBox[i]->addItem(term);
    return true;
}

bool frmMain::commitField(int i, const QString& value)
{
    QWidget* box = FieldBox(i);
    if (editingLocked()) {
        SetBoxText(box, BoxOldValue[i]);
        return false;
    }
    // A value not stored is not shown as if it were: the box shows what the
    // record holds beside the refusal.
    if (!UpdatePointsTable(FieldName[i], value, 1, 1)) {
        BoxOldValue[i] = valueOf(BoxOldValue[i]);
        BoxEdited[i] = false;
        SetBoxText(box, BoxOldValue[i]);
        return false;
    }
    SetBoxText(box, value);
    BoxOldValue[i] = value;
    CheckFields();
    return true;
}

void frmMain::menuPicked(int i)
{
    if (!TableWithRecords())
        return;
    QString value = valueOf(MenuBox[i]->currentText());
    if (UpperCaseEntries)
        value = value.toUpper();
    // A unit field picked also becomes the unit's default, in the same write.
    if (editingLocked() || fieldRefuses(i, value) || !updatePoints({{FieldName[i], value}}, 1, 1, true)) {
        MenuBox[i]->setEditText(BoxOldValue[i]);
        return;
    }
    MenuBox[i]->setEditText(value);
    BoxOldValue[i] = value;
    BoxEdited[i] = false;
    CheckFields();
}

void frmMain::menuDropDown(int i)
{
    if (PointsTable.isEmpty() || warning(Warning::Points)) {
        MsgBox(QStringLiteral("Open point table first"));
        MenuBox[i]->setEditText(QString());
    }
}

// Typing "-", "." or "-." starts a number; anything else that is no number
// is told at once.
void frmMain::numberChanged(int i)
{
    const QString text = NumberBox[i]->text().trimmed();
    if (text.isEmpty() || NumberIn(text) || text == QLatin1String("-") || text == QLatin1String(".")
        || text == QLatin1String("-."))
        return;
    tellAfterChange(NumberBox[i], QStringLiteral("This field requires numeric input only"), true);
}

// A changed value is committed after asking, or the old value comes back;
// one that cannot be stored keeps the focus in its box (given back, its text
// selected, once the focus has arrived where it was going).
void frmMain::fieldLeft(int i)
{
    QWidget* box = FieldBox(i);
    QString text = BoxText(box);
    if (!text.isEmpty() && valueOf(text).isEmpty()) {
        text.clear();
        SetBoxText(box, text);
    }
    if (!BoxEdited[i])
        BoxOldValue[i] = text;
    if (text == valueOf(BoxOldValue[i]) || !TableWithRecords()) {
        BoxEdited[i] = false;
        return;
    }
    if (fieldRefuses(i, typedValue(i))) {
        QTimer::singleShot(0, box, [this, box] {
            focusBack(box);
            BoxLine(box)->selectAll();
        });
        return;
    }
    const bool update = questionsSilenced()
        || MsgBox(QStringLiteral("Update value of ") + VarLabel[i]->text() + QStringLiteral(" to '") + text + u'\'',
                  Buttons::YesNo)
            == Answer::Yes;
    if (!update || !commitTyped(i))
        SetBoxText(box, BoxOldValue[i]);
    BoxEdited[i] = false;
}
