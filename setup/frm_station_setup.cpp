// The station set-up window: its controls and places.
#include "frm_station_setup.h"

#include "measurement.h"
#include "placement.h"
#include "drop_down_box.h"
#include "setup_edition.h"
#include "setup_look.h"
#include "state.h"
#include "shot.h"

#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTableWidget>
#include <QTimer>

using namespace Ostrel;
using namespace OstrelWindows;

namespace {

// The four captions follow the Type enum's order, Direct to ThreePoint, because buildTypes gives
// caption k to option k and the window uses that same index as chosenType.
const char* const TypeCaptions[4] = {
    "Direct and/or Set Angle only - Total station is over a known datum.  Either the horizontal angle has been "
    "already set or it can be set here.",
    "1 Point - The total station is over an unknown point.  The horizontal angle is already set or can be set "
    "here.  A known datum point can be recorded.",
    "2 Point - The total station is over a datum and a second datum point can be recorded.  The horizontal angle "
    "will be set automatically during this initialization.",
    "3 Point - The total station is over an unknown point but two other datums can be recorded.  The horizontal "
    "angle will be set automatically during initialization.",
};

// Digits and the point only, as the angle and height boxes take them.
void DigitsAndPoint(QLineEdit* box)
{
    // The validator only limits which characters can be typed, and it also allows empty text.
    // Whether the value makes sense is checked in txtReferenceAngle_LostFocus and
    // txtStationHeight_LostFocus. The validator is parented to the box, so it is deleted with the
    // box.
    box->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.]*")), box));
}

} // namespace

// The caption goes to a child label rather than to the radio button, so the button's own text
// stays empty and only the label draws the wrapped lines.
WrappedOption::WrappedOption(const QString& caption, QWidget* parent)
    : QRadioButton(parent), label(new QLabel(caption, this))
{
    label->setWordWrap(true);
    // Mouse events pass through the label to the button underneath, so a click on the caption text
    // still reaches hitButton.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
}

QString WrappedOption::caption() const
{
    return label->text();
}

bool WrappedOption::hitButton(const QPoint& pos) const
{
    // Any point inside the widget counts as a hit, so a click anywhere on the wrapped caption
    // selects the option.
    return rect().contains(pos);
}

void WrappedOption::resizeEvent(QResizeEvent* e)
{
    QRadioButton::resizeEvent(e);
    // The label is placed again on every resize, past a fixed indent that leaves the round
    // indicator uncovered, so the wrapping follows the option's current width.
    const int indent = Px(300);
    label->setGeometry(indent, 0, width() - indent, height());
}

void frmStationSetup::showModal(QWidget* parent, const std::function<int(QDialog&)>& run)
{
    // The window lives on the stack for the length of the call. Form_Load runs before the window
    // is shown, so the lists are already filled when the user first sees them.
    frmStationSetup window(parent);
    window.Form_Load();
    ShowModal(window, run);
}

frmStationSetup::frmStationSetup(QWidget* parent) : QDialog(parent, NoControlBox | Qt::Tool)
{
    setWindowTitle(QStringLiteral("Station Setup"));
    setFont(SetupFont());
    setFixedSize(Px(8970), Px(6795));
    // The order matters. buildReferenceFrame(2, …) creates Frame1[1], which parents cmdRecord[1]
    // below. The boxes the connections use also exist only after the build calls.
    buildTypes();
    buildStationFrame();
    buildReferenceFrame(1, 3480, 1860);
    // The secondary frame is taller, 2340 against 1860, so Record Datum 2 fits inside it at top
    // 1860.
    buildReferenceFrame(2, 6240, 2340);
    cmdRecord[0] = new QPushButton(QStringLiteral("Record Datum"), this);
    PlaceTwips(cmdRecord[0], 3480, 4860, 2640, 375);
    cmdRecord[0]->hide();
    cmdRecord[1] = new QPushButton(QStringLiteral("Record Datum 2"), Frame1[1]);
    PlaceTwips(cmdRecord[1], 120, 1860, 2370, 375);
    cmdRecord[1]->hide();
    buildCheckFrame();
    buildPrismList();
    cmdAcceptStation = new QPushButton(QStringLiteral("Accept"), this);
    PlaceTwips(cmdAcceptStation, 120, 6300, 1500, 375);
    cmdAcceptStation->setEnabled(false);
    Command1 = new QPushButton(QStringLiteral("Cancel"), this);
    PlaceTwips(Command1, 1740, 6300, 1500, 375);
    // Cancel takes no focus, so that pressing it checks no box first.
    Command1->setFocusPolicy(Qt::NoFocus);
    // makeDefault clears the default flag on every other button, so at first only the hidden
    // Record Datum 2 button holds it.
    makeDefault(cmdRecord[1]);

    for (int k = 0; k < 2; ++k)
        connect(cmdRecord[k], &QPushButton::clicked, this, [this, k] { cmdRecord_Click(k); });
    connect(cmdHangle, &QPushButton::clicked, this, &frmStationSetup::cmdHangle_Click);
    connect(calccomp, &QPushButton::clicked, this, &frmStationSetup::calccomp_Click);
    connect(cmdAcceptStation, &QPushButton::clicked, this, &frmStationSetup::cmdAcceptStation_Click);
    connect(Command1, &QPushButton::clicked, this, &frmStationSetup::Command1_Click);
    connect(txtReferenceAngle, &QLineEdit::textChanged, this, &frmStationSetup::txtReferenceAngle_Change);
    // Any change to the station's X, Y or Z text re-evaluates Accept, because stationReady reads
    // these boxes.
    for (QLineEdit* box : {txtX[0], txtY[0], txtZ[0]})
        connect(box, &QLineEdit::textChanged, this, &frmStationSetup::refreshAccept);

    measure = [] { MeasureShot(1); };
    // The earlier edition measures without the prism window; a simulated
    // instrument stands at a fixed place there.
    if (!SetupEdition().prismWindow)
        measure = [] {
            // The instrument name is upper-cased first, so "simulate" in any case gives the fixed
            // shot instead of a measurement.
            if (Instrument.toUpper() != QLatin1String("SIMULATE"))
                return MeasureShot(0);
            Shot.X = 999;
            Shot.Y = 1012;
            Shot.Z = 2;
        };
    // sendAngle is held as a replaceable member, like measure, and by default it forwards to
    // SendHorizontalAngle.
    sendAngle = [](const QString& text, int d, int m, int s) { return SendHorizontalAngle(text, d, m, s); };
    // Centring comes after setFixedSize, so it uses the window's final size.
    CenterOnMain(this);
}

void frmStationSetup::buildTypes()
{
    Frame1[2] = new QGroupBox(QStringLiteral("Setup Type"), this);
    PlaceTwips(Frame1[2], 120, 60, 5580, 2760);
    for (int k = 0; k < 4; ++k) {
        SetUpTypes[k] = new WrappedOption(QString::fromLatin1(TypeCaptions[k]), Frame1[2]);
        // Each option sits 615 below the one before it. For example, option 3 starts at 240 + 1845
        // = 2085 and ends at 2685, inside the frame's 2760.
        PlaceTwips(SetUpTypes[k], 120, 240 + 615 * k, 5340, 600);
        connect(SetUpTypes[k], &QRadioButton::clicked, this, [this, k] {
            // clicked also fires when the already checked option is clicked again. This test stops
            // SetUpTypes_Click from rerunning, which would clear boxes and withdraw Accept.
            if (chosenType != k)
                SetUpTypes_Click(k);
        });
    }
    setuphelp = new QLabel(this);
    PlaceTwips(setuphelp, 5820, 120, 3030, 2640);
    setuphelp->setAlignment(Qt::AlignCenter);
    setuphelp->setWordWrap(true);
    QFont bold = font();
    bold.setBold(true);
    setuphelp->setFont(bold);
    // The help label stays hidden until SetUpTypes_Click gives it a type's text.
    setuphelp->hide();
}

QComboBox* frmStationSetup::datumList(QWidget* parent, int list, int left, int top, int width)
{
    auto* box = new QComboBox(parent);
    box->setEditable(true);
    // NoInsert keeps typed text from ever adding an item to the datum list.
    box->setInsertPolicy(QComboBox::NoInsert);
    PlaceTwips(box, left, top, width, 315);
    connect(box, &QComboBox::activated, this, [this, list] { Station_Click(list); });
    // textEdited fires only for typing, not for setEditText. Texts set by setListText therefore
    // never run Station_Change.
    connect(box->lineEdit(), &QLineEdit::textEdited, this, [this, list] { Station_Change(list); });
    Station[list] = box;
    return box;
}

void frmStationSetup::buildStationFrame()
{
    Frame2 = new QGroupBox(QStringLiteral("Current Station"), this);
    PlaceTwips(Frame2, 120, 2880, 3240, 3300);
    datumList(Frame2, 0, 120, 300, 3000);
    auto row = [this](const char* caption, int top, int left, int width) {
        auto* label = new QLabel(QString::fromLatin1(caption), Frame2);
        // The label spans from 120 to 60 short of its box and sits 30 lower so its text lines up.
        // For example, a box at 840 gets a label 660 wide.
        PlaceTwips(label, 120, top + 30, left - 180, 255);
        auto* box = new QLineEdit(Frame2);
        PlaceTwips(box, left, top, width, 315);
        box->setAlignment(Qt::AlignRight);
        return box;
    };
    txtX[0] = row("X :", 720, 840, 2280);
    txtY[0] = row("Y :", 1080, 840, 2280);
    txtZ[0] = row("Z :", 1440, 840, 2280);
    for (QLineEdit* box : {txtX[0], txtY[0], txtZ[0]})
        LockBox(box, true);
    txtStationHeight = row("Instrument Height :", 1860, 1800, 1320);
    txtReferenceAngle = row("Horizontal Angle :", 2220, 1800, 1320);
    for (QLineEdit* box : {txtStationHeight, txtReferenceAngle}) {
        DigitsAndPoint(box);
        // The filter lets eventFilter see these two boxes' focus events, both for the checks and
        // for selecting the angle text.
        box->installEventFilter(this);
    }
    cmdHangle = new QPushButton(QStringLiteral("Set Horizontal Angle"), Frame2);
    PlaceTwips(cmdHangle, 120, 2700, 1620, 375);
    cmdHangle->hide();
    calccomp = new QPushButton(SetupEdition().flipCaption, Frame2);
    PlaceTwips(calccomp, 1800, 2700, 1320, 375);
    calccomp->hide();
}

void frmStationSetup::buildReferenceFrame(int list, int left, int height)
{
    // The datum list is 240 narrower than its frame, e.g. 2640 gives 2400, and the boxes are 600
    // narrower.
    const int width = list == 1 ? 2640 : 2610;
    auto* frame = new QGroupBox(list == 1 ? QStringLiteral("Primary Reference Datum")
                                          : QStringLiteral("Secondary Reference Datum"),
                                this);
    PlaceTwips(frame, left, 2880, width, height);
    frame->hide();
    // Frame1[0] is the primary frame and Frame1[1] the secondary, while Station, txtX, txtY and
    // txtZ keep index 0 for the current station.
    Frame1[list - 1] = frame;
    datumList(frame, list, 120, 300, width - 240);
    std::array<QLineEdit*, 3> boxes;
    const char* captions[3] = {"X", "Y", "Z"};
    for (int k = 0; k < 3; ++k) {
        auto* label = new QLabel(QString::fromLatin1(captions[k]), frame);
        PlaceTwips(label, 120, 750 + 360 * k, 300, 255);
        boxes[k] = new QLineEdit(frame);
        // Row k's box starts at 720 + 360·k, so row 2 is at 1440, with its label 30 lower.
        PlaceTwips(boxes[k], 480, 720 + 360 * k, width - 600, 315);
        boxes[k]->setAlignment(Qt::AlignRight);
        LockBox(boxes[k], true);
    }
    txtX[list] = boxes[0];
    txtY[list] = boxes[1];
    txtZ[list] = boxes[2];
}

void frmStationSetup::buildCheckFrame()
{
    frmCoordinates = new QGroupBox(QStringLiteral("Station Check"), this);
    PlaceTwips(frmCoordinates, 3480, 5340, 5370, 1335);
    frmCoordinates->hide();
    // The check grid is read-only and stays hidden inside its frame until a check is filled in.
    Grid = ReadOnlyGrid(frmCoordinates);
    PlaceTwips(Grid, 120, 270, 3600, 945);
    Label5 = new QLabel(QStringLiteral("Click Accept button to continue with this station"), frmCoordinates);
    PlaceTwips(Label5, 3840, 300, 1410, 900);
    Label5->setWordWrap(true);
}

// The earlier edition's prism list, hidden until a recording shows it.
void frmStationSetup::buildPrismList()
{
    lblPrism = new QLabel(QStringLiteral("Prism : "), this);
    PlaceTwips(lblPrism, 6240, 5400, 660, 255);
    txtPrism = new DropDownBox(false, this);
    PlaceTwips(txtPrism, 6960, 5370, 1890, 315);
    txtPrism->setPlaceholderText(QStringLiteral("Select Prism"));
    lblPrism->hide();
    txtPrism->hide();
    // The cast is needed because txtPrism is declared as a QComboBox. droppingDown lets
    // txtPrism_DropDown fill the list as it opens.
    connect(static_cast<DropDownBox*>(txtPrism), &DropDownBox::droppingDown, this, &frmStationSetup::txtPrism_DropDown);
    connect(txtPrism, &QComboBox::activated, this, &frmStationSetup::txtPrism_Click);
}

// Only the user moving on within the window checks a box, not a message box
// or another window taking the focus; a locked box holds nothing to check.
// Entering the angle box selects its text.
bool frmStationSetup::eventFilter(QObject* watched, QEvent* event)
{
    // After the click that placed the cursor.
    if (watched == txtReferenceAngle && event->type() == QEvent::FocusIn)
        QTimer::singleShot(0, txtReferenceAngle, &QLineEdit::selectAll);
    // checking is raised while a box's message shows, so focus moving to the message box cannot
    // start a second check of either box.
    if (event->type() == QEvent::FocusOut && !checking && IsUserFocusOut(event)) {
        if (watched == txtReferenceAngle && !txtReferenceAngle->isReadOnly())
            txtReferenceAngle_LostFocus();
        else if (watched == txtStationHeight && !txtStationHeight->isReadOnly())
            txtStationHeight_LostFocus();
    }
    // The event is never consumed. Focus leaves a box even when its value is bad, and the
    // lost-focus result is ignored here.
    return QDialog::eventFilter(watched, event);
}
