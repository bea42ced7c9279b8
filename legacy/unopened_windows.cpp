/*
 * Builds three dialogs that hold no data: a map window that passes its title and size to
 * MapWindow, a field grid whose first row holds headings, and a fixed-size record browser. Each
 * dialog constructor sets its title, font and size, places its grid and buttons with PlaceTwips
 * and PlacedButton, and connects each of its buttons to close. Of these constructors, only the
 * record browser's centres the window on its owner.
 */
#include "unopened_windows.h"

#include "design_font.h"
#include "placement.h"
#include "state.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>

using namespace Ostrel;
using namespace OstrelWindows;

namespace {

void centreOn(QWidget* window, const QWidget* owner)
{
    // With no owner the window keeps its position; otherwise the centre of its own rect is moved
    // onto the owner's geometry centre. For example, an owner centred at (400,300) and a window
    // whose rect centre is (100,80) give a position of (300,220).
    if (owner)
        window->move(owner->geometry().center() - window->rect().center());
}

} // namespace

frmDatummap::frmDatummap(QWidget* owner) : MapWindow(QStringLiteral("Datum Map"), 4680, 3690, owner) {}

frmFields::frmFields(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Fields"));
    setFont(DesignFont(8.25));
    resize(Px(6540), Px(4830));
    // Three columns and twenty rows, the first the headings; no fixed column.
    dbfields = new QTableWidget(20, 3, this);
    dbfields->horizontalHeader()->hide();
    dbfields->verticalHeader()->hide();
    const char* const headings[] = {"Field", "Type", "Options"};
    // Only row 0 gets items, so rows 1 to 19 have none and item() returns null for them.
    for (int c = 0; c < 3; ++c)
        dbfields->setItem(0, c, new QTableWidgetItem(QLatin1String(headings[c])));
    PlaceTwips(dbfields, 120, 120, 6180, 3960);
    Command1 = PlacedButton(QStringLiteral("Ok"), this, 1680, 4200, 1320);
    Command2 = PlacedButton(QStringLiteral("Cancel"), this, 3480, 4200, 1320);
    connect(Command1, &QPushButton::clicked, this, &QDialog::close);
    connect(Command2, &QPushButton::clicked, this, &QDialog::close);
}

frmBrowserecords::frmBrowserecords(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint)
{
    setWindowTitle(QStringLiteral("Edit/Create record"));
    setFont(DesignFont(8.25));
    // A fixed size, together with the fixed-size hint, keeps the user from resizing the browser.
    setFixedSize(Px(5340), Px(5730));
    recorddata = new QTableWidget(this);
    PlaceTwips(recorddata, 120, 120, 5100, 4860);
    Command1[0] = PlacedButton(QStringLiteral("&Save"), this, 1080, 5160, 1320);
    Command1[1] = PlacedButton(QStringLiteral("&Cancel"), this, 2940, 5160, 1320);
    for (QPushButton* b : Command1)
        connect(b, &QPushButton::clicked, this, &QDialog::close);
    // Centring comes last because it reads the size set above.
    centreOn(this, owner);
}
