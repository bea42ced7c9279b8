/*
 * Two dialogs for recording a surveyed point by hand. frmManualshot takes the horizontal and
 * vertical angles, the slope distance and the prism height; the height is typed or picked from the
 * poles table through a menu. Accept checks that a points table is open and the station is
 * initialized, reads the four numbers, computes the point's coordinates from the station and puts
 * them in the shared Shot. frmPointdata then shows those values, and only when that sheet is
 * accepted is the shot stored and the entry window closed.
 */
#include "frm_manualshot.h"

#include "db/database.h"
#include "edition.h"
#include "frm_menu.h"
#include "helpers.h"
#include "points_table.h"
#include "prompter.h"
#include "reporting.h"
#include "shot.h"
#include "fit_texts.h"
#include "placement.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

using namespace Ostrel;
using namespace OstrelWindows;

namespace {

const QString DMS = QStringLiteral("ddd.mmss");
const QString Meters = QStringLiteral("meters");

// A label, a right-aligned box and its unit, in one row.
QLineEdit* AddBoxRow(QWidget* parent, const QString& label, const QString& unit, int top, int boxLeft)
{
    auto* caption = new QLabel(label, parent);
    caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The caption runs from 60 twips to 60 twips before the box, so its width is boxLeft - 120;
    // its right alignment puts its text against the box.
    PlaceTwips(caption, 60, top, boxLeft - 120, 315);
    auto* box = new QLineEdit(parent);
    box->setAlignment(Qt::AlignRight);
    PlaceTwips(box, boxLeft, top, 1215, 315);
    auto* units = new QLabel(unit, parent);
    units->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The unit starts 75 twips after the 1215-wide box: boxLeft + 1215 + 75 = boxLeft + 1290.
    PlaceTwips(units, boxLeft + 1290, top, 855, 315);
    return box;
}

std::array<QPushButton*, 2> AddButtons(QDialog* dialog, int top, int firstLeft, int secondLeft, int width)
{
    // Index 0 is Accept and index 1 is Cancel, and callers rely on that order; the ampersands give
    // each button an Alt shortcut.
    std::array<QPushButton*, 2> buttons{new QPushButton(QStringLiteral("&Accept"), dialog),
                                        new QPushButton(QStringLiteral("&Cancel"), dialog)};
    PlaceTwips(buttons[0], firstLeft, top, width, 375);
    PlaceTwips(buttons[1], secondLeft, top, width, 375);
    return buttons;
}

// A prism's height as a number stands in the menu line: a blank in front of a
// positive number, no zero before the point.
QString HeightText(double height)
{
    // The test is height < 0, so a height of zero also gets the leading blank.
    return (height < 0 ? QString() : QStringLiteral(" ")) + GeneralNumber(height);
}

} // namespace

frmPointdata::frmPointdata(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Point Data"));
    setFixedSize(Px(3765), Px(4350));
    hangle = AddBoxRow(this, QStringLiteral("Horizontal angle :"), DMS, 120, 1440);
    vangle = AddBoxRow(this, QStringLiteral("Vertical angle :"), DMS, 480, 1440);
    sloped = AddBoxRow(this, QStringLiteral("Slope distance :"), Meters, 840, 1440);
    x = AddBoxRow(this, QStringLiteral("X :"), Meters, 1200, 1440);
    y = AddBoxRow(this, QStringLiteral("Y :"), Meters, 1560, 1440);
    z = AddBoxRow(this, QStringLiteral("Z :"), Meters, 1920, 1440);
    poleh = AddBoxRow(this, QStringLiteral("Pole Height :"), Meters, 2280, 1440);
    Command1 = AddButtons(this, 2880, 240, 1920, 1455);
    Command1[0]->setDefault(true);
    connect(Command1[0], &QPushButton::clicked, this, &QDialog::accept);
    connect(Command1[1], &QPushButton::clicked, this, &QDialog::reject);
    FitTextsWhenShown(this);
}

void frmPointdata::Fill(const ShotData& shot)
{
    // Coordinates, distance and height get 3 decimals; the two angles get 4, matching the four
    // mmss digits of their ddd.mmss unit.
    x->setText(Fixed(shot.X, 3));
    y->setText(Fixed(shot.Y, 3));
    z->setText(Fixed(shot.Z, 3));
    sloped->setText(Fixed(shot.SlopeD, 3));
    poleh->setText(Fixed(shot.PoleHeight, 3));
    hangle->setText(Fixed(shot.Hangle, 4));
    vangle->setText(Fixed(shot.Vangle, 4));
}

void frmManualshot::showModal(QWidget* parent)
{
    // The window lives on the stack: exec blocks until it closes, and it is destroyed on return.
    frmManualshot window(parent);
    window.exec();
}

frmManualshot::frmManualshot(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setWindowTitle(QStringLiteral("Record point"));
    setFixedSize(Px(4680), Px(2940));
    hangle = AddBoxRow(this, QStringLiteral("Horizontal angle : "), DMS, 240, 1740);
    vangle = AddBoxRow(this, QStringLiteral("Vertical angle : "), DMS, 660, 1740);
    sloped = AddBoxRow(this, QStringLiteral("Slope distance : "), Meters, 1080, 1740);
    poleh = AddBoxRow(this, QStringLiteral("Prism height :"), Meters, 1500, 1740);
    varmenu = new QPushButton(QStringLiteral("M"), this);
    // The menu button stands in the prism-height row just past its unit: the unit ends at 1740 +
    // 1290 + 855 = 3885 twips, and the button starts 75 twips later.
    PlaceTwips(varmenu, 3960, 1500, 495, 315);
    Command1 = AddButtons(this, 2040, 840, 2400, 1215);
    for (QLineEdit* box : {hangle, vangle, sloped, poleh})
        box->installEventFilter(this);
    // A height typed by hand belongs to no prism of the table.
    connect(poleh, &QLineEdit::textEdited, this, [this] { prismOffset = 0; });
    connect(varmenu, &QPushButton::clicked, this, &frmManualshot::varmenu_Click);
    for (int i = 0; i < 2; ++i)
        connect(Command1[i], &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
    VHDMode = true;
    FitTextsWhenShown(this);
}

// Enter moves on to the next box, from the prism height to Accept.
bool frmManualshot::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Only the four boxes are watched, so the last branch is the prism height, which hands
            // Enter on to Accept.
            QWidget* next = watched == hangle ? static_cast<QWidget*>(vangle)
                          : watched == vangle ? static_cast<QWidget*>(sloped)
                          : watched == sloped ? static_cast<QWidget*>(poleh)
                                              : static_cast<QWidget*>(Command1[0]);
            next->setFocus();
            // Returning true consumes the key, so the dialog does not also treat Enter as pressing
            // a button.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmManualshot::varmenu_Click()
{
    // With no poles table, or an empty one, the button does nothing.
    if (!PolesRS || PolesRS->recordCount() == 0)
        return;
    frmMenu menu(this);
    QVector<double> heights, offsets;
    // heights and offsets are filled in step with the menu lines, so one row number indexes all
    // three.
    for (PolesRS->moveFirst(); !PolesRS->eof(); PolesRS->moveNext()) {
        heights << PolesRS->value(QStringLiteral("Height")).toDouble();
        offsets << PolesRS->value(QStringLiteral("Offset")).toDouble();
        menu.menulist->addItem(PolesRS->value(Rules().prismNameColumn).toString() + u' ' + HeightText(heights.last()));
    }
    menu.setWindowTitle(QStringLiteral("Pole menu"));
    menu.menutitle->setText(QStringLiteral("Select from the following :"));
    // A menu left without a choice must not bring back an earlier one.
    MenuResult.clear();
    runModal(menu);
    const qsizetype blank = MenuResult.indexOf(u' ');
    if (MenuResult.isEmpty() || blank < 0)
        return;
    // The line chosen; a typed line is that of the first equal line.
    int row = menu.menulist->currentRow();
    // currentRow is used only when it is set and its text equals MenuResult; otherwise the first
    // line with exactly that text is taken, so duplicate lines resolve to the earliest.
    if (row < 0 || menu.menulist->item(row)->text() != MenuResult) {
        const QList<QListWidgetItem*> equal = menu.menulist->findItems(MenuResult, Qt::MatchExactly);
        row = equal.isEmpty() ? -1 : menu.menulist->row(equal.first());
    }
    // A prism's own height and offset (its name may hold blanks); a line
    // of no prism gives what follows its first blank, and no offset.
    poleh->setText(row < 0 ? MenuResult.mid(blank + 1) : HeightText(heights[row]));
    prismOffset = row < 0 ? 0 : offsets[row];
}

bool frmManualshot::ReadNumber(QLineEdit* box, const QString& name, double& value)
{
    bool ok = false;
    // The text is trimmed first, so surrounding blanks, such as the one HeightText puts before a
    // positive height, still read as a number.
    value = box->text().trimmed().toDouble(&ok);
    if (!ok) {
        MsgBox(QStringLiteral("The %1 must be a number.").arg(name));
        box->setFocus();
    }
    return ok;
}

void frmManualshot::Command1_Click(int index)
{
    if (index == 1) {
        done(Rejected);
        return;
    }
    if (!PointsTableOpen() || !PointsRS) {
        MsgBox(QStringLiteral("Open a points table before recording a point."));
        return;
    }
    if (!StationInitialized) {
        MsgBox(QStringLiteral("Initialize the station before recording a point."));
        return;
    }
    ShotData shot;
    // The || chain stops at the first box that fails, so only one message shows and the focus
    // lands on that box.
    if (!ReadNumber(hangle, QStringLiteral("horizontal angle"), shot.Hangle)
        || !ReadNumber(vangle, QStringLiteral("vertical angle"), shot.Vangle)
        || !ReadNumber(sloped, QStringLiteral("slope distance"), shot.SlopeD)
        || !ReadNumber(poleh, QStringLiteral("prism height"), shot.PoleHeight))
        return;
    // The prism of this window alone: no constant or offset of an earlier shot.
    shot.PoleOffset = prismOffset;
    shot.PrismConstant = 0;
    ComputeShotXYZ(shot);
    shot.X += StationX;
    shot.Y += StationY;
    // ComputeShotXYZ's result is taken relative to the station and added to its place; Z also
    // loses the pole height, so a station Z of 100, a computed 2.5 and a pole of 1.5 give 101.
    shot.Z += StationZ - shot.PoleHeight;
    Shot = shot;
    frmPointdata sheet(this);
    sheet.Fill(Shot);
    if (runModal(sheet) != Accepted)
        return;   // Cancel on the sheet stores nothing; the values can be corrected
    try {
        // A failed store shows its cause and keeps the window open with the typed values.
        store(Shot);
    } catch (const Dao::Error& e) {
        MsgBox(FailureText(QStringLiteral("The shot was not stored"), e.cause()), Buttons::OK, Icon::Critical);
        return;
    }
    done(Accepted);
}
