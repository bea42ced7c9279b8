// The ID box renames the shown object: a first shot takes its continuation
// shots along, a continuation shot its whole series or the shots from it on,
// and the unit's last ID follows.
#include "frm_main.h"

#include "current_record.h"
#include "db/database.h"
#include "edition.h"
#include "helpers.h"
#include "point_edits.h"
#include "points_notice.h"
#include "reporting.h"
#include "screen_text.h"
#include "site_database.h"
#include "stored_shot.h"
#include "typed_key.h"
#include "unit_queries.h"

#include <QComboBox>
#include <QLineEdit>

using namespace Ostrel;

namespace {

int suffixOf(const QLineEdit* box)
{
    return static_cast<int>(LeadingNumber(box->text()));
}

} // namespace

void frmMain::txtID_GotFocus()
{
    LastUnit = txtUnit->currentText();
    LastID = txtID->currentText();
    LastSuffix = suffixOf(txtSuffix);
    IDEdited = false;
}

void frmMain::txtID_DropDown()
{
    const QString text = txtID->currentText();
    txtID->clear();
    txtID->setEditText(text);
    if (!SiteDB)
        return;
    const QString next = OstrelWindows::PadID(NextUnitNumber(txtUnit->currentText()));
    // Letters as wide as an ID can be, up to five.
    const QString letters = OstrelWindows::RandomLetters(IDLength > 0 ? std::min(IDLength, 5) : 5);
    if (text.trimmed().isEmpty() || LeadingNumber(txtSuffix->text()) > 0)
        txtID->addItems({next, letters});
    else if (LeadingNumber(text) == 0)
        txtID->addItem(next);
    else
        txtID->addItem(letters);
    txtID->setCurrentIndex(-1);
    txtID->setEditText(text);
}

bool frmMain::txtID_KeyPress(const QKeyEvent& key)
{
    switch (TypedChar(key)) {
    case 0: return false;
    case 27:
        txtID->setEditText(LastID);
        Picture1->setFocus();
        return true;
    case 13: txtID_Enter(); return true;
    default:
        picksWaitForEnter = false;
        if (!IDEdited) {
            LastID = txtID->currentText();
            IDEdited = true;
        }
        return typedKeyUsed(txtID, key);
    }
}

void frmMain::txtID_Enter()
{
    if (idRefused())
        return;
    txtID->setEditText(OstrelWindows::PadID(txtID->currentText()));
    picksWaitForEnter = false;
    txtID_Change();
}

// An ID the field cannot hold is refused before anything changes:
// right-justified it would lose its first characters.
bool frmMain::idRefused()
{
    const QString tooLong = IDTooLong(txtID->currentText());
    if (tooLong.isEmpty())
        return false;
    MsgBox(tooLong);
    txtID->setEditText(LastID);
    return true;
}

// The ID in the box becomes the shown record's; an unchanged ID changes nothing.
void frmMain::txtID_Change()
{
    if (!PointsTableOpen()) {
        MsgBox(QStringLiteral("Open point table first"));
        txtID->setEditText(LastID);
        return;
    }
    if (picksQuiet())
        return;
    const QString newID = txtID->currentText();
    if (editingLocked() || !HasCurrentRecord() || OstrelWindows::PadID(newID) == OstrelWindows::PadID(LastID)) {
        txtID->setEditText(LastID);
        Picture1->setFocus();
        return;
    }
    // What is asked is asked before the rename is stored, in one transaction.
    std::optional<RecordEdit> edit;
    const bool done = ReportingFailures(QStringLiteral("The ID was not changed"), [&] {
        RecordingStep s = step();
        edit = settle<RecordEdit>([&](const Replies& r) { return s.renameID(newID, r); });
        if (edit)
            StoreEdit(edit->store);
    });
    if (!done || !edit) {
        txtID->setEditText(LastID);
        return;
    }
    for (const QString& text : edit->toldAfter)
        MsgBox(text);
    AnnouncePointsChange();
    if (edit->addsUnitRow)
        listUnitAdded();
    txtID->setEditText(newID);
    ShowValues();
    Picture1->setFocus();
}

// Every key since the box got the focus counts: a list stepped through with
// the arrow keys is asked about too.
void frmMain::txtID_LostFocus()
{
    if (txtID->currentText() != LastID) {
        if (MsgBox(QStringLiteral("Update ID to '") + txtID->currentText() + QStringLiteral("'?"), Buttons::YesNo)
            == Answer::Yes) {
            txtID_Enter();
        } else {
            txtID->setEditText(LastID);
        }
    }
    IDEdited = false;
}
