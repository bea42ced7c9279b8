// Changes of the boxes' texts that the user makes, typed or not: a paste, a
// drop, a cut, the box's own undo. Each is held to the rules the box applies
// to typed keys and, like the first key typed, makes the box edited, so that
// leaving it or Enter asks and stores as for a typed value. A refusal is told
// once the change has been taken, and the focus comes back to the box.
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
    QLineEdit* edit = BoxLine(box);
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
    case BoxChange::Told::NotNumber:
        tellAfterChange(box, QStringLiteral("This field requires numeric input only"));
        break;
    case BoxChange::Told::TooLong: tellAfterChange(box, lengthRefusal(fieldOfBox(box))); break;
    }
}

// A message box opened from a box's change signal would run its event loop
// in the middle of the box's own edit (a key, a paste, a drop: the program a
// text was dragged from would wait until the message was closed). So the
// message waits until the change has been taken; then the box the change was
// made in has the focus again, still edited, so that leaving it asks as for
// a typed value.
void frmMain::tellAfterChange(QWidget* box, const QString& message, bool selectAll)
{
    QMetaObject::invokeMethod(
        box,
        [this, box, message, selectAll] {
            QWidget* focus = box->window()->focusWidget();
            const bool madeHere = focus == box || box->isAncestorOf(focus);
            MsgBox(message);
            if (selectAll)
                BoxLine(box)->selectAll();
            if (madeHere)
                focusBack(box);
        },
        Qt::QueuedConnection);
}

// The focus back in a box after its message. The message box took the
// window's activation, and on a display without a window manager nothing
// gives it back when the message closes: no box of the screen would get the
// keys, and leaving one would go unnoticed.
void frmMain::focusBack(QWidget* box)
{
    box->setFocus();
    box->activateWindow();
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
