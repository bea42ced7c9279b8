/*
 * Checks the angle helpers with table-driven cases: SplitDMS reading packed degrees and
 * minutes-seconds digits, DegToDMS truncating decimal degrees, BearingDMS giving the
 * clockwise-from-north azimuth from a start point to a target, and the DegToRad factor. Each case
 * carries the expected degrees, minutes and seconds, which ExpectDMS compares field by field.
 */
#include "angles.h"

#include <gtest/gtest.h>

namespace {

struct DMSCase {
    double value;
    int d, m, s;
};
// Lets gtest name a failing case by its value rather than its raw bytes.
void PrintTo(const DMSCase& c, std::ostream* os) { *os << c.value; }

void ExpectDMS(int d, int m, int s, int wantD, int wantM, int wantS)
{
    EXPECT_EQ(d, wantD);
    EXPECT_EQ(m, wantM);
    EXPECT_EQ(s, wantS);
}

class SplitDMSTest : public testing::TestWithParam<DMSCase> {};

TEST_P(SplitDMSTest, ReadsDegreesMinutesSecondsFromTheDigits)
{
    // Starting at -1 shows that every field is written.
    int d = -1, m = -1, s = -1;
    OstrelWindows::SplitDMS(GetParam().value, d, m, s);
    ExpectDMS(d, m, s, GetParam().d, GetParam().m, GetParam().s);
}

// 0.053 reads the fraction's digits as MMSS, so the trailing 3 means 30 seconds; 12.9 gives 90
// minutes, as the digits stand, with no carry into degrees.
INSTANTIATE_TEST_SUITE_P(Angles, SplitDMSTest,
                         testing::Values(DMSCase{111.505, 111, 50, 50}, DMSCase{90, 90, 0, 0},
                                         DMSCase{89.31, 89, 31, 0}, DMSCase{0.053, 0, 5, 30},
                                         DMSCase{98.2525, 98, 25, 25}, DMSCase{359.5959, 359, 59, 59},
                                         // beyond the fourth decimal is ignored
                                         DMSCase{123.455012, 123, 45, 50}, DMSCase{12.9, 12, 90, 0}));

TEST(Angles, SplitDMSLeavesAPartOf32000OrMoreAsItWas)
{
    int d = 7, m = 8, s = 9;
    OstrelWindows::SplitDMS(40000.5, d, m, s);
    // Degrees keep their old 7, while minutes and seconds are still read from the fraction: .5
    // gives 50 and 0.
    ExpectDMS(d, m, s, 7, 50, 0);
}

class DegToDMSTest : public testing::TestWithParam<DMSCase> {};

TEST_P(DegToDMSTest, TruncatesToWholeSeconds)
{
    int d = -1, m = -1, s = -1;
    OstrelWindows::DegToDMS(GetParam().value, d, m, s);
    ExpectDMS(d, m, s, GetParam().d, GetParam().m, GetParam().s);
}

// Truncation, not rounding: 10.1 is stored slightly under, so it comes out as 10°5'59" rather than
// 10°6'0".
INSTANTIATE_TEST_SUITE_P(Degrees, DegToDMSTest,
                         testing::Values(DMSCase{10.5, 10, 30, 0}, DMSCase{10.1, 10, 5, 59},
                                         DMSCase{0, 0, 0, 0}, DMSCase{359.9999, 359, 59, 59},
                                         DMSCase{45.2575, 45, 15, 27}));

struct BearingCase {
    double toX, toY;
    int d, m, s;
};
void PrintTo(const BearingCase& c, std::ostream* os) { *os << "to " << c.toX << ' ' << c.toY; }

class BearingTest : public testing::TestWithParam<BearingCase> {};

TEST_P(BearingTest, IsTheAzimuthClockwiseFromNorth)
{
    int d = -1, m = -1, s = -1;
    Ostrel::BearingDMS(GetParam().toX, GetParam().toY, 0, 0, d, m, s);
    ExpectDMS(d, m, s, GetParam().d, GetParam().m, GetParam().s);
}

// Two points that coincide give 180; toward (1, 2), atan(1/2) is 26.565°, which is 26°33'54".
INSTANTIATE_TEST_SUITE_P(FromOrigin, BearingTest,
                         testing::Values(BearingCase{1, 1, 45, 0, 0}, BearingCase{0, 1, 0, 0, 0},
                                         BearingCase{1, 0, 90, 0, 0}, BearingCase{0, -1, 180, 0, 0},
                                         BearingCase{-1, 0, 270, 0, 0}, BearingCase{0, 0, 180, 0, 0},
                                         BearingCase{1, -1, 135, 0, 0}, BearingCase{-1, -1, 225, 0, 0},
                                         BearingCase{-1, 1, 315, 0, 0}, BearingCase{1, 2, 26, 33, 54}));

TEST(Angles, BearingTakesTheTargetFirst)
{
    int d = 0, m = 0, s = 0;
    Ostrel::BearingDMS(100, 200, 101, 199, d, m, s);   // from (101, 199) to (100, 200): north-west
    ExpectDMS(d, m, s, 315, 0, 0);
}

TEST(Angles, DegToRad)
{
    // Degrees times this constant.
    EXPECT_DOUBLE_EQ(Ostrel::DegToRad(180), 180 * 0.0174532925199433);
}

} // namespace
