// The X, Y and Z boxes: a coordinate of the shown record typed anew or moved
// by an offset. Only the shown record changes, without a change message.
#include "frm_main.h"

#include "current_record.h"
#include "db/database.h"
#include "edition.h"
#include "frm_offset.h"
#include "helpers.h"
#include "screen_text.h"
#include "typed_key.h"

#include <QComboBox>
#include <QLineEdit>

using namespace Ostrel;

namespace {

const char* const Axes[3] = {"X", "Y", "Z"};
const char* const OffsetChoices[3][2] = {
    {"Offset East", "Offset West"}, {"Offset North", "Offset South"}, {"Offset Up", "Offset Down"}};

void fillOffsetList(QComboBox& box, int k)
{
    box.clear();
    box.addItems({QLatin1String(OffsetChoices[k][0]), QLatin1String(OffsetChoices[k][1])});
    box.setCurrentIndex(-1);
}

} // namespace

void frmMain::fillOffsetChoices()
{
    for (int k = 0; k < 3; ++k) {
        fillOffsetList(*txtXYZ[k], k);
        txtXYZ[k]->setEditText(QString());
    }
}

void frmMain::showOriginalXYZ(int k)
{
    txtXYZ[k]->setEditText(Fixed(OriginalXYZ, 3));
}

void frmMain::txtXYZ_DropDown(int k)
{
    if (!TableWithRecords())
        return;
    OriginalXYZ = LeadingNumber(txtXYZ[k]->currentText());
    fillOffsetList(*txtXYZ[k], k);
    showOriginalXYZ(k);
}

void frmMain::txtXYZ_GotFocus(int k)
{
    OriginalXYZ = LeadingNumber(txtXYZ[k]->currentText());
    picksWaitForEnter = false;
}

// An offset direction chosen: the offset dialog computes the new coordinate.
void frmMain::txtXYZ_Click(int k)
{
    const QString choice = txtXYZ[k]->currentText();
    if (!PointsTableOpen()) {
        MsgBox(QStringLiteral("Open point table first"));
        showOriginalXYZ(k);
        return;
    }
    if (choice.left(6).toLower() != QLatin1String("offset"))
        return;
    showOriginalXYZ(k);
    if (editingLocked() || !HasCurrentRecord())
        return;
    frmOffSet offset(*this, this);
    offset.setWindowTitle(choice);
    offset.Varname = QLatin1String(Axes[k]);
    CancelFlag = false;
    {
        SuspendingEvents suspended;
        runModal(offset);
    }
    if (!CancelFlag && OffsetValue != OriginalXYZ) {
        SuppressChangeMessage = true;
        txtXYZ[k]->setEditText(Fixed(OffsetValue, 3));
        if (UpdatePointsTable(QString::fromLatin1(Axes[k]).toLower(), txtXYZ[k]->currentText(), 1, 0))
            OriginalXYZ = LeadingNumber(txtXYZ[k]->currentText());
    }
    showOriginalXYZ(k);
    Picture1->setFocus();
    ShowValues();
}

// A coordinate is typed as a number: a text that is none is refused and the
// record keeps its value.
bool frmMain::txtXYZ_KeyPress(int k, const QKeyEvent& key)
{
    const int c = TypedChar(key);
    switch (c) {
    case 0: return false;
    case 27:
        txtXYZ[k]->setEditText(SignificantText(OriginalXYZ, 7));
        Picture1->setFocus();
        return true;
    case 13: break;
    default: return c != 8 && typedKeyUsed(txtXYZ[k], key);
    }
    if (!PointsTableOpen()) {
        MsgBox(QStringLiteral("Open point table first"));
        showOriginalXYZ(k);
        return true;
    }
    txtXYZ_Commit(k);
    return true;
}

// The typed coordinate stored in the shown record; false when it is no
// number (told) or could not be stored.
bool frmMain::txtXYZ_Commit(int k)
{
    const std::optional<double> v = NumberIn(txtXYZ[k]->currentText());
    if (!v) {
        MsgBox(QStringLiteral("This field requires numeric input only"));
        txtXYZ[k]->lineEdit()->selectAll();
        return false;
    }
    if (*v == OriginalXYZ || editingLocked())
        return true;
    SuppressChangeMessage = true;
    // Not stored: the box shows the record's coordinate beside the refusal.
    if (!UpdatePointsTable(QString::fromLatin1(Axes[k]).toLower(), txtXYZ[k]->currentText(), 1, 0)) {
        showOriginalXYZ(k);
        return false;
    }
    OriginalXYZ = *v;
    showOriginalXYZ(k);
    return true;
}

// A value typed but not committed disappears; the earlier edition asks
// whether to store it first.
void frmMain::txtXYZ_LostFocus(int k)
{
    if (TableWithRecords()) {
        const QString text = txtXYZ[k]->currentText();
        const bool changed = NumberIn(text) != std::optional<double>(OriginalXYZ);
        if (!(Rules().askOnLeavingCoordinate && changed
              && MsgBox(QStringLiteral("Update value to '") + text + u'\'', Buttons::YesNo) == Answer::Yes
              && txtXYZ_Commit(k)))
            showOriginalXYZ(k);
    }
    picksWaitForEnter = false;
}
