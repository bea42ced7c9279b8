// The station set-up window: setting the angle, the recording steps of each
// set-up type, Accept and Cancel.
#include "frm_station_setup.h"

#include "cfg_keys.h"
#include "disabled_widgets.h"
#include "edition.h"
#include "helpers.h"
#include "ini_section.h"
#include "prompter.h"
#include "restoring.h"
#include "screens.h"
#include "setup_edition.h"
#include "setup_look.h"
#include "state.h"
#include "value_checks.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTableWidget>

using namespace Ostrel;

namespace {

// Shown by each path that checks the typed reference angle: the angle button, the complement
// button and the one-point recording.
const QString AngleRange =
    QStringLiteral("Enter value between 0 and 360 degrees (ddd.mmss) for Angle to Reference Datum");
const QString SelectPrimary = QStringLiteral("Select a Primary Reference datum.");
const QString SelectStation = QStringLiteral("Select the datum of the Current Station.");

// Why a datum's name that Accept is to write into the CFG file cannot go
// there, or none: a database written by another program can name a datum
// with a line break, which would split the file's line.
std::optional<QString> namesRefusal(const QString& station, bool references)
{
    // Checks the Current Station first, and the two reference datums only when references is true;
    // the first refusal found is returned, so the user sees one name at a time.
    const QString named = QStringLiteral("The name of the ");
    if (auto refusal = ControlCharacterRefusal(named + QStringLiteral("Current Station"), station))
        return refusal;
    if (!references)
        return std::nullopt;
    if (auto refusal = ControlCharacterRefusal(named + QStringLiteral("Primary Reference Datum"), ReferenceDatum))
        return refusal;
    return ControlCharacterRefusal(named + QStringLiteral("Secondary Reference Datum"), ReferenceDatum2);
}

} // namespace

// True only for an OK answer; any other answer is false, which every caller takes as the end of
// its step.
bool frmStationSetup::ask(const QString& question)
{
    return MsgBox(question, Buttons::OKCancel) == Answer::OK;
}

// While the instrument is talked to, only Cancel acts: nothing may change
// the window under the running step, nor close it.
bool frmStationSetup::exchange(const std::function<bool()>& step)
{
    // Accept follows the window again however the step ends, once the
    // inputs are back (the guard made first goes last).
    const auto acceptAgain = qScopeGuard([this] { refreshAccept(); });
    // Raised holds waiting up until it goes out of scope, so the click handlers and Cancel can
    // tell that an exchange is running.
    const Raised running(waiting);
    const DisabledWidgets inputs{Frame1[0], Frame1[1], Frame1[2], Frame2, cmdRecord[0], frmCoordinates};
    // Called while waiting is raised and the inputs are disabled, so Accept reflects the running
    // exchange.
    refreshAccept();
    // The step's result is passed back unchanged: false means it failed or was cancelled, and
    // callers then stop without setting anything.
    return step();
}

bool frmStationSetup::shoot()
{
    return exchange([this] {
        // Cleared first so that a Cancel left over from an earlier shot does not count; the shot
        // counts only if nothing raised the flag during measure.
        CancelFlag = false;
        measure();
        return !CancelFlag;
    });
}

RelativeShot frmStationSetup::lastShot() const
{
    // Taken straight after a shot, before the next measurement overwrites the global Shot.
    return {Shot.X, Shot.Y, Shot.Z, Shot.PoleHeight, Shot.Hangle};
}

void frmStationSetup::cmdHangle_Click()
{
    // A press during an exchange or a recording step is ignored, so only one conversation with the
    // instrument runs at a time.
    if (waiting || stepRunning)
        return;
    // The checked text is put back into the box, so the box shows the same value that is sent.
    const std::optional<QString> angle = CheckedAngleText(txtReferenceAngle->text());
    if (!angle) {
        MsgBox(AngleRange);
        return;
    }
    txtReferenceAngle->setText(*angle);
    // Whether the user is asked first depends on the edition; otherwise the angle is sent at once.
    if (SetupEdition().askBeforeSettingAngle
        && !ask(QStringLiteral("Aim the total station at datum and press OK to set the horizontal angle to ") + *angle))
        return;
    if (!exchange([&] { return sendAngle(*angle, 0, 0, 0); }))
        return;
    AngleSet = true;
    // The default button moves to the next step: Accept when the station check is showing,
    // otherwise the first record button.
    makeDefault(frmCoordinates->isVisible() ? cmdAcceptStation : cmdRecord[0]);
}

void frmStationSetup::calccomp_Click()
{
    // An empty box is left alone with no message; only a typed value is checked and flipped.
    if (txtReferenceAngle->text().isEmpty())
        return;
    if (!CheckedAngleText(txtReferenceAngle->text())) {
        MsgBox(AngleRange);
        return;
    }
    txtReferenceAngle->setText(FlipReferenceAngle(txtReferenceAngle->text()));
}

void frmStationSetup::cmdRecord_Click(int index)
{
    if (waiting || stepRunning)
        return;
    // stepRunning stays raised through the whole recording, including its questions, and the
    // pressed button stays disabled for the same span.
    const Raised running(stepRunning);
    const DisabledWidgets pressed{cmdRecord[index]};
    // Every set-up type except Direct records with a prism, so an empty prism list stops the step
    // before any question is asked.
    if (chosenType != Direct && PrismList.empty()) {
        MsgBox(QStringLiteral("No prisms defined - cannot initialize station"));
        return;
    }
    switch (chosenType) {
    case OnePoint: recordOnePoint(); break;
    case TwoPoint: recordTwoPoint(); break;
    // Three-point takes two presses: button 0 records the first datum and any other index records
    // the second.
    case ThreePoint: index == 0 ? recordFirstDatum() : recordSecondDatum(); break;
    // Direct records nothing here; Accept takes its station from the boxes and the typed station
    // height.
    default: break;
    }
}

void frmStationSetup::recordOnePoint()
{
    const std::optional<Point3> primary = datumOf(1);
    if (!primary) {
        MsgBox(SelectPrimary);
        return;
    }
    const QString name = Station[1]->currentText();
    // The angle is sent only when one was typed and none has been set yet; with an empty box the
    // instrument's circle is left as it is.
    if (!txtReferenceAngle->text().isEmpty() && !AngleSet) {
        const std::optional<QString> angle = CheckedAngleText(txtReferenceAngle->text());
        if (!angle) {
            MsgBox(AngleRange);
            return;
        }
        txtReferenceAngle->setText(*angle);
        if (!ask(QStringLiteral("Aim the total station at ") + name
                 + QStringLiteral(" and press OK to set the horizontal angle to ") + *angle))
            return;
        if (!exchange([&] { return sendAngle(*angle, 0, 0, 0); }))
            return;
        AngleSet = true;
    }
    // A Cancel answer or a cancelled shot ends the step, and no station is offered.
    if (!ask(QStringLiteral("Press OK to record ") + name) || !shoot())
        return;
    // The datum and shot are captured by value, so the station can be worked out again for each
    // pole height a later prism choice gives; mutable lets the lambda write that height into its
    // own copy of the shot.
    stationRecorded([this, primary = *primary, shot = lastShot()](double h) mutable {
        shot.poleHeight = h;
        showStation(OnePointStation(primary, shot));
    });
}

void frmStationSetup::recordTwoPoint()
{
    // The datums are compared by their shown names, so two entries with the same name count as the
    // same datum.
    if (Station[0]->currentText() == Station[1]->currentText()) {
        MsgBox(QStringLiteral("You have to select two different datums: the one you are currently setup over and a "
                              "reference datum."),
               Buttons::OK, Icon::Information);
        return;
    }
    const std::optional<Point3> primary = datumOf(1);
    // The station datum is checked before the primary, so its message comes first when both are
    // missing.
    if (!stationDatum) {
        MsgBox(SelectStation);
        return;
    }
    if (!primary) {
        MsgBox(SelectPrimary);
        return;
    }
    const QString name = Station[1]->currentText();
    if (!AngleSet) {
        // The circle is oriented to the azimuth from the station datum to the reference datum and
        // sent as degrees, minutes and seconds with no text.
        const DMS azimuth = AzimuthBetween(*stationDatum, *primary);
        if (!ask(QStringLiteral("Aim the total station at ") + name
                 + QStringLiteral(" and press OK to set the horizontal angle to ") + ReferenceAngleText(azimuth)))
            return;
        if (!exchange([&] { return sendAngle(QString(), azimuth.degrees, azimuth.minutes, azimuth.seconds); }))
            return;
        AngleSet = true;
    }
    // An edition may supply its own record question; an empty one keeps the default that names the
    // datum.
    const QString record = SetupEdition().twoPointRecordQuestion.isEmpty()
        ? QStringLiteral("Now press OK to record ") + name
        : SetupEdition().twoPointRecordQuestion;
    if (!ask(record) || !shoot())
        return;
    // Both known datums travel with the shot, so the check against the station datum is done again
    // for each pole height.
    stationRecorded([this, expected = *stationDatum, primary = *primary, shot = lastShot()](double h) mutable {
        shot.poleHeight = h;
        showStation(TwoPointCheck(expected, primary, shot).station);
        fillCheck(expected);
    });
}

// The recorded station against the datum under the instrument, as the
// boxes show them.
void frmStationSetup::fillCheck(const Point3& expected)
{
    // The station just shown is read back from the row-0 boxes; if they do not form a point, no
    // check is shown.
    const std::optional<Point3> recorded = datumOf(0);
    if (!recorded)
        return;
    // Each difference is recorded minus expected; for example, expected X 100.000 and recorded
    // 100.012 give 0.012.
    FillGrid(Grid, {{QString(), QStringLiteral("Expected"), QStringLiteral("Recorded"), QStringLiteral("Difference")},
                    {QStringLiteral("X"), Fixed(expected.x, 3), txtX[0]->text(), Fixed(recorded->x - expected.x, 3)},
                    {QStringLiteral("Y"), Fixed(expected.y, 3), txtY[0]->text(), Fixed(recorded->y - expected.y, 3)}});
    // The Z difference goes into the station height box, not the grid.
    txtStationHeight->setText(Fixed(recorded->z - expected.z, 3));
    frmCoordinates->show();
}

void frmStationSetup::recordFirstDatum()
{
    const std::optional<Point3> primary = datumOf(1);
    if (!primary) {
        MsgBox(SelectPrimary);
        return;
    }
    if (!ask(QStringLiteral("Aim the total station at ") + Station[1]->currentText() + QStringLiteral(" and press Ok.")))
        return;
    // The resection starts over: the circle is set to 0 on this datum, so a
    // station computed before no longer holds.
    cmdRecord[1]->hide();
    clearBoxes(0);
    // Accept stays refused until the second datum gives a station.
    acceptAllowed = false;
    refreshAccept();
    // The circle is zeroed on the first datum before it is shot, so the first shot's horizontal
    // angle is measured from that datum.
    if (!exchange([this] { return sendAngle(QString(), 0, 0, 0); }) || !shoot())
        return;
    // The first datum and shot are kept only after a successful shot, and only then is the second
    // button shown.
    firstDatum = *primary;
    firstShot = lastShot();
    cmdRecord[1]->setEnabled(true);
    cmdRecord[1]->show();
}

void frmStationSetup::recordSecondDatum()
{
    const std::optional<Point3> secondary = datumOf(2);
    if (!secondary) {
        MsgBox(QStringLiteral("Select a second datum point."));
        return;
    }
    if (!ask(QStringLiteral("Aim the total station at ") + Station[2]->currentText() + QStringLiteral(" and press Ok."))
        || !shoot())
        return;
    // Pairs the first datum and shot kept from the earlier press with the second datum and the
    // shot just taken.
    const Resection r = ResectTwoDatums(firstDatum, firstShot, *secondary, lastShot());
    // A refused geometry sends no angle, and the boxes stay as the first step cleared them.
    if (r.refusal != ResectionRefusal::None) {
        MsgBox(ResectionMessage(r.refusal), Buttons::OK, Icon::Information);
        return;
    }
    // The instrument still points at the secondary datum; a station whose
    // circle could not be oriented is not offered.
    const DMS& a = r.angleToSend;
    if (!exchange([&] { return sendAngle(QString(), a.degrees, a.minutes, a.seconds); })) {
        clearBoxes(0);
        return;
    }
    // The whole resection is computed again with the chosen pole height, because that height
    // changes the shot the station comes from.
    stationRecorded([this, primary = firstDatum, first = firstShot, secondary = *secondary,
                     shot = lastShot()](double h) mutable {
        shot.poleHeight = h;
        showStation(ResectTwoDatums(primary, first, secondary, shot).station);
    });
}

// After a recording the station is offered. The earlier edition asks for
// the prism in the window's own list, which then makes the station; a
// prism chosen there before makes it at once.
void frmStationSetup::stationRecorded(std::function<void(double poleHeight)> complete)
{
    // Kept so that a later prism choice can work the station out again with that prism's pole
    // height.
    completeStation = std::move(complete);
    // The earlier edition uses the shot's own pole height at once and drops the completion, so a
    // later prism click changes nothing.
    if (SetupEdition().prismWindow) {
        completeStation(Shot.PoleHeight);
        completeStation = nullptr;
        stationAvailable();
        return;
    }
    // The station boxes stay empty and the check stays hidden until a pole height is known; a
    // prism already chosen fills them at once.
    for (QLineEdit* box : {txtX[0], txtY[0], txtZ[0]})
        box->clear();
    frmCoordinates->hide();
    if (const std::optional<double> h = chosenPoleHeight())
        completeStation(*h);
    stationAvailable();
    lblPrism->show();
    txtPrism->show();
    txtPrism->setFocus();
}

// The recording screen's prisms, the one chosen before still chosen.
void frmStationSetup::txtPrism_DropDown()
{
    // The list is rebuilt from PrismList on each drop-down, with each prism's number as item data;
    // a name no longer listed leaves index -1, so nothing is chosen.
    const QString chosen = txtPrism->currentText();
    txtPrism->clear();
    for (const PrismItem& p : PrismList)
        txtPrism->addItem(p.name, p.k);
    txtPrism->setCurrentIndex(txtPrism->findText(chosen));
}

void frmStationSetup::txtPrism_Click()
{
    // Each pick works the station out again while a completion is kept; Accept is then judged
    // again either way.
    if (const std::optional<double> h = chosenPoleHeight(); h && completeStation)
        completeStation(*h);
    refreshAccept();
}

std::optional<double> frmStationSetup::chosenPoleHeight() const
{
    // No pick, or item data outside 1 to MaxPrisms, gives no height; the bound keeps the
    // PoleHeights index in range, so data 3 reads PoleHeights[3].
    if (txtPrism->currentIndex() < 0)
        return std::nullopt;
    const int k = txtPrism->currentData().toInt();
    if (k < 1 || k > MaxPrisms)
        return std::nullopt;
    return PoleHeights[k];
}

void frmStationSetup::cmdAcceptStation_Click()
{
    if (waiting || stepRunning || !cmdAcceptStation->isEnabled())
        return;
    // While a completion is kept the station depends on the prism, so Accept waits until one is
    // chosen.
    if (completeStation && !chosenPoleHeight()) {
        MsgBox(QStringLiteral("Select Prism first"));
        return;
    }
    double height = 0;
    // Only a Direct set-up adds a typed station height to Z; the other types add 0.
    if (chosenType == Direct) {
        if (txtStationHeight->text().trimmed().isEmpty()) {
            MsgBox(QStringLiteral("Warning: You have not included a station height."));
            return;
        }
        const std::optional<double> h = BoxNumber(txtStationHeight->text());
        if (!h) {
            MsgBox(QStringLiteral("Enter Station Height as numeric value"));
            return;
        }
        height = *h;
    }
    const std::optional<Point3> station = datumOf(0);
    // Without coordinates in the station boxes, Accept does nothing and shows no message.
    if (!station)
        return;
    const SetupRules& edition = SetupEdition();
    // Names are checked before any global is written, so a refusal leaves the current station as
    // it was.
    if (const std::optional<QString> refusal = namesRefusal(Station[0]->currentText(), edition.setupMemoryKeys)) {
        MsgBox(*refusal);
        return;
    }
    StationX = station->x;
    StationY = station->y;
    StationZ = station->z + height;
    CurrentStation = LastStation = StationNameField(Station[0]->currentText());
    StationInitialized = true;
    warning(Warning::Station) = false;
    StatusPanel[Rules().stationPanel] = QStringLiteral("Current Station: ") + CurrentStation + QStringLiteral("  ");
    // Called after every station global is set, so the screens read the new values.
    screens().StateChanged();
    KeyTable keys{{edition.stationNameKey, CurrentStation},
                  {QStringLiteral("StationX"), PlainNumber(StationX)},
                  {QStringLiteral("stationY"), PlainNumber(StationY)},
                  {QStringLiteral("stationZ"), PlainNumber(StationZ)}};
    // The earlier edition keeps no set-up memory.
    if (edition.setupMemoryKeys)
        keys += KeyTable{{QStringLiteral("ReferenceDatum"), ReferenceDatum},
                         {QStringLiteral("ReferenceDatum2"), ReferenceDatum2},
                         {QStringLiteral("SetupType"), QString::number(chosenType)}};
    // Written after the globals are set, and then the window closes as accepted.
    WriteCfgKeys(keys);
    done(Accepted);
}

// Esc and Cancel stop a running measurement; otherwise they close the
// window, unless a step is still under way.
void frmStationSetup::Command1_Click()
{
    // A visible panel 7 is read as a measurement running: Cancel then only raises CancelFlag,
    // which the shot's caller takes as no shot.
    if (StatusPanelVisible[7]) {
        CancelFlag = true;
        return;
    }
    if (ShotInProgress || waiting || stepRunning)
        return;
    done(Rejected);
}
