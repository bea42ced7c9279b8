/*
 * Checks the pure geometry and text helpers that the station set-up relies on: reference-angle
 * texts and their 180-degree flip, azimuths between datums, the one-point and two-point stations,
 * the two-datum resection and its refusals, the angle commands for two makes of instrument, and
 * the parsing and printing of numbers. The helpers in the anonymous namespace play the instrument.
 * Measured builds the shot that an instrument at a known axis would record, and SiteShot turns a
 * shot back into site coordinates. This lets the resection cases be checked against a chosen
 * station rather than hand-worked numbers.
 */
#include "station_geometry.h"

#include "angles.h"
#include "helpers.h"
#include "protocol.h"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

using namespace Ostrel;
using namespace OstrelWindows;

namespace {

constexpr double Pi = std::numbers::pi;

// Converts to std::string so that EXPECT_EQ can compare the result with a const char* and print
// both sides readably on failure.
std::string Text(const QString& s)
{
    return s.toStdString();
}

// The site shot: offsets from the instrument's axis plus the station, less the
// pole height for Z.
Point3 SiteShot(const Point3& station, const RelativeShot& shot)
{
    // For example, station (97, 196, 53.3) with shot (3, 4, -1.5) on a 1.8 pole gives (100, 200,
    // 53.3 - 1.5 - 1.8 = 50).
    return {shot.x + station.x, shot.y + station.y, shot.z + station.z - shot.poleHeight};
}

// Decimal degrees as the instrument writes them, ddd.mmss.
double AsDDDMMSS(double degrees)
{
    // Minutes fill the first two decimal places and seconds the next two, so 44°59'59" becomes
    // 44.5959.
    int d = 0, m = 0, s = 0;
    DegToDMS(degrees, d, m, s);
    return d + m / 100.0 + s / 10000.0;
}

double Azimuth(const Point3& from, const Point3& to)
{
    // X is passed first, so the angle runs clockwise from +Y toward +X: (0,0) to (1,0) gives 90
    // and (0,0) to (0,-1) gives 180.
    const double a = std::atan2(to.x - from.x, to.y - from.y) * 180 / Pi;
    // A result of -90, for a target due -X, becomes 270, which keeps every azimuth in [0, 360).
    return a < 0 ? a + 360 : a;
}

// What an instrument whose axis is at `axis` measures of a prism of the
// given pole height standing on `target`, with its circle reading
// `reading` in the direction of `zero`'s azimuth.
RelativeShot Measured(const Point3& axis, const Point3& target, double poleHeight, double zeroAzimuth)
{
    // The offsets are expressed in the instrument's own frame, where the circle's zero points
    // along +y. Z is the prism height above the axis, so OnePointStation and SiteShot can subtract
    // the pole height again.
    const double r = std::hypot(target.x - axis.x, target.y - axis.y);
    // Worked example: axis (50, 50), zero toward (0, 100) at azimuth 315, target (100, 100) at
    // azimuth 45. Then h = 45 - 315 = -270, which folds to 90, and the shot is (r, 0) with r =
    // √5000.
    double h = Azimuth(axis, target) - zeroAzimuth;
    h = h < 0 ? h + 360 : h;
    return {r * std::sin(h * Pi / 180), r * std::cos(h * Pi / 180), target.z + poleHeight - axis.z, poleHeight,
            AsDDDMMSS(h)};
}

double DMSDegrees(const DMS& a)
{
    // Turns 44°59'59" into 44.99972 decimal degrees, for comparison against Azimuth.
    return a.degrees + a.minutes / 60.0 + a.seconds / 3600.0;
}

} // namespace

TEST(StationGeometry, ReferenceAngleTexts)
{
    // ReferenceAngleText pads minutes and seconds to two digits each but leaves the degrees
    // unpadded, so 12°8'9" gives "12.0809" and zero gives "0.0000".
    const struct {
        DMS angle;
        const char* text;
    } cases[] = {
        {{45, 0, 0}, "45.0000"}, {{45, 5, 3}, "45.0503"}, {{12, 8, 9}, "12.0809"},
        {{270, 0, 0}, "270.0000"}, {{0, 0, 0}, "0.0000"}, {{359, 59, 59}, "359.5959"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReferenceAngleText(c.angle), c.text) << c.text;
}

TEST(StationGeometry, FlipBy180Degrees)
{
    // Only the degrees change by 180 and the mmss part is kept. "90.3" is read as 30 minutes and
    // padded, and "360" flips to 180 just as 0 does.
    const struct {
        const char* typed;
        const char* flipped;
    } cases[] = {
        {"270.1530", "90.1530"}, {"90.3000", "270.3000"}, {"90.3", "270.3000"}, {"360", "180.0000"},
        {"0.0000", "180.0000"},  {"180.0000", "0.0000"},  {"359.5959", "179.5959"}, {"12.0809", "192.0809"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FlipReferenceAngle(c.typed), c.flipped) << c.typed;
}

TEST(StationGeometry, AzimuthFromOneDatumToAnother)
{
    // The last case has dx = -20 and dy = 30, which is 326.3099°. That is 18.596 minutes and then
    // 35.76 seconds, and the expected 35 shows that the seconds are cut rather than rounded.
    const struct {
        Point3 from, to;
        DMS azimuth;
    } cases[] = {
        {{0, 0}, {10, 10}, {45, 0, 0}},
        {{0, 0}, {0, 1}, {0, 0, 0}},
        {{0, 0}, {1, 0}, {90, 0, 0}},
        {{0, 0}, {0, -1}, {180, 0, 0}},
        {{0, 0}, {-1, 0}, {270, 0, 0}},
        {{1000, 2000}, {1020, 2000}, {90, 0, 0}},   // the sample's DATUM A to DATUM B
        {{1020, 2000}, {1000, 2030}, {326, 18, 35}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AzimuthBetween(c.from, c.to), c.azimuth) << c.to.x << "," << c.to.y;
    }
}

// The station from one datum; a later site shot of that datum with the same
// prism gives the datum back.
TEST(StationGeometry, OnePointStation)
{
    const struct {
        Point3 datum;
        RelativeShot shot;
        Point3 station;
    } cases[] = {
        {{100, 200, 50}, {3, 4, -1.5, 1.8}, {97, 196, 53.3}},
        {{1020, 2000, 100.512}, {19.5, -0.25, -2.01, 1.5}, {1000.5, 2000.25, 104.022}},
        {{0, 0, 0}, {-12.345, 6.789, 0.4, 0.2}, {12.345, -6.789, -0.2}},
    };
    for (const auto& c : cases) {
        // OnePointStation moves back from the datum by the shot's offsets and raises Z by the
        // pole: 50 + 1.5 + 1.8 = 53.3 in the first case. The SiteShot round trip then has to
        // return the datum.
        const Point3 s = OnePointStation(c.datum, c.shot);
        EXPECT_NEAR(s.x, c.station.x, 1e-9);
        EXPECT_NEAR(s.y, c.station.y, 1e-9);
        EXPECT_NEAR(s.z, c.station.z, 1e-9);
        const Point3 back = SiteShot(s, c.shot);
        EXPECT_NEAR(back.x, c.datum.x, 1e-9);
        EXPECT_NEAR(back.y, c.datum.y, 1e-9);
        EXPECT_NEAR(back.z, c.datum.z, 1e-9);
    }
}

TEST(StationGeometry, TwoPointCheck)
{
    // In the third case the station is the reference less the shot, (1020 - 19.99, 2000 - 0.01),
    // and Z is 100.512 + 0.438 + 1.5 = 102.45. dx and dy are the station less its datum (0.01,
    // -0.01), and the instrument height is 102.45 - 100 = 2.45.
    const struct {
        Point3 stationDatum, reference;
        RelativeShot shot;
        StationCheck check;
    } cases[] = {
        // A perfect shot: no differences, the instrument 3 m above its datum.
        {{0, 0, 10}, {10, 10, 12}, {10, 10, 0.5, 1.5}, {{0, 0, 13}, 0, 0, 3}},
        // Recorded less expected, with their signs.
        {{0, 0, 10}, {10, 10, 12}, {10.004, 9.998, 0.5, 1.5}, {{-0.004, 0.002, 13}, -0.004, 0.002, 3}},
        {{1000, 2000, 100}, {1020, 2000, 100.512}, {19.99, 0.01, -0.438, 1.5}, {{1000.01, 1999.99, 102.45}, 0.01, -0.01, 2.45}},
    };
    for (const auto& c : cases) {
        const StationCheck got = TwoPointCheck(c.stationDatum, c.reference, c.shot);
        EXPECT_NEAR(got.station.x, c.check.station.x, 1e-9);
        EXPECT_NEAR(got.station.y, c.check.station.y, 1e-9);
        EXPECT_NEAR(got.station.z, c.check.station.z, 1e-9);
        EXPECT_NEAR(got.dx, c.check.dx, 1e-9);
        EXPECT_NEAR(got.dy, c.check.dy, 1e-9);
        EXPECT_NEAR(got.instrumentHeight, c.check.instrumentHeight, 1e-9);
    }
}

// The worked example: the instrument truly at (50, 50), zeroed on the
// primary datum (0, 100), turned 90 degrees to the secondary (100, 100).
TEST(StationGeometry, ResectionWorkedExample)
{
    const double r = std::sqrt(5000.0);
    // Both datums lie √5000 from (50, 50). The first shot points straight along the zeroed circle,
    // (0, r) at 0, and the second is turned 90 degrees, (r, 0), with Z -1 on a 1.5 pole.
    const Resection got = ResectTwoDatums({0, 100, 0}, {0, r, 0, 0, 0}, {100, 100, 10}, {r, 0, -1, 1.5, 90});
    ASSERT_EQ(got.refusal, ResectionRefusal::None);
    // The expected value sits just short of 45, and that is why the angle sent at the end is
    // 44°59'59" and not 45°.
    EXPECT_NEAR(got.azimuthToSecondary, 44.999984, 1e-6);
    // Comparing three-decimal texts hides the floating-point error left in X and Y.
    EXPECT_EQ(Fixed(got.station.x, 3), "50.000");
    EXPECT_EQ(Fixed(got.station.y, 3), "50.000");
    // Z comes from the secondary shot: 10 + 1 + 1.5 = 12.5. The primary shot, with no offset and
    // no pole, would give 0.
    EXPECT_NEAR(got.station.z, 12.5, 1e-9);
    EXPECT_EQ(got.angleToSend, (DMS{44, 59, 59}));
}

// Stations on every side of every pair of datums, in each of the relative
// positions the azimuth between the datums is worked out for, datums on one
// north-south line among them: the resection gives back the station and sends
// the azimuth from it to the secondary datum.
TEST(StationGeometry, ResectionFindsTheStation)
{
    const struct {
        const char* name;
        Point3 primary, secondary, station;
    } cases[] = {
        {"primary west, turn right", {0, 100, 5}, {100, 100, 6}, {50, 50, 7.5}},
        {"primary west, turn left", {0, 100, 5}, {100, 100, 6}, {50, 150, 7.5}},
        {"primary south-east, turn right", {100, 0, 5}, {0, 50, 6}, {30, -20, 7}},
        {"primary south-east, turn left", {100, 0, 5}, {0, 50, 6}, {70, 60, 7}},
        {"primary north-west, turn right", {0, 100, 5}, {60, 20, 6}, {70, 90, 7}},
        {"primary north-west, turn left", {0, 100, 5}, {60, 20, 6}, {-10, 30, 7}},
        {"primary north-east, projected", {500120.5, 4200080.25, 312.4}, {500010, 4200000, 310.9},
         {500060.125, 4200090.75, 313.62}},
        {"primary north-east, other side", {500120.5, 4200080.25, 312.4}, {500010, 4200000, 310.9},
         {500090, 4200010, 313.62}},
        {"primary east, same north", {100, 100, 0}, {0, 100, 0}, {50, 50, 1.6}},
        {"same X, primary south, station east", {10, 0, 0}, {10, 100, 0}, {60, 40, 1.6}},
        {"same X, primary south, station west", {10, 0, 0}, {10, 100, 0}, {-30, 70, 1.6}},
        {"same X, primary north, station west", {10, 100, 0}, {10, 0, 0}, {-40, 60, 1.6}},
        {"same X, primary north, station east", {10, 100, 0}, {10, 0, 0}, {45, 30, 1.6}},
        {"right angle at the secondary datum", {0, 100, 0}, {100, 100, 0}, {100, 50, 1.6}},
        {"on the line between the datums", {0, 100, 0}, {100, 100, 0}, {50, 100, 1.6}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The circle is zeroed on the primary datum, so the first shot reads 0. The two pole
        // heights differ, which checks that each shot's own pole is removed.
        const double zero = Azimuth(c.station, c.primary);
        const RelativeShot first = Measured(c.station, c.primary, 2.0, zero);
        const RelativeShot second = Measured(c.station, c.secondary, 1.5, zero);
        const Resection got = ResectTwoDatums(c.primary, first, c.secondary, second);
        ASSERT_EQ(got.refusal, ResectionRefusal::None);
        EXPECT_NEAR(got.station.x, c.station.x, 1e-3);
        EXPECT_NEAR(got.station.y, c.station.y, 1e-3);
        EXPECT_NEAR(got.station.z, c.station.z, 1e-9);
        const double azimuth = Azimuth(c.station, c.secondary);
        // std::remainder folds the difference into [-180, 180], so 359.9999 and 0 still compare as
        // near.
        EXPECT_NEAR(std::remainder(got.azimuthToSecondary - azimuth, 360), 0, 1e-4);
        // The angle sent holds whole seconds, so it is held to within one arc-second.
        EXPECT_NEAR(std::remainder(DMSDegrees(got.angleToSend) - azimuth, 360), 0, 1.0 / 3600);
    }
}

TEST(StationGeometry, ResectionRefusals)
{
    // Datums that share X and Y are refused as SamePlace even though their Z differ. Shots of 10
    // and 10 against datums 100 apart, or 1000 against a 100 baseline, cannot close a triangle.
    // The obtuse case and the zero-length second shot are refused as DoNotMatch too.
    const struct {
        const char* name;
        Point3 primary;
        RelativeShot first;
        Point3 secondary;
        RelativeShot second;
        ResectionRefusal refusal;
    } cases[] = {
        {"datums at one place", {5, 5, 0}, {0, 10}, {5, 5, 1}, {10, 0, 0, 0, 90}, ResectionRefusal::SamePlace},
        {"shots too short for the datums", {0, 100}, {0, 10}, {100, 100}, {10, 0, 0, 0, 90},
         ResectionRefusal::DoNotMatch},
        {"no triangle with these sides", {0, 100}, {0, 1000}, {100, 100}, {10, 0, 0, 0, 90},
         ResectionRefusal::DoNotMatch},
        // The station (120, 110) beyond the secondary datum.
        {"obtuse angle at the secondary datum", {0, 100}, {0, std::sqrt(14500.0)}, {100, 100},
         {std::sqrt(500.0), 0, 0, 0, 90}, ResectionRefusal::DoNotMatch},
        {"instrument on the secondary datum", {0, 100}, {0, 100}, {100, 100}, {0, 0, 0, 0, 90},
         ResectionRefusal::DoNotMatch},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ResectTwoDatums(c.primary, c.first, c.secondary, c.second).refusal, c.refusal) << c.name;
    // The refusal texts are pinned word for word because the set-up window shows them as they
    // stand.
    EXPECT_EQ(ResectionMessage(ResectionRefusal::SamePlace),
              "Error: First and second shot must have different coordinates.");
    EXPECT_EQ(ResectionMessage(ResectionRefusal::DoNotMatch),
              "Calculation error: The datums selected and the points recorded do not match.  Verify that you "
              "have used the correct datums.");
}

// The angles the set-up sends, as they go to a Topcon and to a Wild.
TEST(StationGeometry, AnglesSentToTheInstrument)
{
    const double r = std::sqrt(5000.0);
    // Topcon takes "J+", seven digits dddmmss and "d". Wild takes "PUT/21...4+", the same digits
    // with a trailing 0, and a space. A typed text and a DMS value both give the same digits.
    const struct {
        const char* name;
        QString text;
        DMS angle;
        const char* topcon;
        const char* wild;
    } cases[] = {
        {"typed angle", "90.3000", {}, "J+903000d", "PUT/21...4+09030000 "},
        {"typed angle of three degree digits", "270.1530", {}, "J+2701530d", "PUT/21...4+27015300 "},
        {"zero on the primary datum", "", {0, 0, 0}, "J+0000000d", "PUT/21...4+00000000 "},
        {"azimuth between two datums", "", AzimuthBetween({0, 0}, {10, 10}), "J+0450000d",
         "PUT/21...4+04500000 "},
        {"azimuth of a resection", "",
         ResectTwoDatums({0, 100}, {0, r}, {100, 100}, {r, 0, 0, 0, 90}).angleToSend, "J+0445959d",
         "PUT/21...4+04459590 "},
    };
    for (const auto& c : cases) {
        // AngleDigits works from the text when it is given. An empty text makes it build the
        // digits from the degrees, minutes and seconds.
        const QByteArray digits = AngleDigits(c.text, c.angle.degrees, c.angle.minutes, c.angle.seconds);
        EXPECT_EQ(HorizontalAngleCommand(Make::Topcon, digits), c.topcon) << c.name;
        EXPECT_EQ(HorizontalAngleCommand(Make::Wild, digits), c.wild) << c.name;
    }
}

TEST(StationGeometry, BoxNumbers)
{
    // Surrounding blanks, a bare leading or trailing point and a minus sign are accepted. A comma,
    // used either as a decimal point or as grouping, is refused, as are nan and inf.
    const struct {
        const char* text;
        std::optional<double> value;
    } cases[] = {
        {"1.5", 1.5}, {" 2 ", 2.0}, {"1.", 1.0}, {".5", 0.5}, {"-3.25", -3.25}, {"1234.567", 1234.567},
        {"", std::nullopt}, {"  ", std::nullopt}, {"1.2.3", std::nullopt}, {"abc", std::nullopt},
        {"1,5", std::nullopt}, {"1,234.567", std::nullopt}, {"nan", std::nullopt}, {"inf", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BoxNumber(c.text), c.value) << c.text;
}

TEST(StationGeometry, TypedAngles)
{
    // The range 0 to 360 is inclusive, so "360" passes and "360.0001" does not, and accepted texts
    // are padded to four decimals.
    const struct {
        const char* text;
        std::optional<QString> checked;
    } cases[] = {
        {"360", "360.0000"}, {"90.3", "90.3000"}, {"0", "0.0000"}, {"12.5", "12.5000"}, {"45.", "45.0000"},
        {"360.0001", std::nullopt}, {"-1", std::nullopt}, {"", std::nullopt}, {"1.2.3", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CheckedAngleText(c.text), c.checked) << c.text;
}

TEST(StationGeometry, PlainNumbers)
{
    // The text never uses an exponent or trailing zeros, even for 1e-5 and 1e16. A sum computed at
    // run time must print the same as the literal 101.55.
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {101.55, "101.55"}, {100 + 1.55, "101.55"}, {1000, "1000"}, {-12.5, "-12.5"}, {0.5, "0.5"},
        {0, "0"}, {1e-5, "0.00001"}, {1234567.891, "1234567.891"}, {500060.125, "500060.125"},
        {1e16, "10000000000000000"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Text(PlainNumber(c.value)), c.text) << c.value;
}
