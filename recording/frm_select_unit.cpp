/*
 * Offers a pick list and three ways to leave it. OK accepts with a listed unit, Define New rejects
 * with Cancelling false, and Cancel or Esc rejects with Cancelling true. The caller tells the two
 * rejections apart by Cancelling, and reads UnitSelected and DefaultUnit after an accept.
 */
#include "frm_select_unit.h"

#include "dialog_buttons.h"
#include "fit_texts.h"
#include "placement.h"
#include "prompter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

using namespace Ostrel;
using namespace OstrelWindows;

frmSelectUnit::frmSelectUnit(QWidget* parent) : QDialog(parent, NoControlBox)
{
    setWindowTitle(QStringLiteral("Select Unit"));
    setFixedSize(Px(5400), Px(2940));
    Label1 = new QLabel(QStringLiteral("Point is outside of defined Units with Limits.  Select Unit from list below "
                                       "(which are Units without Limits), or define new Unit."),
                        this);
    Label1->setWordWrap(true);
    PlaceTwips(Label1, 240, 120, 4920, 660);
    Label2 = new QLabel(QStringLiteral("Select Unit"), this);
    QFont bold = Label2->font();
    bold.setBold(true);
    Label2->setFont(bold);
    PlaceTwips(Label2, 240, 960, 1500, 255);
    txtUnit = new QComboBox(this);
    // Editable, so a name can be typed to find it. NoInsert keeps typed text from becoming a new
    // list item.
    txtUnit->setEditable(true);
    txtUnit->setInsertPolicy(QComboBox::NoInsert);
    PlaceTwips(txtUnit, 240, 1260, 2400, 315);
    chkdefault = new QCheckBox(QStringLiteral("Set as default"), this);
    PlaceTwips(chkdefault, 2880, 1275, 2040, 285);
    const auto buttons = DialogButtons(
        this, {QStringLiteral("OK"), QStringLiteral("Define New"), QStringLiteral("Cancel")}, 1980, 480, 1560, 1275);
    Command1 = buttons[0];
    Command2 = buttons[1];
    Command3 = buttons[2];
    connect(Command1, &QPushButton::clicked, this, &frmSelectUnit::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &frmSelectUnit::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &frmSelectUnit::Command3_Click);
    CenterOnMain(this);
    FitTextsWhenShown(this);
}

void frmSelectUnit::Command1_Click()
{
    // Reset on every button, so the flag only reflects the button that closed the window.
    Cancelling = false;
    // A typed name that is not in the list is no choice.
    const QString unit = txtUnit->currentText();
    // The match is exact and case-sensitive: typing "a1" when the list holds "A1" is refused.
    if (txtUnit->findText(unit, Qt::MatchFixedString | Qt::MatchCaseSensitive) < 0) {
        MsgBox(QStringLiteral("Select Unit, Define a new Unit, or Cancel"));
        return;
    }
    UnitSelected = unit;
    // Unticked, DefaultUnit is emptied, so a tick from an earlier OK does not carry over.
    DefaultUnit = chkdefault->isChecked() ? unit : QString();
    done(Accepted);
}

void frmSelectUnit::Command2_Click()
{
    // Define New closes with Rejected too, the same result as Cancel.
    Cancelling = false;
    done(Rejected);
}

void frmSelectUnit::Command3_Click()
{
    // Both Cancel and Esc come here, through reject().
    Cancelling = true;
    QDialog::reject();
}
