/*
 * Shows one measured shot: nine values come from ShotData and the station, and a tenth names the
 * unit found at the point's X and Y. Record runs the callback given to the constructor while both
 * buttons are disabled. Choosing another prism adjusts the shown Z values instead of measuring
 * again. Every close passes through done(), which clears XShotShowing, and Esc while the
 * instrument is busy can cancel rather than close.
 */
#include "frm_xshot.h"

#include "db/database.h"
#include "dialog_buttons.h"
#include "edition.h"
#include "exchange.h"
#include "fit_texts.h"
#include "helpers.h"
#include "placement.h"
#include "suspending_events.h"
#include "unit_queries.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

using namespace Ostrel;
using namespace OstrelWindows;

frmXShot::frmXShot(std::function<void()> recordShot, QWidget* parent)
    : QDialog(parent), record(std::move(recordShot))
{
    setWindowTitle(QStringLiteral("X-Shot"));
    setFixedSize(Px(4680), Px(4380));
    const char* const captions[] = {"X:",
                                    "Y:",
                                    "Z:",
                                    "Horizontal Angle:",
                                    "Vertical Angle:",
                                    "Slope Distance:",
                                    "X Distance from Station:",
                                    "Y Distance from Station:",
                                    "Z Distance from Station:",
                                    "Unit:"};
    for (int i = 0; i < 10; ++i) {
        // Rows 300 twips apart from 600 down, below the prism box at 120.
        const int top = 600 + 300 * i;
        Label1[i] = new QLabel(QLatin1String(captions[i]), this);
        Label1[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        PlaceTwips(Label1[i], 120, top, 2280, 255);
        lblvalue[i] = new QLabel(this);
        PlaceTwips(lblvalue[i], 2520, top, 2040, 255);
    }
    // The earlier edition's window names no unit.
    Label1[9]->setVisible(Rules().xShotDatabaseAndUnit);
    lblvalue[9]->setVisible(Rules().xShotDatabaseAndUnit);
    txtprism = new QComboBox(this);
    // The placeholder shows while no prism is selected, index -1.
    txtprism->setPlaceholderText(QStringLiteral("Select Prism"));
    // Lets eventFilter drop characters typed into the box.
    txtprism->installEventFilter(this);
    PlaceTwips(txtprism, 1320, 120, 2040, 315);
    const auto buttons = DialogButtons(this, {QStringLiteral("Record"), QStringLiteral("Close")}, 3780, 960, 1560);
    cmdRecord = buttons[0];
    cmdClose = buttons[1];
    connect(cmdRecord, &QPushButton::clicked, this, &frmXShot::cmdRecord_Click);
    connect(cmdClose, &QPushButton::clicked, this, &frmXShot::cmdClose_Click);
    // Any change of index comes here, including the program's own changes. These are ignored while
    // events are suspended.
    connect(txtprism, &QComboBox::currentIndexChanged, this, &frmXShot::txtprism_Click);
    CenterOnMain(this);
    FitTextsWhenShown(this);
}

void frmXShot::ShowShot(const ShotData& shot)
{
    // Indexes 6 to 8 are the shot minus the station coordinates, e.g. X 105.2 with StationX 100.0
    // gives 5.200.
    const double values[] = {shot.X,      shot.Y,          shot.Z,          shot.Hangle,    shot.Vangle,
                             shot.SlopeD, shot.X - StationX, shot.Y - StationY, shot.Z - StationZ};
    for (int i = 0; i < 9; ++i)
        lblvalue[i]->setText(Fixed(values[i], i == 3 || i == 4 ? 4 : 3));
}

void frmXShot::FindUnit(double x, double y)
{
    // Under the earlier edition the unit row is hidden and left untouched.
    if (!Rules().xShotDatabaseAndUnit)
        return;
    // Rectangle units are searched first. Circle units are searched only when no rectangle result
    // is returned.
    std::optional<QVariant> unit = RectangleUnitAt(x, y, false);
    if (!unit)
        if (std::optional<QString> circle = CircleUnitAt(x, y))
            unit = *circle;
    // A null, invalid or empty result counts as no unit.
    const bool named = unit && unit->isValid() && !unit->isNull() && !unit->toString().isEmpty();
    lblvalue[9]->setText(named ? unit->toString() : QStringLiteral("Not in defined Unit."));
    // A new shot in the open window: its unit's name is shown whole too.
    FitTexts(this);
}

void frmXShot::cmdRecord_Click()
{
    // Disabled so a second Record or a Close cannot start while the callback measures.
    cmdRecord->setEnabled(false);
    cmdClose->setEnabled(false);
    // The callback given to the constructor. In the main window's measure-only shot it shows the
    // new shot in this window.
    record();
    cmdRecord->setEnabled(true);
    cmdClose->setEnabled(true);
}

void frmXShot::cmdClose_Click()
{
    done(Accepted);
}

// The same point seen with another pole: Z and its distance from the station
// change by the difference of the two heights.
void frmXShot::txtprism_Click()
{
    const int k = txtprism->currentData().toInt();
    // Changes from SelectPrism or CopyPrismBox happen with events suspended and leave the values
    // alone. An index outside 1 to MaxPrisms is ignored.
    if (EventsSuspended() || txtprism->currentIndex() < 0 || k < 1 || k > MaxPrisms)
        return;
    for (int i : {2, 8})
        lblvalue[i]->setText(Fixed(lblvalue[i]->text().toDouble() + Shot.PoleHeight - PoleHeights[k], 3));
    // Stored so the next switch starts from this pole's height.
    Shot.PoleHeight = PoleHeights[k];
}

void frmXShot::done(int r)
{
    // QDialog::reject() calls done() as well, so every close clears the flag.
    XShotShowing = false;
    QDialog::done(r);
}

void frmXShot::reject()
{
    // With the instrument idle, Esc and the close box close the window normally.
    if (!InstrumentBusy()) {
        QDialog::reject();
        return;
    }
    // While the instrument is busy the window stays open. CancelFlag is set only when
    // StatusPanelVisible[7] is set; otherwise Esc does nothing.
    if (StatusPanelVisible[7])
        CancelFlag = true;
}

// A prism is only picked from the list: typed characters are dropped.
bool frmXShot::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == txtprism && event->type() == QEvent::KeyPress) {
        // Arrows and Enter carry empty or non-printable text, so they still reach the box.
        const QString text = static_cast<QKeyEvent*>(event)->text();
        if (!text.isEmpty() && text[0].isPrint())
            return true;
    }
    return QDialog::eventFilter(watched, event);
}
