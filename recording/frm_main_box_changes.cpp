// Changes of the boxes' texts that the user makes: a typed key, a paste, a
// drop, a cut, the box's own undo. Every one is held to the box's rules
// (box_changes.h): a typed key before it goes in, which refuses it without a
// word, any other change once the box has taken it. Each makes the box
// edited, as the first key typed does, so that leaving it or Enter asks and
// stores as for a typed value. A paste or drop cut or refused is told once
// the change has been taken, and the focus comes back to the box.
#include "frm_main.h"

#include "box_changes.h"
#include "current_record.h"
#include "reporting.h"
#include "state.h"
#include "typed_key.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

using namespace Ostrel;

void frmMain::followChanges(QWidget* box)
{
    QLineEdit* edit = BoxLine(box);
    FollowUserChanges(edit, this, [this, box, edit](const QString& before) {
        ReportingFailures(CommandNotCompleted, [&] { boxChanged(box, *edit, before); });
    });
}

void frmMain::boxChanged(QWidget* box, QLineEdit& edit, const QString& before)
{
    const BoxChange change = TakeChange(before, edit.text(), typingRules(box), edit.cursorPosition());
    ShowChange(edit, change);
    if (change.text != before)
        markEdited(box, before);
    switch (change.told) {
    case BoxChange::Told::Nothing: break;
    case BoxChange::Told::Refused:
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
            QWidget* focus = KeyWidget(box);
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

// A key typed into the box goes in as the box's rules take it.
bool frmMain::typedKeyUsed(QWidget* box, const QKeyEvent& key)
{
    return TypedKeyUsed(*BoxLine(box), key.text(), typingRules(box));
}

// The rules of a box, for every change of its text.
TypingRules frmMain::typingRules(const QWidget* box) const
{
    if (const int i = fieldOfBox(box)) {
        // Without records a text or number box takes every key as typed.
        if (!MenuBox[i] && !TableWithRecords())
            return {};
        if (NumberBox[i])
            return {NumberKeys};
        return {QString(), UpperCaseEntries, FieldLength[i]};
    }
    if (box == txtID)
        return {QString(), UpperCaseEntries};
    if (box == txtSuffix)
        return {DigitKeys};
    for (const QComboBox* xyz : txtXYZ)
        if (box == xyz)
            return {NumberKeys};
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
