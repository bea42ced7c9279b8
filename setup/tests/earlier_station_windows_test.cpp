// The station windows as the earlier edition (ostrelwin10) has them. The
// set-up window:
// nothing chosen again at opening, "Compute Complement", no angle in 1 Point,
// the angle set without a question, and the prism of a set-up shot chosen
// in the window's own list after the shot, the station's height following
// it. Its 3 Point set-up, which never computed there, is the resection of
// both editions. The verification opens whatever the number of datums and
// has OK alone.
#include "earlier_edition.h"
#include "frm_station_setup.h"
#include "frm_station_verify.h"
#include "setup_look.h"
#include "station_fixture.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

using namespace Ostrel;

namespace {

const Answer OK = Answer::OK;

class EarlierStationSetup : public StationSite {
protected:
    EarlierEdition earlier;
    frmStationSetup window;
    ScriptedInstrument instrument;

    void SetUp() override
    {
        StationSite::SetUp();
        instrument.drive(window);
    }
    void open()
    {
        // A set-up memory the earlier edition does not use.
        SetupType = 2;
        LastStation = "BASE";
        ReferenceDatum = "NE";
        window.Form_Load();
    }
    QStringList stationBoxes() const
    {
        return {window.txtX[0]->text(), window.txtY[0]->text(), window.txtZ[0]->text()};
    }
    // The prism chosen in the window's own list, as the user drops it down and picks it.
    void choosePrism(const QString& name)
    {
        window.txtPrism_DropDown();
        window.txtPrism->setCurrentIndex(window.txtPrism->findText(name));
        window.txtPrism_Click();
    }
    bool accepted() const { return window.result() == QDialog::Accepted; }
};

} // namespace

TEST_F(EarlierStationSetup, OpeningChoosesDirectAndNothingElse)
{
    open();
    EXPECT_EQ(window.type(), frmStationSetup::Direct);
    for (QComboBox* list : window.Station)
        EXPECT_EQ(list->currentText(), "Select Datum");
    EXPECT_EQ(window.calccomp->text(), "Compute Complement");
    // The complement is offered for every type; 1 Point takes no angle, and
    // choosing 2 Point computes none.
    window.selectType(frmStationSetup::OnePoint);
    EXPECT_TRUE(window.txtReferenceAngle->isReadOnly());
    window.selectType(frmStationSetup::TwoPoint);
    EXPECT_TRUE(window.txtReferenceAngle->text().isEmpty());
    window.chooseDatum(0, "BASE");
    window.chooseDatum(1, "NE");
    EXPECT_EQ(window.txtReferenceAngle->text(), "45.0000");
    EXPECT_TRUE(window.calccomp->isVisibleTo(&window));
}

TEST_F(EarlierStationSetup, SetHorizontalAngleSendsAtOnce)
{
    open();
    window.txtReferenceAngle->setText("90.3");
    window.cmdHangle_Click();
    EXPECT_TRUE(prompter.messages.isEmpty());
    EXPECT_EQ(instrument.sent, QStringList{"90.3000"});
    EXPECT_TRUE(window.AngleSet);
}

TEST_F(EarlierStationSetup, OnePointTakesItsHeightFromThePrismChosenAfterTheShot)
{
    open();
    window.selectType(frmStationSetup::OnePoint);
    window.chooseDatum(1, "PEG");
    prompter.answers = {OK};
    instrument.shots = {RelativeShot{3, 4, -1.5, 9.9}};   // the prism window's height is none of its business
    window.cmdRecord_Click(0);
    EXPECT_EQ(prompter.messages, QStringList{"Press OK to record PEG"});
    EXPECT_TRUE(window.txtPrism->isVisibleTo(&window));
    EXPECT_TRUE(window.lblPrism->isVisibleTo(&window));
    EXPECT_EQ(stationBoxes(), (QStringList{"", "", ""}));
    // Accept without a prism is refused.
    EXPECT_TRUE(window.cmdAcceptStation->isEnabled());
    window.cmdAcceptStation_Click();
    EXPECT_EQ(prompter.messages.last(), "Select Prism first");
    EXPECT_FALSE(accepted());
    // The prism chosen: the station on it (datum 100, 200, 50; pole 1.5).
    choosePrism("Pole");
    EXPECT_EQ(stationBoxes(), (QStringList{"97.000", "196.000", "53.000"}));
    window.cmdAcceptStation_Click();
    ASSERT_TRUE(accepted());
    EXPECT_DOUBLE_EQ(StationZ, 53);
    // The name as a field of 50 characters, status panel 6, and no set-up memory.
    EXPECT_EQ(CurrentStation, QString("Unknown").leftJustified(50));
    EXPECT_EQ(Ostrel::StatusPanel[6], "Current Station: " + CurrentStation + "  ");
    EXPECT_EQ(cfgKey("StationName").trimmed(), "Unknown");
    EXPECT_EQ(cfgKey("StationX"), "97");
    EXPECT_EQ(cfgKey("stationZ"), "53");
    EXPECT_EQ(cfgKey("SetupType"), "2");   // as it stood: not written
    EXPECT_EQ(cfgKey("CurrentStation"), "");
    EXPECT_EQ(cfgKey("ReferenceDatum"), "");
}

TEST_F(EarlierStationSetup, TwoPointChecksTheStationWithThePrismChosenBefore)
{
    open();
    window.selectType(frmStationSetup::TwoPoint);
    window.chooseDatum(0, "BASE");
    window.chooseDatum(1, "NE");
    choosePrism("Pole");
    prompter.answers = {OK, OK};
    instrument.shots = {RelativeShot{10.004, 9.998, 0.5}};
    window.cmdRecord_Click(0);
    EXPECT_EQ(prompter.messages, (QStringList{"Aim the total station at NE and press OK to set the horizontal angle "
                                              "to 45.0000",
                                              "Now press OK to record this point."}));
    EXPECT_EQ(instrument.sent, QStringList{"45 0 0"});
    EXPECT_EQ(stationBoxes(), (QStringList{"-0.004", "0.002", "13.000"}));
    EXPECT_TRUE(window.frmCoordinates->isVisibleTo(&window));
    EXPECT_EQ(GridText(window.Grid, 1, 3), "-0.004");
    EXPECT_EQ(window.txtStationHeight->text(), "3.000");
    window.cmdAcceptStation_Click();
    ASSERT_TRUE(accepted());
    EXPECT_DOUBLE_EQ(StationZ, 13);
}

// The earlier edition's 3 Point never computed a station; here it is the
// resection, the second shot's prism chosen in the list.
TEST_F(EarlierStationSetup, ThreePointComputesTheResection)
{
    open();
    window.selectType(frmStationSetup::ThreePoint);
    window.chooseDatum(1, "WEST");
    window.chooseDatum(2, "EAST");
    const double r = std::sqrt(5000.0);
    prompter.answers = {OK, OK};
    instrument.shots = {RelativeShot{0, r, 0, 0, 0}, RelativeShot{r, 0, -1, 0, 90}};
    window.cmdRecord_Click(0);
    ASSERT_TRUE(window.cmdRecord[1]->isVisibleTo(&window));
    window.cmdRecord_Click(1);
    EXPECT_EQ(instrument.sent, (QStringList{"0 0 0", "44 59 59"}));
    choosePrism("Pole");
    EXPECT_EQ(stationBoxes(), (QStringList{"50.000", "50.000", "8.500"}));
    window.cmdAcceptStation_Click();
    ASSERT_TRUE(accepted());
    EXPECT_DOUBLE_EQ(StationY, 50);
}

TEST_F(EarlierStationSetup, ASimulatedInstrumentStandsAtAFixedPlace)
{
    Instrument = "Simulate";
    frmStationSetup simulated;
    simulated.sendAngle = [](const QString&, int, int, int) { return true; };
    simulated.Form_Load();
    simulated.selectType(frmStationSetup::OnePoint);
    simulated.chooseDatum(1, "PEG");
    prompter.answers = {OK};
    simulated.cmdRecord_Click(0);
    simulated.txtPrism_DropDown();
    simulated.txtPrism->setCurrentIndex(0);
    simulated.txtPrism_Click();
    // PEG (100, 200, 50) less the shot 999, 1012, 2, with the pole's 1.5.
    EXPECT_EQ(simulated.txtX[0]->text(), "-899.000");
    EXPECT_EQ(simulated.txtY[0]->text(), "-812.000");
    EXPECT_EQ(simulated.txtZ[0]->text(), "49.500");
}

TEST_F(EarlierStationSetup, VerificationOpensWithAnyNumberOfDatumsAndHasOKAlone)
{
    CurrentStation = QString("BASE").leftJustified(50);
    for (int datums : {1, 0}) {
        removeDatums(datums);
        bool opened = false;
        frmStationVerify::showModal(nullptr, [&](QDialog& d) {
            auto& verify = dynamic_cast<frmStationVerify&>(d);
            opened = true;
            EXPECT_FALSE(verify.Command2->isVisibleTo(&verify));
            EXPECT_EQ(verify.txtStationName->text(), CurrentStation);
            return 0;
        });
        EXPECT_TRUE(opened) << datums;
    }
    EXPECT_TRUE(prompter.messages.isEmpty());
}
