/*
 * Tests shot geometry and MeasureSiteShot against the program's global state. That state includes
 * Instrument, the station coordinates, Shot, CancelFlag, SpeakUnitID and CurrentEdition, which
 * each test sets directly. PrismScreens takes the place of the prism window through setScreens.
 * ScriptedPrompter and TestVoice capture the messages shown and the texts spoken.
 */
#include "shot.h"

#include "scripted_prompter.h"
#include "screens.h"
#include "speech.h"
#include "state.h"
#include "test_voice.h"

#include <QSet>
#include <gtest/gtest.h>

using namespace Ostrel;
using namespace OstrelWindows;

namespace {

struct GeometryCase {
    const char* name;
    double slope, hangle, vangle, offset, constant;
    double x, y, z, correctedSlope;
};
void PrintTo(const GeometryCase& c, std::ostream* os) { *os << c.name; }

class GeometryTest : public testing::TestWithParam<GeometryCase> {};

// The cases show the angle rules: Hangle in degrees clockwise from +Y, and Vangle from the zenith.
// For ThirtyDegreesUp, the horizontal distance is 10·sin60 = 8.660, so X = 8.660·sin30 = 4.330, Y
// = 8.660·cos30 = 7.5 and Z = 10·cos60 = 5.
TEST_P(GeometryTest, GivesCoordinatesRelativeToTheInstrument)
{
    const GeometryCase& c = GetParam();
    ShotData shot;
    shot.SlopeD = c.slope;
    shot.Hangle = c.hangle;
    shot.Vangle = c.vangle;
    shot.PoleOffset = c.offset;
    shot.PrismConstant = c.constant;
    ComputeShotXYZ(shot);
    EXPECT_NEAR(shot.X, c.x, 1e-6);
    EXPECT_NEAR(shot.Y, c.y, 1e-6);
    EXPECT_NEAR(shot.Z, c.z, 1e-6);
    // SlopeD is corrected in place. When PoleOffset is zero it stays as measured. Otherwise it
    // becomes slope − constant + offset, so 12 − (−0.03) + 0.03 = 12.06.
    EXPECT_NEAR(shot.SlopeD, c.correctedSlope, 1e-9);
}

// In Downhill, a Vangle of 98.2525 gives cos = −0.1465, so Z = −1.465 and Y = 10·sin = 9.892.
INSTANTIATE_TEST_SUITE_P(
    Shots, GeometryTest,
    testing::Values(GeometryCase{"Level", 10, 0, 90, 0, 0, 0, 10, 0, 10},
                    GeometryCase{"Downhill", 10, 0, 98.2525, 0, 0, 0, 9.892120, -1.464907, 10},
                    GeometryCase{"East", 10, 90, 90, 0, 0, 10, 0, 0, 10},
                    GeometryCase{"South", 10, 180, 90, 0, 0, 0, -10, 0, 10},
                    GeometryCase{"West", 10, 270, 90, 0, 0, -10, 0, 0, 10},
                    GeometryCase{"ThirtyDegreesUp", 10, 30, 60, 0, 0, 4.330127, 7.5, 5, 10},
                    GeometryCase{"OffsetReplacesConstant", 12, 0, 90, 0.030, -0.030, 0, 12.06, 0, 12.06},
                    GeometryCase{"OffsetEqualToConstant", 12, 0, 90, 0.030, 0.030, 0, 12, 0, 12},
                    GeometryCase{"OffsetWithoutConstant", 12, 0, 90, 0.030, 0, 0, 12.03, 0, 12.03},
                    GeometryCase{"NoOffsetKeepsTheMeasurement", 12, 0, 90, 0, -0.030, 0, 12, 0, 12},
                    GeometryCase{"ConstantReadAsSinglePrecision", 12, 0, 90, static_cast<float>(0.03), 0.03, 0,
                                 12, 0, 12}),
    [](const testing::TestParamInfo<GeometryCase>& info) { return std::string(info.param.name); });

// A simulated point lies in [x, x + 2) x [y, y + 1) x [z, z + 1).
void ExpectSimulatedAround(double x, double y, double z)
{
    // These checks read the global Shot left by the last MeasureSiteShot.
    EXPECT_GE(Shot.X, x);
    EXPECT_LT(Shot.X, x + 2);
    EXPECT_GE(Shot.Y, y);
    EXPECT_LT(Shot.Y, y + 1);
    EXPECT_GE(Shot.Z, z);
    EXPECT_LT(Shot.Z, z + 1);
}

TEST(Shot, SimulatedShotWithoutStation)
{
    // The instrument name is matched without regard to case ("simulate" below works too).
    Instrument = "Simulate";
    MeasureSiteShot(0);
    EXPECT_FALSE(CancelFlag);
    ExpectSimulatedAround(1000, 1000, 0);
    EXPECT_EQ(Shot.Hangle, 111.505);
    EXPECT_EQ(Shot.Vangle, 98.2525);
    // The simulated point has fixed angles, and its slope distance is its straight distance from
    // the origin.
    EXPECT_DOUBLE_EQ(Shot.SlopeD, std::sqrt(Shot.X * Shot.X + Shot.Y * Shot.Y + Shot.Z * Shot.Z));
    EXPECT_FALSE(StatusPanelVisible[6]);
    EXPECT_FALSE(StatusPanelVisible[7]);
}

TEST(Shot, SiteShotAddsTheStationAndTakesThePoleHeightOff)
{
    Instrument = "simulate";
    StationX = 100;
    StationY = 200;
    StationZ = 50;
    Shot.PoleHeight = 1.5;
    MeasureSiteShot(0);
    // The station is added and the pole height taken off Z: 0 + 50 − 1.5 gives a Z from 48.5.
    ExpectSimulatedAround(1100, 1200, 48.5);
}

// The recording screen's prism window, scripted.
class PrismScreens : public Screens {
public:
    // Registers itself as the current Screens and unregisters on destruction, so it must outlive
    // every MeasureSiteShot that uses it.
    PrismScreens() { setScreens(this); }
    ~PrismScreens() override { setScreens(nullptr); }
    void ShowPrismWindow() override
    {
        ++shown;
        // Cancelling sets the global CancelFlag; otherwise the window leaves a pole height of 2.
        if (cancel)
            CancelFlag = true;
        else
            Shot.PoleHeight = 2;
    }
    int shown = 0;
    bool cancel = false;
};

TEST(Shot, PrismWindowIsShownOnlyWhenAskedFor)
{
    PrismScreens screens;
    Instrument = "Simulate";
    MeasureSiteShot(0);
    EXPECT_EQ(screens.shown, 0);
    // Only a nonzero argument shows the prism window. With a pole height of 2, Z falls in [−2,
    // −1).
    MeasureSiteShot(1);
    EXPECT_EQ(screens.shown, 1);
    EXPECT_FALSE(CancelFlag);
    EXPECT_GE(Shot.Z, -2);
    EXPECT_LT(Shot.Z, -1);
}

TEST(Shot, CancelledPrismWindowCancelsTheShot)
{
    PrismScreens screens;
    screens.cancel = true;
    Instrument = "Simulate";
    StationX = 100;
    MeasureSiteShot(1);
    EXPECT_TRUE(CancelFlag);
    // The shot stops at the cancel, before the station's 100 is added to X.
    EXPECT_LT(Shot.X, 1002);   // no station added
}

TEST(Shot, NoneGivesTheUnknownErrorAndNoShot)
{
    ScriptedPrompter prompter;
    // "None" shows the unknown-error message, sets CancelFlag, clears ShotInProgress and leaves
    // Shot untouched.
    Instrument = "None";
    Shot.X = 5;
    MeasureSiteShot(0);
    EXPECT_TRUE(CancelFlag);
    EXPECT_EQ(prompter.messages, QStringList{"ERROR: Unknown error.  Shot must be retaken."});
    EXPECT_EQ(Shot.X, 5);
    EXPECT_FALSE(ShotInProgress);
}

TEST(Shot, CuesAreSpokenOnlyWithTheOptionOn)
{
    TestVoice voice;
    Instrument = "Simulate";
    MeasureSiteShot(0);
    EXPECT_TRUE(voice.texts().isEmpty());
    SpeakUnitID = true;
    MeasureSiteShot(0);
    // Two cues per shot: one before the measurement and one after it succeeds.
    EXPECT_EQ(voice.texts(), (QStringList{"shoeshoeshoe  Shooting", "Got it"}));
}

TEST(Shot, ErrorCueAndMessage)
{
    TestVoice voice;
    ScriptedPrompter prompter;
    SpeakUnitID = true;
    Instrument = "None";
    MeasureSiteShot(0);
    // A failed shot ends with "Shot error" instead of "Got it".
    EXPECT_EQ(voice.texts(), (QStringList{"shoeshoeshoe  Shooting", "Shot error"}));
}

} // namespace

// The earlier edition draws its simulated point elsewhere: X from 999 to
// 1002 in steps of whole metres plus a fraction, Y from 1013 to 1014.
TEST(Shot, EachEditionSimulatesItsOwnPoint)
{
    struct Case {
        Edition edition;
        double x, xWidth, y;
    };
    // V11 draws X from [1000, 1002) and Y from [1000, 1001). V10 draws X from [999, 1002) and Y
    // from [1013, 1014).
    for (const Case& c : {Case{Edition::V11, 1000, 2, 1000}, Case{Edition::V10, 999, 3, 1013}}) {
        CurrentEdition = c.edition;
        Instrument = "Simulate";
        QSet<int> metres;
        for (int k = 0; k < 200; ++k) {
            MeasureSiteShot(0);
            ASSERT_FALSE(CancelFlag);
            EXPECT_GE(Shot.X, c.x);
            EXPECT_LT(Shot.X, c.x + c.xWidth);
            EXPECT_GE(Shot.Y, c.y);
            EXPECT_LT(Shot.Y, c.y + 1);
            EXPECT_GE(Shot.Z, 0);
            EXPECT_LT(Shot.Z, 1);
            metres.insert(int(Shot.X));
        }
        // 200 shots must touch every whole metre in the X range: two for V11, three for V10.
        EXPECT_EQ(metres.size(), c.xWidth) << int(c.edition);
    }
    // CurrentEdition is global, so it is set back for the tests that follow.
    CurrentEdition = Edition::V11;
}
