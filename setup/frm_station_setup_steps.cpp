// The station set-up window: setting the angle, the recording steps of each
// set-up type, Accept and Cancel.
#include "frm_station_setup.h"

#include "cfg_keys.h"
#include "helpers.h"
#include "prompter.h"
#include "screens.h"
#include "setup_look.h"
#include "state.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

using namespace Ostrel;

namespace {

const QString AngleRange =
    QStringLiteral("Enter value between 0 and 360 degrees (ddd.mmss) for Angle to Reference Datum");
const QString SelectPrimary = QStringLiteral("Select a Primary Reference datum.");
const QString SelectStation = QStringLiteral("Select the datum of the Current Station.");

// Disables the widgets for its lifetime and gives each its state back.
class Disabled {
public:
    explicit Disabled(std::initializer_list<QWidget*> widgets)
    {
        for (QWidget* w : widgets) {
            held.push_back({w, w->isEnabled()});
            w->setEnabled(false);
        }
    }
    ~Disabled()
    {
        for (const auto& [w, enabled] : held)
            w->setEnabled(enabled);
    }

private:
    std::vector<std::pair<QWidget*, bool>> held;
};

// A flag set for the lifetime of a scope.
class Raised {
public:
    explicit Raised(bool& flag) : flag(flag) { flag = true; }
    ~Raised() { flag = false; }

private:
    bool& flag;
};

} // namespace

bool frmStationSetup::ask(const QString& question)
{
    return MsgBox(question, Buttons::OKCancel) == Answer::OK;
}

// While the instrument is talked to, only Cancel acts: nothing may change
// the window under the running step, nor close it.
bool frmStationSetup::exchange(const std::function<bool()>& step)
{
    bool done = false;
    {
        Raised running(waiting);
        Disabled inputs({Frame1[0], Frame1[1], Frame1[2], Frame2, cmdRecord[0], frmCoordinates});
        refreshAccept();
        done = step();
    }
    refreshAccept();
    return done;
}

bool frmStationSetup::shoot()
{
    return exchange([this] {
        CancelFlag = false;
        measure();
        return !CancelFlag;
    });
}

RelativeShot frmStationSetup::lastShot() const
{
    return {Shot.X, Shot.Y, Shot.Z, Shot.PoleHeight, Shot.Hangle};
}

void frmStationSetup::cmdHangle_Click()
{
    if (waiting || stepRunning)
        return;
    const std::optional<QString> angle = CheckedAngleText(txtReferenceAngle->text());
    if (!angle) {
        MsgBox(AngleRange);
        return;
    }
    txtReferenceAngle->setText(*angle);
    if (!ask(QStringLiteral("Aim the total station at datum and press OK to set the horizontal angle to ") + *angle))
        return;
    if (!exchange([&] { return sendAngle(*angle, 0, 0, 0); }))
        return;
    AngleSet = true;
    makeDefault(frmCoordinates->isVisible() ? cmdAcceptStation : cmdRecord[0]);
}

void frmStationSetup::calccomp_Click()
{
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
    Raised running(stepRunning);
    Disabled pressed({cmdRecord[index]});
    if (chosenType != Direct && PrismList.empty()) {
        MsgBox(QStringLiteral("No prisms defined - cannot initialize station"));
        return;
    }
    switch (chosenType) {
    case OnePoint: recordOnePoint(); break;
    case TwoPoint: recordTwoPoint(); break;
    case ThreePoint: index == 0 ? recordFirstDatum() : recordSecondDatum(); break;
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
    if (!ask(QStringLiteral("Press OK to record ") + name) || !shoot())
        return;
    showStation(OnePointStation(*primary, lastShot()));
    stationAvailable();
}

void frmStationSetup::recordTwoPoint()
{
    if (Station[0]->currentText() == Station[1]->currentText()) {
        MsgBox(QStringLiteral("You have to select two different datums: the one you are currently setup over and a "
                              "reference datum."),
               Buttons::OK, Icon::Information);
        return;
    }
    const std::optional<Point3> primary = datumOf(1);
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
        const DMS azimuth = AzimuthBetween(*stationDatum, *primary);
        if (!ask(QStringLiteral("Aim the total station at ") + name
                 + QStringLiteral(" and press OK to set the horizontal angle to ") + ReferenceAngleText(azimuth)))
            return;
        if (!exchange([&] { return sendAngle(QString(), azimuth.degrees, azimuth.minutes, azimuth.seconds); }))
            return;
        AngleSet = true;
    }
    if (!ask(QStringLiteral("Now press OK to record ") + name) || !shoot())
        return;
    const StationCheck check = TwoPointCheck(*stationDatum, *primary, lastShot());
    showStation(check.station);
    fillCheck(*stationDatum);
    stationAvailable();
}

// The recorded station against the datum under the instrument, as the
// boxes show them.
void frmStationSetup::fillCheck(const Point3& expected)
{
    const std::optional<Point3> recorded = datumOf(0);
    if (!recorded)
        return;
    FillGrid(Grid, {{QString(), QStringLiteral("Expected"), QStringLiteral("Recorded"), QStringLiteral("Difference")},
                    {QStringLiteral("X"), Fixed(expected.x, 3), txtX[0]->text(), Fixed(recorded->x - expected.x, 3)},
                    {QStringLiteral("Y"), Fixed(expected.y, 3), txtY[0]->text(), Fixed(recorded->y - expected.y, 3)}});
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
    acceptAllowed = false;
    refreshAccept();
    if (!exchange([this] { return sendAngle(QString(), 0, 0, 0); }) || !shoot())
        return;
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
    const Resection r = ResectTwoDatums(firstDatum, firstShot, *secondary, lastShot());
    if (r.refusal != ResectionRefusal::None) {
        MsgBox(ResectionMessage(r.refusal), Buttons::OK, Icon::Information);
        return;
    }
    showStation(r.station);
    // The instrument still points at the secondary datum; a station whose
    // circle could not be oriented is not offered.
    const DMS& a = r.angleToSend;
    if (!exchange([&] { return sendAngle(QString(), a.degrees, a.minutes, a.seconds); })) {
        clearBoxes(0);
        return;
    }
    stationAvailable();
}

void frmStationSetup::cmdAcceptStation_Click()
{
    if (waiting || stepRunning || !cmdAcceptStation->isEnabled())
        return;
    double height = 0;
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
    const Point3 station = *datumOf(0);
    StationX = station.x;
    StationY = station.y;
    StationZ = station.z + height;
    CurrentStation = LastStation = Station[0]->currentText();
    StationInitialized = true;
    warning(Warning::Station) = false;
    StatusPanel[5] = QStringLiteral("Current Station: ") + CurrentStation + QStringLiteral("  ");
    screens().StateChanged();
    WriteCfgKeys({{QStringLiteral("CurrentStation"), CurrentStation},
                  {QStringLiteral("StationX"), PlainNumber(StationX)},
                  {QStringLiteral("stationY"), PlainNumber(StationY)},
                  {QStringLiteral("stationZ"), PlainNumber(StationZ)},
                  {QStringLiteral("ReferenceDatum"), ReferenceDatum},
                  {QStringLiteral("ReferenceDatum2"), ReferenceDatum2},
                  {QStringLiteral("SetupType"), QString::number(chosenType)}});
    done(Accepted);
}

// Esc and Cancel stop a running measurement; otherwise they close the
// window, unless a step is still under way.
void frmStationSetup::Command1_Click()
{
    if (StatusPanelVisible[7]) {
        CancelFlag = true;
        return;
    }
    if (ShotInProgress || waiting || stepRunning)
        return;
    done(Rejected);
}
