// The screen's key preview: every key typed anywhere on the recording screen
// passes Form_KeyDown first, then the handler of the box it is typed in.
#include "frm_main.h"

#include "current_record.h"
#include "db/database.h"
#include "drop_down_box.h"
#include "edition.h"
#include "exchange.h"
#include "frm_select_prism.h"
#include "reporting.h"
#include "typed_key.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

using namespace Ostrel;

namespace {

// A handler run from a signal tells its failures: escaping into the event
// loop they would end the program.
template <typename Handler>
auto told(Handler handler)
{
    return [handler] { ReportingFailures(CommandNotCompleted, handler); };
}

// A pick from a list while a shot runs (which no click or key can make)
// changes nothing.
template <typename Handler>
auto unlessShot(const frmMain* screen, Handler handler)
{
    return told([screen, handler] {
        if (!screen->shotRunning())
            handler();
    });
}

template <typename Handler>
void onDropDown(QComboBox* box, QObject* context, Handler handler)
{
    QObject::connect(static_cast<DropDownBox*>(box), &DropDownBox::droppingDown, context, told(handler));
}

template <typename Handler>
void onPick(QComboBox* box, frmMain* screen, Handler handler)
{
    QObject::connect(box, &QComboBox::activated, screen, unlessShot(screen, handler));
}

} // namespace

void frmMain::previewKeys()
{
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
}

void frmMain::connectBoxes()
{
    // A choice made in the opened list is the user's, whatever keys were
    // typed before; only the keys that step through a closed list wait for Enter.
    auto opened = [this] { picksWaitForEnter = false; };
    onDropDown(txtID, this, [this, opened] {
        opened();
        txtID_DropDown();
    });
    onPick(txtID, this, [this] { txtID_Change(); });
    onDropDown(txtPrism, this, opened);
    onPick(txtPrism, this, [this] { txtPrism_Click(); });
    onDropDown(txtPT, this, [this] { txtPT_DropDown(); });
    onPick(txtPT, this, [this] { txtPT_Click(); });
    onDropDown(txtUnit, this, [this, opened] {
        opened();
        txtUnit_DropDown();
    });
    onPick(txtUnit, this, [this] { txtUnit_Click(); });
    for (int k = 0; k < 3; ++k) {
        onDropDown(txtXYZ[k], this, [this, k] { txtXYZ_DropDown(k); });
        onPick(txtXYZ[k], this, [this, k] { txtXYZ_Click(k); });
    }
    connect(Command2, &QPushButton::clicked, this, told([this] { Command2_Click(); }));
    for (QWidget* box : std::initializer_list<QWidget*>{txtUnit, txtID, txtSuffix, txtXYZ[0], txtXYZ[1], txtXYZ[2]})
        followChanges(box);
}

void frmMain::connectFieldBox(int i)
{
    if (QWidget* box = FieldBox(i))
        followChanges(box);
    if (NumberBox[i])
        connect(NumberBox[i], &QLineEdit::textChanged, this, told([this, i] { numberChanged(i); }));
    if (MenuBox[i]) {
        onDropDown(MenuBox[i], this, [this, i] { menuDropDown(i); });
        onPick(MenuBox[i], this, [this, i] { menuPicked(i); });
    }
}

// A key reaches the widgets that hold the one in focus as well; it is
// previewed once, where it is typed.
bool frmMain::eventFilter(QObject* watched, QEvent* event)
{
    auto* w = qobject_cast<QWidget*>(watched);
    if (!w)
        return QWidget::eventFilter(watched, event);
    if (shotsRunning > 0)
        return refusedDuringShot(w, *event);
    switch (event->type()) {
    case QEvent::KeyPress:
        if (TypedIn(w)) {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (Form_KeyDown(key->key(), key->modifiers()))
                return true;
            bool used = true;
            ReportingFailures(CommandNotCompleted, [&] { used = boxKeyPress(w, *key); });
            if (used)
                return true;
        }
        break;
    case QEvent::FocusIn:
    case QEvent::FocusOut: focusMoved(); break;
    case QEvent::MouseButtonRelease: ReportingFailures(CommandNotCompleted, [&] { boxClicked(w); }); break;
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
        // A text is dropped only into the box being edited, as a typed one
        // goes only into the box in focus.
        if (!HasWindowFocus(w))
            return true;
        break;
    default: break;
    }
    return QWidget::eventFilter(watched, event);
}

// From the moment a shot begins until it is stored or given up nothing the
// user does on the screen reaches it: clicks, the wheel, keys and drops are
// refused (Esc cancels the measurement), and a box entered or left meanwhile
// runs none of its handlers; the shot's end takes the focus back to the
// record bar while it still holds.
bool frmMain::refusedDuringShot(QWidget* w, const QEvent& event)
{
    switch (event.type()) {
    case QEvent::KeyPress:
        if (TypedIn(w) && static_cast<const QKeyEvent&>(event).key() == Qt::Key_Escape
            && OstrelWindows::InstrumentBusy() && StatusPanelVisible[7])
            CancelFlag = true;
        return true;
    case QEvent::KeyRelease:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop: return true;
    default: return false;
    }
}

// A command that fails is told here: escaping into the event loop it would
// end the program. Its key is used up.
bool frmMain::Form_KeyDown(int keyCode, Qt::KeyboardModifiers shift)
{
    bool used = true;
    ReportingFailures(CommandNotCompleted, [&] { used = previewKey(keyCode, shift); });
    return used;
}

bool frmMain::previewKey(int keyCode, Qt::KeyboardModifiers shift)
{
    // While the instrument is being talked to no key may start or change
    // anything (another shot would take this one's reply); Esc ends the wait.
    if (OstrelWindows::InstrumentBusy()) {
        if (keyCode != Qt::Key_Escape)
            return true;
        if (StatusPanelVisible[7])
            CancelFlag = true;
        return false;
    }
    // A shot that asks its questions takes no keys from the other windows.
    if (shotsRunning > 0)
        return true;
    if (!tableWithRecordsFor(keyCode))
        return showEmptiedTable(keyCode);
    // The list picks of the ID and prism boxes that keys make act only at
    // Enter; a pick with the mouse acts at once.
    picksWaitForEnter = true;
    if (Rules().recordBarKeys)
        return recordBarKey(keyCode, shift);
    switch (keyCode) {
    case Qt::Key_Escape:
        // The box in focus takes its old value back before it is left.
        if (QWidget* box = KeyWidget(this); box && box != Picture1)
            boxKeyPress(box, QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b")));
        Picture1->setFocus();
        return true;
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
        return moveRecord(keyCode);
    case Qt::Key_Delete:
        DeleteRecord();
        return true;
    default: break;
    }
    if (keyCode == Qt::Key_Plus && shift.testFlag(Qt::KeypadModifier)) {
        cmdPlusShot_Click();
        markUnit(false, false);
        ShowValues();
        Picture1->setFocus();
        return true;
    }
    if ((shift & ~Qt::KeypadModifier) != Qt::ControlModifier || keyCode == Qt::Key_Control || keyCode > 0x7f)
        return false;
    const QString letter(QChar(static_cast<char16_t>(keyCode)));
    for (int n = 1; n <= MaxButtons; ++n)
        if (ButtonVisible[n] && ButtonKey[n] == letter) {
            Button_Click(n);
            return true;
        }
    return false;
}

// The earlier edition's record moves are keys of the record bar: the arrow
// keys move one record, Page Up and Page Down ten, Home and End to the ends;
// Delete deletes, the keypad's + takes a further shot. A navigation key in an
// angle box goes to the record bar. Esc is the box's own.
bool frmMain::recordBarKey(int keyCode, Qt::KeyboardModifiers shift)
{
    static const int navigation[] = {Qt::Key_Up,   Qt::Key_Down, Qt::Key_Left, Qt::Key_Right, Qt::Key_PageUp,
                                     Qt::Key_PageDown, Qt::Key_Home, Qt::Key_End, Qt::Key_Delete};
    QWidget* focus = KeyWidget(this);
    if (focus == txtHangle || focus == txtVangle || focus == txtSlopeD) {
        if (std::find(std::begin(navigation), std::end(navigation), keyCode) == std::end(navigation))
            return false;
        Picture1->setFocus();
        return true;
    }
    if (focus != Picture1)
        return false;
    if (keyCode == Qt::Key_Delete) {
        DeleteRecord();
        return true;
    }
    if (keyCode == Qt::Key_Plus && shift.testFlag(Qt::KeypadModifier)) {
        cmdPlusShot_Click();
        ShowValues();
        return true;
    }
    if (!recordMoveKey(keyCode))
        return false;
    moveByKey(keyCode, keyCode == Qt::Key_Up || keyCode == Qt::Key_Down ? 1 : 10);
    showMovedRecord();
    return true;
}

// The table has records to move over. A key that moves between records
// asks the file, where another program may have added records to a table
// shown empty, or deleted every record shown; any other key asks the table
// as the screen last read it.
bool frmMain::tableWithRecordsFor(int keyCode) const
{
    if (!recordMoveKey(keyCode))
        return TableWithRecords();
    PointsReading reading;
    return TableWithRecords();
}

// The records shown are all gone (another program deleted them): a key
// that moves between records shows the table as it now is, once the box in
// focus is left. Any other key is left to the boxes, as without records.
bool frmMain::showEmptiedTable(int keyCode)
{
    if (!showsRecord || !PointsTableOpen() || !recordMoveKey(keyCode))
        return false;
    if (leaveBoxes()) {
        ShowValues();
        Picture1->setFocus();
    }
    return true;
}

// A key that moves between records where it is typed: anywhere on the
// screen, or in the earlier edition on the record bar.
bool frmMain::recordMoveKey(int keyCode) const
{
    const bool onRecordBar = KeyWidget(this) == Picture1;
    switch (keyCode) {
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End: return !Rules().recordBarKeys || onRecordBar;
    case Qt::Key_Up:
    case Qt::Key_Down: return Rules().recordBarKeys && onRecordBar;
    default: return false;
    }
}

// Moves PointsRS by that many records, no further than its first or last;
// from before the first record or after the last (a table that was empty
// when it was read) to the first or the last.
void frmMain::moveBy(int records)
{
    const bool back = records < 0;
    for (int k = 0; k < std::abs(records); ++k) {
        if (!(back ? PointsRS->bof() : PointsRS->eof()))
            back ? PointsRS->movePrevious() : PointsRS->moveNext();
        if (PointsRS->bof() || PointsRS->eof()) {
            back ? PointsRS->moveFirst() : PointsRS->moveLast();
            return;
        }
    }
}

// PointsRS moves as the key says (by `steps` records for the arrows and
// Page Up and Page Down), over the records the file holds now; when another
// program left none, it stays for the table to be shown empty.
void frmMain::moveByKey(int keyCode, int steps)
{
    PointsReading reading;
    if (PointsRS->recordCount() == 0)
        return;
    switch (keyCode) {
    case Qt::Key_Up:
    case Qt::Key_PageUp: moveBy(-steps); break;
    case Qt::Key_Down:
    case Qt::Key_PageDown: moveBy(steps); break;
    case Qt::Key_Home: PointsRS->moveFirst(); break;
    default: PointsRS->moveLast(); break;
    }
}

// Page Up, Page Down, Home and End, also passed on by other windows. A box
// of this screen in focus is left first, so that a change typed into it is
// asked about for the record it was typed for; a box that keeps the focus
// (its text is refused) keeps the record too.
bool frmMain::moveRecord(int keyCode)
{
    if (!leaveBoxes())
        return true;
    moveByKey(keyCode, 1);
    showMovedRecord();
    Picture1->setFocus();
    return true;
}

// False when a box of this screen keeps the focus (its text is refused).
bool frmMain::leaveBoxes()
{
    if (!screenFocus())
        return true;
    Picture1->setFocus();
    return screenFocus() == Picture1;
}

void frmMain::showMovedRecord()
{
    markUnit(false, false);
    ShowValues();
}

bool frmMain::ShowRecord(int recNo)
{
    bool shown = false;
    ReportingFailures(QStringLiteral("The record could not be shown"), [&] {
        if (editingLocked() || !PointsTableOpen() || !PointsRS || !leaveBoxes())
            return;
        const std::optional<Dao::Bookmark> before =
            HasCurrentRecord() ? std::optional(PointsRS->bookmark()) : std::nullopt;
        PointsRS->seek({recNo});
        if (PointsRS->noMatch()) {
            if (before)
                PointsRS->setBookmark(*before);
            return;
        }
        showMovedRecord();
        shown = true;
    });
    return shown;
}

bool frmMain::boxKeyPress(QWidget* box, const QKeyEvent& key)
{
    if (const int i = fieldOfBox(box))
        return fieldKeyPress(i, key);
    if (box == txtID)
        return txtID_KeyPress(key);
    if (box == txtPrism)
        return txtPrism_KeyPress(key);
    if (box == txtSuffix)
        return txtSuffix_KeyPress(key);
    if (box == txtUnit)
        return txtUnit_KeyPress(key);
    for (int k = 0; k < 3; ++k)
        if (box == txtXYZ[k])
            return txtXYZ_KeyPress(k, key);
    if (box == txtPT) {
        // A table is only chosen from the list.
        if (TypedChar(key) == 27)
            Picture1->setFocus();
        return TypedChar(key) != 0;
    }
    return false;
}

void frmMain::boxEntered(QWidget* box)
{
    if (const int i = fieldOfBox(box))
        return fieldEntered(i);
    if (box == txtID)
        return txtID_GotFocus();
    if (box == txtPrism)
        return txtPrism_GotFocus();
    if (box == txtSuffix)
        return txtSuffix_GotFocus();
    for (int k = 0; k < 3; ++k)
        if (box == txtXYZ[k])
            return txtXYZ_GotFocus(k);
}

void frmMain::boxLeft(QWidget* box)
{
    if (const int i = fieldOfBox(box))
        return fieldLeft(i);
    if (box == txtID)
        return txtID_LostFocus();
    if (box == txtPrism)
        return txtPrism_LostFocus();
    if (box == txtPT)
        return txtPT_LostFocus();
    if (box == txtUnit)
        return txtUnit_LostFocus();
    if (box == txtSuffix)
        return txtSuffix_LostFocus();
    for (int k = 0; k < 3; ++k)
        if (box == txtXYZ[k])
            return txtXYZ_LostFocus(k);
}

void frmMain::boxClicked(QWidget* box)
{
    if (const int i = fieldOfBox(box))
        fieldClicked(i);
}

bool frmMain::editingLocked() const
{
    return shotsRunning > 0 || OstrelWindows::InstrumentBusy();
}

void frmMain::ChoosePointsTable()
{
    commands().mnuNewPointsTB_Click();
}

void frmMain::ShowPrismWindow()
{
    frmSelectPrism window(*txtPrism, this);
    runModal(window);
}
