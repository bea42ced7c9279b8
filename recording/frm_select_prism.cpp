/*
 * Lets the user pick a prism during a measurement from a copy of the recording screen's prism box.
 * OK writes the chosen prism's pole height and offset into Shot. Cancel and Esc set CancelFlag.
 */
#include "frm_select_prism.h"

#include "dialog_buttons.h"
#include "fit_texts.h"
#include "placement.h"
#include "prism_box.h"
#include "prompter.h"
#include "state.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

using namespace Ostrel;
using namespace OstrelWindows;

frmSelectPrism::frmSelectPrism(const QComboBox& screenPrisms, QWidget* parent) : QDialog(parent, NoControlBox)
{
    setWindowTitle(QStringLiteral("Select Prism"));
    setFixedSize(Px(3600), Px(1500));
    Label1 = new QLabel(QStringLiteral("Prism"), this);
    PlaceTwips(Label1, 240, 285, 600, 255);
    txtprism = new QComboBox(this);
    PlaceTwips(txtprism, 960, 240, 2400, 315);
    const auto buttons = DialogButtons(this, {QStringLiteral("OK"), QStringLiteral("Cancel")}, 780, 720, 1260, 1035);
    cmdOK = buttons[0];
    Command1 = buttons[1];
    connect(cmdOK, &QPushButton::clicked, this, &frmSelectPrism::cmdOK_Click);
    connect(Command1, &QPushButton::clicked, this, &frmSelectPrism::Command1_Click);

    // The copy also carries the screen's selection, so the current prism comes preselected.
    CopyPrismBox(screenPrisms, *txtprism);
    CenterOnMain(this);
    // Cleared here, so only this window's Cancel leaves it set.
    CancelFlag = false;
    FitTextsWhenShown(this);
}

void frmSelectPrism::cmdOK_Click()
{
    // Item data holds the prism number that indexes PoleHeights and PoleOffsets. With nothing
    // selected the data is invalid and toInt gives 0, which is refused.
    const int k = txtprism->currentData().toInt();
    if (txtprism->currentIndex() < 0 || k < 1 || k > MaxPrisms) {
        MsgBox(QStringLiteral("Select a prism from the list, or Cancel."));
        return;
    }
    Shot.PoleHeight = PoleHeights[k];
    Shot.PoleOffset = PoleOffsets[k];
    done(Accepted);
}

void frmSelectPrism::Command1_Click()
{
    // Both Cancel and Esc come here, through reject().
    CancelFlag = true;
    QDialog::reject();
}
