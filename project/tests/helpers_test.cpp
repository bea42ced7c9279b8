/*
 * Pins down small helpers with exact inputs and outputs: ID padding, path pieces, reading numbers
 * from text, rounding, number formatting, random capitals, centring a window and splitting comma
 * lists. PadID depends on the shared IDLength, which its test sets before each call; the other
 * helpers are checked from their arguments alone.
 */
#include "helpers.h"
#include "state.h"

#include <climits>
#include <cmath>
#include <gtest/gtest.h>

using namespace Ostrel;

TEST(PadID, RightJustifiesToTheIdLength)
{
    // With IDLength 5, blanks are trimmed and the ID right-justified: "  7 " gives "    7", a
    // longer ID keeps its last five characters ("123456" gives "23456"), and an IDLength of 0
    // gives an empty string.
    IDLength = 5;
    EXPECT_EQ(OstrelWindows::PadID("7"), "    7");
    EXPECT_EQ(OstrelWindows::PadID("  7 "), "    7");
    EXPECT_EQ(OstrelWindows::PadID("123456"), "23456");
    EXPECT_EQ(OstrelWindows::PadID(""), "     ");
    IDLength = 0;
    EXPECT_EQ(OstrelWindows::PadID("7"), "");
}

TEST(Paths, AddBackslashFolderOfAndFileName)
{
    // AddBackslash adds a trailing "/" only when it is missing and changes its argument as well,
    // as a shows; an empty string becomes "/". FolderOf splits at either separator, so
    // "C:\site.cfg" gives "C:".
    QString a = "/home/dig", b = "/home/dig/", c;
    EXPECT_EQ(AddBackslash(a), "/home/dig/");
    EXPECT_EQ(a, "/home/dig/");
    EXPECT_EQ(AddBackslash(b), "/home/dig/");
    EXPECT_EQ(AddBackslash(c), "/");
    EXPECT_EQ(OstrelWindows::FolderOf("/home/dig/site.cfg"), "/home/dig");
    EXPECT_EQ(OstrelWindows::FolderOf("C:\\site.cfg"), "C:");
    EXPECT_EQ(OstrelWindows::FolderOf("site.cfg"), "");
    EXPECT_EQ(OstrelWindows::FolderOf(""), "");
    EXPECT_EQ(FileNameOf("C:\\dig\\Site.CFG"), "Site.CFG");
    EXPECT_EQ(FileNameOf("/a/b.cfg"), "b.cfg");
}

TEST(Numbers, LeadingNumber)
{
    struct Case { const char* text; double value; };
    // Reads the longest number at the start after leading blanks: "1.2.3" gives 1.2 and "12 34"
    // gives 12; text with no number, including a lone "-", gives 0.
    for (const Case& c : {Case{"20", 20}, Case{"  20 ", 20}, Case{"-3.5abc", -3.5}, Case{"+4", 4},
                          Case{"1.2.3", 1.2}, Case{".5", .5}, Case{"abc", 0}, Case{"", 0},
                          Case{"-", 0}, Case{"1000.5", 1000.5}, Case{"12 34", 12}})
        EXPECT_DOUBLE_EQ(LeadingNumber(c.text), c.value) << c.text;
}

TEST(Numbers, NumberIgnoringBlanks)
{
    struct Case { const char* text; double value; };
    // Blanks and tabs are dropped before reading, and reading stops at the first other character:
    // "1 2x3" gives 12, "x 1" gives 0.
    for (const Case& c : {Case{"1 0", 10}, Case{" 20 ", 20}, Case{"- 3 . 5", -3.5}, Case{"1 000.5", 1000.5},
                          Case{"\t1\t2", 12}, Case{"1 2x3", 12}, Case{"x 1", 0}, Case{"", 0}})
        EXPECT_DOUBLE_EQ(NumberIgnoringBlanks(c.text), c.value) << c.text;
}

TEST(Numbers, RoundsHalvesToEven)
{
    // Only exact halves go to the even neighbour, 2.5 to 2 and 3.5 to 4, with -2.5 to -2; 2.6
    // rounds up as usual.
    EXPECT_EQ(RoundHalfEven(2.5), 2);
    EXPECT_EQ(RoundHalfEven(3.5), 4);
    EXPECT_EQ(RoundHalfEven(-2.5), -2);
    EXPECT_EQ(RoundHalfEven(2.6), 3);
}

// Numbers read from a file can be of any size: past the exact integers of a
// double they stop at that bound, and a length stops at the range of int.
TEST(Numbers, RoundingHoldsHugeValuesToABound)
{
    constexpr long long exact = 9007199254740992;   // 2^53
    struct Case { double value; long long rounded; int asInt; };
    // Rounding holds values to plus or minus 2^53 and gives 0 for NaN; RoundedInt further holds to
    // the range of int, so 3e9 rounds to 3000000000 but becomes INT_MAX as an int.
    for (const Case& c : {Case{1e300, exact, INT_MAX}, Case{-1e20, -exact, INT_MIN},
                          Case{HUGE_VAL, exact, INT_MAX}, Case{NAN, 0, 0}, Case{3e9, 3000000000, INT_MAX},
                          Case{-2.5, -2, -2}, Case{exact + 4096.0, exact, INT_MAX}}) {
        EXPECT_EQ(RoundHalfEven(c.value), c.rounded) << c.value;
        EXPECT_EQ(RoundedInt(c.value), c.asInt) << c.value;
    }
    // A 21-digit number reads as a double past the bound, rounds to exactly 2^53, and adding 1 is
    // then exact in long long.
    EXPECT_EQ(RoundHalfEven(LeadingNumber("901234567890123456789")) + 1, exact + 1);
}

TEST(Numbers, NumberFormHasItsBlanks)
{
    // Non-negative numbers get a leading blank where a minus would stand, there is no zero before
    // the point, and a blank always follows; 0.1 + 0.2 prints as " .3 ", so the sum's rounding
    // error does not show.
    EXPECT_EQ(NumberForm(20), " 20 ");
    EXPECT_EQ(NumberForm(-3), "-3 ");
    EXPECT_EQ(NumberForm(0.5), " .5 ");
    EXPECT_EQ(NumberForm(-0.25), "-.25 ");
    EXPECT_EQ(NumberForm(1000.125), " 1000.125 ");
    EXPECT_EQ(NumberForm(0), " 0 ");
    EXPECT_EQ(NumberForm(0.1 + 0.2), " .3 ");
}

TEST(Numbers, FixedUsesAPointAndNoNegativeZero)
{
    EXPECT_EQ(Fixed(1000.5, 3), "1000.500");
    // -0.0001 to three places prints "0.000" with no minus sign.
    EXPECT_EQ(Fixed(-0.0001, 3), "0.000");
    EXPECT_EQ(Fixed(-2.26, 1), "-2.3");
}

TEST(RandomLetters, CapitalsWithHalfWeightEnds)
{
    EXPECT_EQ(OstrelWindows::RandomLetters(0), "");
    EXPECT_EQ(OstrelWindows::RandomLetters(-3), "");
    // Of 50000 letters, A and Z are expected about 1000 times each and M, index 12, about 2000;
    // the tolerances are wide because the letters are random.
    const QString s = OstrelWindows::RandomLetters(50000);
    ASSERT_EQ(s.size(), 50000);
    int counts[26] = {};
    for (QChar c : s) {
        ASSERT_TRUE(c >= u'A' && c <= u'Z');
        ++counts[c.unicode() - 'A'];
    }
    // A and Z each 1/50, the others 1/25.
    EXPECT_NEAR(counts[0], 1000, 200);
    EXPECT_NEAR(counts[25], 1000, 200);
    EXPECT_NEAR(counts[12], 2000, 300);
}

TEST(CenterOnMain, CentresOnTheMainWindowsSize)
{
    // The main window is 12000 by 9000 and the placed one 4000 by 3000: (12000 - 4000) / 2 = 4000
    // and (9000 - 3000) / 2 = 3000. A window wider than the main one gets a negative left.
    const Place p = CenterOnMain(12000, 9000, 4000, 3000);
    EXPECT_EQ(p.left, 4000);
    EXPECT_EQ(p.top, 3000);
    EXPECT_LT(CenterOnMain(1000, 1000, 3000, 3000).left, 0);
}

TEST(SplitCommaList, ItemsEndAtCommasAndLoseTheBlanksAfterThem)
{
    struct Case { const char* text; QStringList items; };
    // Items end at commas and lose only the blanks after a comma, so " unit , id" gives "unit "
    // then "id"; an empty item between or before commas is kept, but a trailing blank-only one is
    // not, and "  " gives no items.
    for (const Case& c : {Case{" unit , id,suffix ", {"unit ", "id", "suffix"}}, Case{"a,,b", {"a", "", "b"}},
                          Case{"a, ", {"a"}}, Case{",a", {"", "a"}}, Case{"  ", {}}})
        EXPECT_EQ(SplitCommaList(c.text), c.items) << c.text;
}
