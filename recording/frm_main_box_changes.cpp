// Changes of the boxes' texts that the user makes, typed or not: a paste, a
// drop, a cut, the box's own undo. Each is held to the rules the box applies
// to typed keys and, like the first key typed, makes the box edited, so that
// leaving it or Enter asks and stores as for a typed value.
#include "frm_main.h"

#include "box_changes.h"
#include "current_record.h"
#include "reporting.h"
#include "state.h"

#include <QComboBox>
#include <QLineEdit>

using namespace Ostrel;

namespace {

// The box's text before each change, for the handler of a user's change: a
// line edit tells a user's change (textEdited) before it tells any change
// (textChanged), so what is kept here is still the text the change replaced.
class TextBefore : public QObject {
public:
    explicit TextBefore(QLineEdit* edit) : QObject(edit), text(edit->text())
    {
        connect(edit, &QLineEdit::textChanged, this, [this, edit] { text = edit->text(); });
    }
    QString text;
};

} // namespace

void frmMain::followChanges(QWidget* box)
{
    auto* combo = qobject_cast<QComboBox*>(box);
    QLineEdit* edit = combo ? combo->lineEdit() : qobject_cast<QLineEdit*>(box);
    const auto* before = new TextBefore(edit);
    connect(edit, &QLineEdit::textEdited, this, [this, box, edit, before] {
        const QString was = before->text;
        ReportingFailures(CommandNotCompleted, [&] { boxChanged(box, *edit, was); });
    });
}

void frmMain::boxChanged(QWidget* box, QLineEdit& edit, const QString& before)
{
    const BoxChange change = TakeChange(before, edit.text(), typingRules(box));
    if (change.text != edit.text()) {
        edit.setText(change.text);
        edit.setCursorPosition(change.cursor);
    }
    if (change.text != before)
        markEdited(box, before);
    switch (change.told) {
    case BoxChange::Told::Nothing: break;
    case BoxChange::Told::NotNumber: MsgBox(QStringLiteral("This field requires numeric input only")); break;
    case BoxChange::Told::TooLong: MsgBox(lengthRefusal(fieldOfBox(box))); break;
    }
}

// The rules of the box's key handler.
TypingRules frmMain::typingRules(const QWidget* box) const
{
    using Chars = TypingRules::Chars;
    if (const int i = fieldOfBox(box)) {
        // Without records a text or number box takes every key as typed.
        if (!MenuBox[i] && !TableWithRecords())
            return {};
        if (NumberBox[i])
            return {Chars::Number};
        return {Chars::Any, UpperCaseEntries, FieldLength[i]};
    }
    if (box == txtID)
        return {Chars::Any, UpperCaseEntries};
    if (box == txtSuffix)
        return {Chars::Digits};
    for (const QComboBox* xyz : txtXYZ)
        if (box == xyz)
            return {Chars::Number};
    return {};
}

// As at the first key typed into the box since it got the focus.
void frmMain::markEdited(const QWidget* box, const QString& before)
{
    if (const int i = fieldOfBox(box)) {
        if (!BoxEdited[i]) {
            BoxOldValue[i] = before;
            BoxEdited[i] = true;
        }
    } else if (box == txtID) {
        picksWaitForEnter = false;
        if (!IDEdited) {
            LastID = before;
            IDEdited = true;
        }
    }
}
