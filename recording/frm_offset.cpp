/*
 * Asks for an offset distance in metres, centimetres or millimetres, turns it into metres and,
 * after a yes/no question, puts frmMain::OriginalXYZ moved by that distance into
 * frmMain::OffsetValue. The window's caption decides the sign of the move. OK and Cancel both
 * report through CancelFlag.
 */
#include "frm_offset.h"

#include "frm_main.h"
#include "helpers.h"
#include "dialog_buttons.h"
#include "fit_texts.h"
#include "placement.h"
#include "prompter.h"
#include "screen_text.h"
#include "window_extensions.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <cmath>

using namespace Ostrel;
using namespace OstrelWindows;

frmOffSet::frmOffSet(frmMain& main, QWidget* parent) : QDialog(parent, NoControlBox), main(main)
{
    setFixedSize(Px(3720), Px(1860));
    Label1 = new QLabel(QStringLiteral("Offset by how much:"), this);
    PlaceTwips(Label1, 240, 240, 1800, 255);
    Text1 = new QLineEdit(this);
    Text1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Only digits, "-" and "." can be typed.
    Text1->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.-]*")), Text1));
    PlaceTwips(Text1, 2040, 195, 1200, 315);
    const char* const units[] = {"m", "cm", "mm"};
    for (int i = 0; i < 3; ++i) {
        OffSetScale[i] = new QRadioButton(QLatin1String(units[i]), this);
        PlaceTwips(OffSetScale[i], 480 + 1080 * i, 660, 900, 285);
    }
    // Centimetres are the starting unit.
    OffSetScale[1]->setChecked(true);
    const auto buttons = DialogButtons(this, {QStringLiteral("OK"), QStringLiteral("Cancel")}, 1140, 600, 1320);
    Command1 = buttons[0];
    Command2 = buttons[1];
    connect(Command1, &QPushButton::clicked, this, &frmOffSet::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &frmOffSet::Command2_Click);
    CenterOnMain(this);
    FitTextsWhenShown(this);
    WindowMade(*this);
}

void frmOffSet::Command1_Click()
{
    std::optional<double> value = NumberIn(Text1->text());
    if (!value) {
        MsgBox(QStringLiteral("Offset value must be numeric"));
        return;
    }
    // Cleared only once the text is a number; a No to the question below sets it again.
    CancelFlag = false;
    // Converted to metres, e.g. 25 typed with cm checked gives 0.25.
    if (OffSetScale[1]->isChecked())
        *value /= 100;
    else if (OffSetScale[2]->isChecked())
        *value /= 1000;
    // The box is rewritten in metres and m is checked, so a second OK after the refusal below does
    // not divide the value again.
    Text1->setText(ValueText(*value));
    OffSetScale[0]->setChecked(true);
    // The limit is in metres: 1500 m, or 150000 cm, is refused and the window stays open.
    if (std::abs(*value) > 1000) {
        MsgBox(QStringLiteral("Offsetting a point by more than a kilometer does not seem right -- if that's the case, "
                              "then do it in increments"));
        return;
    }
    const QString direction = windowTitle().toLower();
    // Every other caption, such as "Offset West", "Offset South" or "Offset Down", subtracts.
    const bool adds = direction == QLatin1String("offset north") || direction == QLatin1String("offset east")
        || direction == QLatin1String("offset up");
    // With OriginalXYZ 10.000 and 0.25 m, "Offset East" gives 10.250 and "Offset West" gives
    // 9.750.
    const double moved = adds ? main.OriginalXYZ + *value : main.OriginalXYZ - *value;
    const QString question = QStringLiteral("Adjust ") + Varname + QStringLiteral(" from ") + Fixed(main.OriginalXYZ, 3)
        + QStringLiteral(" to ") + Fixed(moved, 3) + QStringLiteral("?");
    if (MsgBox(question, Buttons::YesNo) == Answer::Yes)
        main.OffsetValue = moved;
    else
        CancelFlag = true;
    // Accepted even after a No, so the caller must read CancelFlag, not the dialog's result.
    done(Accepted);
}

void frmOffSet::Command2_Click()
{
    // Both Cancel and Esc come here, through reject().
    CancelFlag = true;
    QDialog::reject();
}
