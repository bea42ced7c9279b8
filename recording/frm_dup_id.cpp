/*
 * Builds the fixed-size duplicate-ID dialog in twips: a prompt, three radio options with the first
 * checked, and OK and Cancel from DialogButtons. OK stores the index of the checked option in
 * Choice and accepts. Cancel, whether by button or Esc, sets the shared CancelFlag and rejects.
 * The caller fills in the options' captions after construction.
 */
#include "frm_dup_id.h"

#include "dialog_buttons.h"
#include "fit_texts.h"
#include "placement.h"
#include "state.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

using namespace OstrelWindows;

frmDupID::frmDupID(QWidget* parent) : QDialog(parent, NoControlBox)
{
    setWindowTitle(QStringLiteral("Duplicate ID options"));
    setFixedSize(Px(5400), Px(2580));
    Label1 = new QLabel(QStringLiteral("Duplicate ID.  Choose which option to follow:"), this);
    PlaceTwips(Label1, 240, 120, 4920, 255);
    for (int i = 0; i < 3; ++i) {
        Option1[i] = new QRadioButton(this);
        PlaceTwips(Option1[i], 480, 480 + 360 * i, 4680, 285);
    }
    Option1[0]->setChecked(true);
    const auto buttons = DialogButtons(this, {QStringLiteral("OK"), QStringLiteral("Cancel")}, 1680, 1200, 1680, 1275);
    Command1 = buttons[0];
    Command2 = buttons[1];
    connect(Command1, &QPushButton::clicked, this, &frmDupID::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &frmDupID::Command2_Click);
    CenterOnMain(this);
    // Cleared here so that a flag left by an earlier cancel does not read as this dialog's answer.
    Ostrel::CancelFlag = false;
    FitTextsWhenShown(this);
}

void frmDupID::Command1_Click()
{
    for (int i = 0; i < 3; ++i)
        if (Option1[i]->isChecked()) {
            Choice = i;
            break;
        }
    done(Accepted);
}

void frmDupID::Command2_Click()
{
    Ostrel::CancelFlag = true;
    // The base class's reject, not this class's override, which would call back into this method.
    QDialog::reject();
}
