/*
 * Builds the verification window in code with twip placement, fills the station boxes from the
 * current-station globals, and compares one measured datum with its stored coordinates. Form_Load
 * decides whether the window opens. Picking a datum fills its coordinates and the azimuth from the
 * station, and shows Record Datum only when both points are complete. Recording runs measure with
 * the list and button locked, then fills the grid with expected, recorded and absolute difference
 * for each axis. OK, Cancel and Esc share one path that stops a running measurement before closing
 * anything.
 */
#include "frm_station_verify.h"

#include "datum_lookup.h"
#include "disabled_widgets.h"
#include "drop_down_box.h"
#include "helpers.h"
#include "placement.h"
#include "prompter.h"
#include "restoring.h"
#include "setup_edition.h"
#include "setup_look.h"
#include "shot.h"
#include "state.h"
#include "station_geometry.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <cmath>

using namespace Ostrel;
using namespace OstrelWindows;

namespace {

// A read-only, right-aligned box 315 twips high, used for the station name and for every
// coordinate.
QLineEdit* LockedBox(QWidget* parent, int left, int top, int width)
{
    auto* box = new QLineEdit(parent);
    PlaceTwips(box, left, top, width, 315);
    box->setAlignment(Qt::AlignRight);
    LockBox(box, true);
    return box;
}

// Boxes for X, Y and Z in a row, each after its caption.
void CoordinateRow(QWidget* parent, int top, QLineEdit*& x, QLineEdit*& y, QLineEdit*& z)
{
    // Holds pointers to the caller's pointers, so the loop can store each new box in the member
    // that was passed in.
    QLineEdit** boxes[3] = {&x, &y, &z};
    const char* captions[3] = {"X", "Y", "Z"};
    for (int k = 0; k < 3; ++k) {
        auto* label = new QLabel(QString::fromLatin1(captions[k]), parent);
        // Each column is 1920 twips wide, with the caption at 120 and the box at 360 from its
        // start; Z's box starts at 360 + 3840 = 4200. Captions sit 30 twips lower to line up with
        // the box text.
        PlaceTwips(label, 120 + 1920 * k, top + 30, 240, 255);
        *boxes[k] = LockedBox(parent, 360 + 1920 * k, top, 1560);
    }
}

} // namespace

void frmStationVerify::showModal(QWidget* parent, const std::function<int(QDialog&)>& run)
{
    // The window lives on the stack; when Form_Load refuses, nothing is shown and it is destroyed
    // on return.
    frmStationVerify window(parent);
    if (!window.Form_Load())
        return;
    ShowModal(window, run);
}

frmStationVerify::frmStationVerify(QWidget* parent) : QDialog(parent, NoControlBox | Qt::Tool)
{
    setWindowTitle(QStringLiteral("Station Verify"));
    setFont(SetupFont());
    setFixedSize(Px(6120), Px(5460));
    buildStation();
    buildReference();
    frmCoordinates = new QGroupBox(QStringLiteral("Station Check"), this);
    PlaceTwips(frmCoordinates, 120, 3300, 5880, 1500);
    frmCoordinates->hide();
    Grid = ReadOnlyGrid(frmCoordinates);
    PlaceTwips(Grid, 120, 270, 5640, 1110);
    Command1 = new QPushButton(QStringLiteral("OK"), this);
    PlaceTwips(Command1, 2880, 4950, 1440, 375);
    Command2 = new QPushButton(QStringLiteral("Cancel"), this);
    PlaceTwips(Command2, 4440, 4950, 1440, 375);
    // Cancel takes no focus: pressing it during a shot changes nothing else.
    // The earlier edition's window has OK alone, which also ends a shot.
    Command2->setFocusPolicy(Qt::NoFocus);
    Command2->setVisible(SetupEdition().verifyCancelButton);
    connect(cmdRecord, &QPushButton::clicked, this, &frmStationVerify::cmdRecord_Click);
    connect(Command1, &QPushButton::clicked, this, &frmStationVerify::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &frmStationVerify::Command2_Click);
    // The default measurement; the member can be replaced before the window is shown.
    measure = [] { MeasureSiteShot(1); };
}

void frmStationVerify::buildStation()
{
    auto* caption = new QLabel(QStringLiteral("Current Station"), this);
    PlaceTwips(caption, 120, 150, 1440, 255);
    txtStationName = LockedBox(this, 1680, 120, 2400);
    CoordinateRow(this, 540, txtX[0], txtY[0], txtZ[0]);
}

void frmStationVerify::buildReference()
{
    Frame1 = new QGroupBox(QStringLiteral("Reference Datum"), this);
    PlaceTwips(Frame1, 120, 1020, 5880, 1200);
    // The list asks for its items each time it drops down.
    auto* list = new DropDownBox(false, Frame1);
    connect(list, &DropDownBox::droppingDown, this, &frmStationVerify::Station_DropDown);
    Station1 = list;
    PlaceTwips(Station1, 120, 300, 2400, 315);
    // activated fires only on a user's pick; chooseDatum calls Station_Click itself.
    connect(Station1, &QComboBox::activated, this, &frmStationVerify::Station_Click);
    CoordinateRow(Frame1, 720, txtX[1], txtY[1], txtZ[1]);
    auto* angleCaption = new QLabel(QStringLiteral("Angle to Reference Datum:"), this);
    PlaceTwips(angleCaption, 120, 2400, 2040, 255);
    txtReferenceAngle = new QLineEdit(this);
    PlaceTwips(txtReferenceAngle, 2160, 2370, 1320, 315);
    txtReferenceAngle->setAlignment(Qt::AlignRight);
    cmdRecord = new QPushButton(QStringLiteral("Record Datum"), this);
    PlaceTwips(cmdRecord, 3720, 2340, 1560, 375);
    // The default button, but hidden until a datum with coordinates is picked.
    cmdRecord->setDefault(true);
    cmdRecord->hide();
    lblInstructions3 = new QLabel(QStringLiteral("Select  Reference datum, aim, and then click on Record Datum button. "),
                                  this);
    PlaceTwips(lblInstructions3, 120, 2820, 5880, 420);
    lblInstructions3->setWordWrap(true);
}

bool frmStationVerify::Form_Load()
{
    // Only editions that set this rule need two datums before the window opens.
    if (SetupEdition().verifyNeedsTwoDatums && DatumCount() < 2) {
        MsgBox(QStringLiteral("Verification requires that at least two datums be defined."));
        return false;
    }
    // The station boxes are filled from the globals; Station_Click reads them back as the point to
    // compare from.
    txtStationName->setText(CurrentStation);
    txtX[0]->setText(NumberText(StationX));
    txtY[0]->setText(NumberText(StationY));
    txtZ[0]->setText(NumberText(StationZ));
    CenterOnMain(this);
    return true;
}

void frmStationVerify::Station_DropDown()
{
    // With no datums, the list keeps whatever it held.
    if (DatumCount() == 0) {
        MsgBox(QStringLiteral("No datums yet defined for this site"));
        return;
    }
    Station1->clear();
    Station1->addItems(DatumNames());
    // After a refill nothing is chosen until the user or chooseDatum picks.
    Station1->setCurrentIndex(-1);
}

void frmStationVerify::chooseDatum(const QString& name)
{
    Station_DropDown();
    // The name is matched ignoring case; a name not found leaves index -1, and Station_Click then
    // finds no datum.
    Station1->setCurrentIndex(Station1->findText(name, Qt::MatchFixedString));
    Station_Click();
}

void frmStationVerify::Station_Click()
{
    // When no datum is found, the boxes keep their earlier text, and the check below reads
    // whatever they hold.
    if (const std::optional<DatumRow> datum = FindDatum(Station1->currentText())) {
        txtX[1]->setText(CoordinateText(datum->x));
        txtY[1]->setText(CoordinateText(datum->y));
        txtZ[1]->setText(CoordinateText(datum->z));
    }
    // A datum without coordinates gives no direction and nothing to compare with.
    const std::optional<Point3> datum = PointOfBoxes(txtX[1]->text(), txtY[1]->text(), txtZ[1]->text());
    const std::optional<Point3> station = PointOfBoxes(txtX[0]->text(), txtY[0]->text(), txtZ[0]->text());
    if (!datum || !station) {
        txtReferenceAngle->clear();
        cmdRecord->hide();
        return;
    }
    txtReferenceAngle->setText(ReferenceAngleText(AzimuthBetween(*station, *datum)));
    cmdRecord->setText(QStringLiteral("Record Datum"));
    cmdRecord->show();
}

void frmStationVerify::cmdRecord_Click()
{
    // A press while a shot is running is ignored.
    if (shooting)
        return;
    {
        // The datum stays the one aimed at until the shot has ended.
        const Raised running(shooting);
        const DisabledWidgets locked{cmdRecord, Frame1};
        measure();
    }
    // A cancelled shot leaves the grid and the check as they were.
    if (CancelFlag)
        return;
    const double recorded[3] = {Shot.X, Shot.Y, Shot.Z};
    const QLineEdit* expected[3] = {txtX[1], txtY[1], txtZ[1]};
    const char* captions[3] = {"X", "Y", "Z"};
    QVector<QStringList> rows{{QString(), QStringLiteral("Expected"), QStringLiteral("Recorded"),
                               QStringLiteral("Difference")}};
    // A measurement is good to seven significant digits, as the instrument
    // gives it: the recorded value claims no more.
    constexpr int MeasuredDigits = 7;
    for (int k = 0; k < 3; ++k) {
        // A box that is not a number counts as 0. For example, expected 100.000 and recorded
        // 100.0123 give 0.012.
        const double difference = std::abs(BoxNumber(expected[k]->text()).value_or(0) - recorded[k]);
        rows.push_back({QString::fromLatin1(captions[k]), expected[k]->text(), NumberText(recorded[k], MeasuredDigits),
                        Fixed(difference, 3)});
    }
    FillGrid(Grid, rows);
    frmCoordinates->show();
}

void frmStationVerify::Command1_Click()
{
    closeWith(Accepted);
}

void frmStationVerify::Command2_Click()
{
    closeWith(Rejected);
}

// While a measurement runs, OK, Cancel and Esc stop it and the window stays.
void frmStationVerify::closeWith(int result)
{
    // A visible panel 7 is read as a measurement running: any close then only raises CancelFlag.
    if (StatusPanelVisible[7]) {
        CancelFlag = true;
        return;
    }
    if (ShotInProgress || shooting)
        return;
    done(result);
}
