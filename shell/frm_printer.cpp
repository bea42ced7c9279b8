/*
 * Shows the Printer dialog: one radio button to print each recorded point and one not to, Select
 * Printer, which opens the prompter's printer dialog, and two closing buttons. Every position is
 * given in twips, and the texts are fitted once the dialog shows.
 */
#include "frm_printer.h"

#include "fit_texts.h"
#include "placement.h"
#include "prompter.h"

#include <QPushButton>
#include <QRadioButton>

using namespace OstrelWindows;

frmPrinter::frmPrinter(QWidget* parent) : QDialog(parent, NoControlBox)
{
    setWindowTitle(QStringLiteral("Printer"));
    setFixedSize(Px(4560), Px(2400));
    printtype[0] = new QRadioButton(QStringLiteral("Print each recorded point"), this);
    PlaceTwips(printtype[0], 240, 240, 3000, 315);
    printtype[1] = new QRadioButton(QStringLiteral("Do not print"), this);
    PlaceTwips(printtype[1], 240, 600, 3000, 315);
    Command2 = PlacedButton(QStringLiteral("Select Printer"), this, 240, 1080, 1800);
    Command1[0] = PlacedButton(QStringLiteral("&Accept"), this, 240, 1740, 1800);
    Command1[1] = PlacedButton(QStringLiteral("&Cancel"), this, 2400, 1740, 1800);
    connect(Command2, &QPushButton::clicked, this, &frmPrinter::Command2_Click);
    // Both closing buttons are connected to accept(), so the result is Accepted whichever one is
    // pressed.
    for (QPushButton* b : Command1)
        connect(b, &QPushButton::clicked, this, &QDialog::accept);
    CenterOnMain(this);
    FitTextsWhenShown(this);
}

void frmPrinter::Command2_Click()
{
    Ostrel::prompter().printerDialog();
}
