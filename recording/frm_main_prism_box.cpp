// The prism box changes the shown record's prism and corrects its Z for the
// new pole height; the points-table box switches to another points table.
#include "frm_main.h"

#include "current_record.h"
#include "edition.h"
#include "helpers.h"
#include "points_table.h"
#include "prism_box.h"
#include "reporting.h"
#include "screen_text.h"
#include "typed_key.h"

#include <QComboBox>
#include <QLineEdit>

using namespace Ostrel;

namespace {

// The pole height of the prism at list position pos; none without one.
std::optional<double> heightAt(const QComboBox& prisms, int pos)
{
    if (pos < 0 || pos >= prisms.count())
        return std::nullopt;
    const int k = prisms.itemData(pos).toInt();
    if (k < 1 || k > MaxPrisms)
        return std::nullopt;
    return PoleHeights[k];
}

} // namespace

void frmMain::txtPrism_GotFocus()
{
    LastPoleHeight = LeadingNumber(txtPoleHT->text());
    LastPrismIndex = txtPrism->currentIndex();
    picksWaitForEnter = false;
}

// A prism picked with the mouse is taken at once; one stepped to with the
// keys shows its height and waits for Enter.
void frmMain::txtPrism_Click()
{
    if (editingLocked()) {
        txtPrism_LostFocus();
        return;
    }
    if (const std::optional<double> h = heightAt(*txtPrism, txtPrism->currentIndex()))
        txtPoleHT->setText(Fixed(*h, 3));
    if (!picksQuiet())
        txtPrism_Enter();
}

// A prism is only chosen from the list.
bool frmMain::txtPrism_KeyPress(const QKeyEvent& key)
{
    switch (TypedChar(key)) {
    case 0: return false;
    case 27: Picture1->setFocus(); break;
    case 13: txtPrism_Enter(); break;
    default: break;
    }
    return true;
}

// The record takes the chosen prism's height as PRISM and its Z follows the
// change of height, both in one write; a failure puts the boxes back.
void frmMain::txtPrism_Enter()
{
    if (!PointsTableOpen())
        return;
    picksWaitForEnter = false;
    const int pos = txtPrism->currentIndex();
    const std::optional<double> h = heightAt(*txtPrism, pos);
    if (!h)
        return;
    if (editingLocked()) {
        txtPrism_LostFocus();
        return;
    }
    // Z goes from the height the record was stored with: the box may show
    // the chosen prism's height as edited since.
    const QVariant prism = RecordValue(QStringLiteral("PRISM"));
    const double stored = HasValue(prism) ? prism.toDouble() : 0;
    if (HasCurrentRecord() && !SameHeight(*h, stored)) {
        const QString zBefore = txtXYZ[2]->currentText();
        const QVariant z = RecordValue(QStringLiteral("Z"));
        const QString newZ = HasValue(z) ? Fixed(stored + z.toDouble() - *h, 3) : QString();
        // The earlier edition asks first; No takes the previous prism back.
        if (Rules().askBeforePrismChange && HasValue(z)
            && MsgBox(QStringLiteral("Update Z value from ") + zBefore + QStringLiteral(" to ") + newZ + u'?',
                      Buttons::YesNo)
                != Answer::Yes) {
            txtPrism_LostFocus();
            return;
        }
        ColumnValues values{{QStringLiteral("PRISM"), *h}};
        txtPoleHT->setText(Fixed(*h, 3));
        if (HasValue(z)) {
            txtXYZ[2]->setEditText(newZ);
            values.append({QStringLiteral("Z"), txtXYZ[2]->currentText()});
        }
        if (!updatePoints(values, 1, 0)) {
            txtXYZ[2]->setEditText(zBefore);
            txtPrism_LostFocus();
            return;
        }
    }
    txtPoleHT->setText(ValueText(*h));
    LastPoleHeight = *h;
    LastPrismIndex = pos;
}

// A prism chosen but not confirmed is undone.
void frmMain::txtPrism_LostFocus()
{
    txtPoleHT->setText(ValueText(LastPoleHeight));
    if (txtPrism->count() > 0)
        SelectPrism(*txtPrism, LastPrismIndex);
}

void frmMain::txtPT_DropDown()
{
    if (SiteDBFile.isEmpty())
        return;
    const QString shown = txtPT->currentText();
    txtPT->clear();
    OstrelWindows::ListPointsTables();
    for (int t = 1; t <= TableCount; ++t)
        txtPT->addItem(TableNames[t]);
    txtPT->setCurrentIndex(-1);
    txtPT->setEditText(shown);
}

void frmMain::txtPT_Click()
{
    const QString table = txtPT->currentText();
    if (editingLocked()) {
        txtPT->setEditText(PointsTable);
        return;
    }
    if (!table.isEmpty()) {
        PointsTable = table;
        // A table that cannot be read now leaves the open one open.
        ReportingFailures(QStringLiteral("The points table %1 could not be opened").arg(table),
                          [] { OstrelWindows::OpenPointsTable(); });
    }
    Picture1->setFocus();
}

void frmMain::txtPT_LostFocus()
{
    if (!PointsTable.isEmpty() && !warning(Warning::Points)) {
        txtPT->setEditText(PointsTable);
        RecordBoxesEnabled = true;
    } else {
        warning(Warning::Points) = true;
    }
    StateChanged();
}
