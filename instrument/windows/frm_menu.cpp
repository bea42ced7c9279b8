/*
 * Builds the pick-list window at fixed twip places. Selecting a list line copies it into the edit
 * box. OK stores the box's text in Ostrel::MenuResult, while Cancel, Esc and the close box all
 * pass through reject(), which empties it.
 */
#include "frm_menu.h"

#include "state.h"
#include "fit_texts.h"
#include "placement.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

using namespace OstrelWindows;

frmMenu::frmMenu(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Menu"));
    setFixedSize(Px(4320), Px(4200));
    menutitle = new QLabel(QStringLiteral("Select a points file:"), this);
    PlaceTwips(menutitle, 120, 120, 4080, 255);
    menulist = new QListWidget(this);
    PlaceTwips(menulist, 120, 420, 4080, 2340);
    menuitem = new QLineEdit(this);
    PlaceTwips(menuitem, 120, 2880, 4080, 315);
    Command1[0] = new QPushButton(QStringLiteral("OK"), this);
    Command1[1] = new QPushButton(QStringLiteral("Cancel"), this);
    PlaceTwips(Command1[0], 720, 3360, 1215, 375);
    PlaceTwips(Command1[1], 2400, 3360, 1215, 375);
    Command1[0]->setDefault(true);
    // OK reads only the box, so a line typed over a picked one wins.
    connect(menulist, &QListWidget::currentTextChanged, menuitem, &QLineEdit::setText);
    for (int i = 0; i < 2; ++i)
        connect(Command1[i], &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
    FitTextsWhenShown(this);
}

void frmMenu::Command1_Click(int index)
{
    // Any index but 0 counts as Cancel.
    if (index != 0)
        return reject();
    Ostrel::MenuResult = menuitem->text();
    done(Accepted);
}

void frmMenu::reject()
{
    Ostrel::MenuResult.clear();
    QDialog::reject();
}
