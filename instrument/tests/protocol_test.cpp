/*
 * Tests the instrument protocol helpers, each through a table of cases run by gtest's
 * value-parameterised suites. The tables cover the Topcon check value, how each make frames a
 * command, taking one CR LF reply off a receive buffer, telling measurements, answers, parts of
 * measurements and blank lines apart, parsing a reply into a ShotData with a result code, the
 * message for each code, and building the horizontal angle command. Each case struct has a PrintTo
 * overload, so a failing case is shown by readable bytes or its name. Shared replies,
 * TopconExample and the Wild words, are built once and joined into many cases.
 */
#include "protocol.h"

#include <gtest/gtest.h>

using namespace OstrelWindows;
using Ostrel::ShotData;

namespace {

// Bytes as text for test names, control characters as <n>.
std::string Readable(const QByteArray& bytes)
{
    // Compares through unsigned char, so bytes 128 and up pass through as they are; only bytes
    // below 32, such as ACK and ETX, become <6> and <3>.
    std::string out;
    for (char c : bytes)
        out += static_cast<unsigned char>(c) < 32 ? "<" + std::to_string(int(c)) + ">" : std::string(1, c);
    return out;
}

// The bytes of a literal, NULs included.
template <size_t N>
QByteArray Bytes(const char (&s)[N])
{
    // N counts the literal's closing NUL, so N - 1 keeps every byte before it, embedded NULs
    // included; a QByteArray built from a plain const char* stops at the first NUL, which would
    // cut cases such as WildNulInTheLastDistanceDigit short.
    return QByteArray(s, N - 1);
}

// A whole Topcon measurement as it arrives: text, the three-digit check value 107, ETX and CR LF;
// its text alone is the last BCC case below, so the check value and the example agree.
const QByteArray TopconExample = "?+00002413m0893100+0000000d+00002413t60+00+25107\x03\r\n";

struct BccCase {
    QByteArray text;
    QByteArray bcc;
};
// gtest prints a failing parameter through this overload, so the text shows with its control bytes
// readable.
void PrintTo(const BccCase& c, std::ostream* os) { *os << Readable(c.text); }

class TopconBccTest : public testing::TestWithParam<BccCase> {};

TEST_P(TopconBccTest, IsTheXorOfAllBytesInThreeDigits)
{
    // Example: in "ST0" the bytes 83, 84 and 48 XOR to 55, written "055"; "Z34" gives 90 ^ 51 ^ 52
    // = 93, written "093".
    EXPECT_EQ(TopconBCC(GetParam().text), GetParam().bcc);
}

// A single byte's XOR is the byte itself, so "C" gives 067 and ACK gives 006.
INSTANTIATE_TEST_SUITE_P(Commands, TopconBccTest,
                         testing::Values(BccCase{"ST0", "055"}, BccCase{"Z34", "093"}, BccCase{"C", "067"},
                                         BccCase{"Z10", "091"}, BccCase{QByteArray(1, ACK), "006"},
                                         BccCase{"", "000"},
                                         BccCase{"?+00002413m0893100+0000000d+00002413t60+00+25", "107"}));

struct FrameCase {
    Make make;
    QByteArray command;
    QByteArray line;
};
void PrintTo(const FrameCase& c, std::ostream* os) { *os << Readable(c.line); }

class FrameTest : public testing::TestWithParam<FrameCase> {};

// The expected lines show each make's frame: Topcon appends the command's three-digit check value,
// ETX and CR LF; Wild appends only CR LF; Sokkia's command is a single control byte left as it is;
// Make::Other yields an empty frame.
TEST_P(FrameTest, PutsTheCommandOnTheLineAsTheMakeWantsIt)
{
    EXPECT_EQ(FrameCommand(GetParam().make, GetParam().command), GetParam().line);
}

// The J+ case is a horizontal angle command as HorizontalAngleCommand builds it below, framed like
// any other Topcon command.
INSTANTIATE_TEST_SUITE_P(
    EveryCommand, FrameTest,
    testing::Values(FrameCase{Make::Topcon, TopconStart, "ST0055\x03\r\n"},
                    FrameCase{Make::Topcon, TopconMeasureMode, "Z34093\x03\r\n"},
                    FrameCase{Make::Topcon, TopconMeasure, "C067\x03\r\n"},
                    FrameCase{Make::Topcon, TopconCancelCheck, "Z10091\x03\r\n"},
                    FrameCase{Make::Topcon, "J+1234550d", "J+1234550d049\x03\r\n"},
                    FrameCase{Make::Wild, WildSetup1, "SET/41/0\r\n"},
                    FrameCase{Make::Wild, WildSetup2, "SET/149/2\r\n"},
                    FrameCase{Make::Wild, WildMeasure, "GET/M/WI11/WI21/WI22/WI31/WI51\r\n"},
                    FrameCase{Make::Sokkia, SokkiaMeasure, "\x11"},
                    FrameCase{Make::Sokkia, SokkiaCancel, "\x12"},
                    FrameCase{Make::Other, "Z34", ""}));

// line is empty when no whole reply is in the input yet; left is what the buffer must hold after
// the call.
struct LineCase {
    QByteArray input;
    std::optional<QByteArray> line;
    QByteArray left;
};
void PrintTo(const LineCase& c, std::ostream* os) { *os << Readable(c.input); }

class TakeLineTest : public testing::TestWithParam<LineCase> {};

TEST_P(TakeLineTest, TakesOneReplyAndLeavesTheRest)
{
    // Copied because TakeLine changes its argument in place, removing the reply it returns.
    QByteArray input = GetParam().input;
    EXPECT_EQ(TakeLine(input), GetParam().line);
    EXPECT_EQ(input, GetParam().left);
}

// Only CR followed by LF ends a reply: a lone CR or LF leaves the buffer untouched and yields
// nothing. When replies are queued, as an acknowledgement followed by a measurement, only the
// first is taken and the rest stays for the next call.
INSTANTIATE_TEST_SUITE_P(
    Inputs, TakeLineTest,
    testing::Values(LineCase{"", std::nullopt, ""}, LineCase{"21.324+111", std::nullopt, "21.324+111"},
                    LineCase{"A\r", std::nullopt, "A\r"}, LineCase{"A\n", std::nullopt, "A\n"},
                    LineCase{"A\r\n", "A\r\n", ""}, LineCase{"\r\n", "\r\n", ""},
                    LineCase{"\x06" "006\x03\r\n" + TopconExample, "\x06" "006\x03\r\n", TopconExample},
                    LineCase{"A\r\nB\r\nC", "A\r\n", "B\r\nC"}));

struct ShapeCase {
    const char* name;
    QByteArray line;
    bool measurement;
};
void PrintTo(const ShapeCase& c, std::ostream* os) { *os << c.name; }

class TopconShapeTest : public testing::TestWithParam<ShapeCase> {};

// Only the shape is judged: WrongCheckValue still counts as a measurement, and so does a line
// without a check value, while ParseReply verifies the value. A leading CR LF and blanks are
// skipped and U in place of ? is accepted; bytes after ETX, a control byte inside, a line cut
// short and an empty line are not measurements.
TEST_P(TopconShapeTest, TellsAMeasurementFromOtherAnswers)
{
    EXPECT_EQ(IsTopconMeasurementLine(GetParam().line), GetParam().measurement);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, TopconShapeTest,
    testing::Values(ShapeCase{"Example", TopconExample, true},
                    ShapeCase{"AfterBlanks", "\r\n  " + TopconExample, true},
                    ShapeCase{"WithoutCheckValue", "?+00002413m0893100+0000000d+00002413t60+00+25\r\n", true},
                    ShapeCase{"WrongCheckValue", "?+00002413m0893100+0000000d+00002413t60+00+25999\x03\r\n", true},
                    ShapeCase{"OtherUnits", "U+00002413m0893100+0000000d+00002413t60+00+25107\x03\r\n", true},
                    ShapeCase{"Acknowledgement", "\x06" "006\x03\r\n", false},
                    ShapeCase{"Cancel", "CANCEL\r\n", false},
                    ShapeCase{"Short", "?+00002413m0893100+0000000d\r\n", false},
                    ShapeCase{"CutOff", TopconExample.left(30), false},
                    ShapeCase{"TextAfterETX", "?+00002413m0893100+0000000d+00002413t60+00+25107\x03xx\r\n", false},
                    ShapeCase{"ControlCharacterInside", "?+00002413m0893100+00\x01" "0000d+00002413t60+00+25107\x03\r\n", false},
                    ShapeCase{"Empty", "", false}),
    [](const testing::TestParamInfo<ShapeCase>& info) { return std::string(info.param.name); });

TEST(Protocol, TopconAcknowledgementIsAckWithItsCheckValue)
{
    // ACK followed by its own check value 006, ETX and CR LF, the same frame shape FrameCommand
    // gives a Topcon command.
    EXPECT_EQ(TopconAcknowledgement(), QByteArray("\x06" "006\x03\r\n"));
}

TEST(Protocol, InstrumentTypesCompareWithoutCase)
{
    // Names match regardless of case; any other name, the empty one and Simulate included, falls
    // to Make::Other, so IsSimulate is what tells simulation apart.
    EXPECT_EQ(MakeOf("TOPCON"), Make::Topcon);
    EXPECT_EQ(MakeOf("wild"), Make::Wild);
    EXPECT_EQ(MakeOf("Sokkia"), Make::Sokkia);
    EXPECT_EQ(MakeOf("Simulate"), Make::Other);
    EXPECT_EQ(MakeOf(""), Make::Other);
    EXPECT_TRUE(IsSimulate("SIMULATE"));
    EXPECT_FALSE(IsSimulate("None"));
}

TEST(Protocol, CancelAnswerWithOrWithoutItsLineEnd)
{
    // Only the bare word, with at most its own CR LF, counts: a byte after the line end or a blank
    // before the word makes it another reply.
    EXPECT_TRUE(IsCancelReply("CANCEL"));
    EXPECT_TRUE(IsCancelReply("CANCEL\r\n"));
    EXPECT_FALSE(IsCancelReply("CANCEL\r\nX"));
    EXPECT_FALSE(IsCancelReply(" CANCEL"));
}

struct ParseCase {
    const char* name;
    Make make;
    QByteArray reply;
    int code;
    double slope = 0, vangle = 0, hangle = 0, constant = 0;   // checked when the code is 0 or 2
};
void PrintTo(const ParseCase& c, std::ostream* os) { *os << c.name; }

// Sokkia replies are blank-separated words: 12345 gives 12.345, 0902010 gives 90.2010 and 1203040
// gives 120.3040; a fourth word may follow, a fifth is damage, extra blanks are allowed, and an E
// word in place of an angle gives 1.
class ParseTest : public testing::TestWithParam<ParseCase> {};

// TopconExample traces the Topcon form: 00002413 before the unit m gives 2.413, 0893100 gives
// 89.31, +0000000 before d gives 0, and +25 gives 0.025. A check value is verified only when ETX
// follows it, so 999 without ETX passes, while one changed digit with ETX gives 6. Swapping d for
// g changes the XOR by 3, so the grads case carries 104 in place of 107.
TEST_P(ParseTest, GivesTheCodeAndTheRawValues)
{
    const ParseCase& c = GetParam();
    ShotData shot;
    shot.PrismConstant = 0.5;   // to see that Sokkia resets it
    EXPECT_EQ(ParseReply(c.make, c.reply, shot), c.code);
    // Values are compared only for a good reply and for Topcon's ReplyNotDMS, as in the grads
    // case, where ParseReply still fills the shot; Wild's code 2 cases leave them unchecked.
    if (c.code == ReplyGood || (c.code == ReplyNotDMS && c.make == Make::Topcon)) {
        EXPECT_NEAR(shot.SlopeD, c.slope, 1e-9);
        EXPECT_NEAR(shot.Vangle, c.vangle, 1e-9);
        EXPECT_NEAR(shot.Hangle, c.hangle, 1e-9);
        EXPECT_NEAR(shot.PrismConstant, c.constant, 1e-9);
    }
}

// A Wild word is the two-digit word number, four information characters, a sign, eight digits and
// a blank. The expectations read word 21's 11150500 as 111.5050, word 22's 09825250 as 98.2525,
// word 31's 00012345 as 12.345 and word 51's -030 as -0.030.
const QByteArray Wild21 = "21.324+11150500 ";
const QByteArray Wild22 = "22.324+09825250 ";
// Words may come in any order, with extra blanks between them and a point-number word 11 anywhere;
// a missing 21, 22 or 31, or a 32 in place of 31, each has its own code, while a word given twice
// is damage.
const QByteArray Wild31 = "31..00+00012345 ";
// The last information character is the unit. For word 31, 0 reads as millimetres, 6 as tenths
// (00123456 gives 12.3456) and 8 as hundredths of a millimetre, while 1, 7, 3 and a dot give 11;
// word 51 reads 0, a dot and 6 (+231 gives 0.0231) and refuses 1 with 11.
const QByteArray Wild51 = "51....+0000-030 ";

// Codes seen here: -99 for an empty reply, 1 for garbage or too few Sokkia words, 2 for angles not
// in degrees, 4 and 10 for a zero Wild or Sokkia distance, 5 for a Topcon U reply that is only a
// unit line, 6 for a disagreeing check value, 11 for a unit other than metres, 12 for
// sixteen-digit words at the start of a line, and 13 for a missing word 51. ReplyDamaged covers
// broken form: no line end, a lost digit, minutes past sixty, a NUL or marked byte. Sixteen-digit
// words after noise give ReplyLongWords.
INSTANTIATE_TEST_SUITE_P(
    Replies, ParseTest,
    testing::Values(
        ParseCase{"TopconExample", Make::Topcon, TopconExample, 0, 2.413, 89.31, 0, 0.025},
        ParseCase{"TopconDigitChanged", Make::Topcon,
                  "?+00002414m0893100+0000000d+00002413t60+00+25107\x03\r\n", 6},
        ParseCase{"TopconLeadingLineEndAndBlanks", Make::Topcon, "\r\n  " + TopconExample, 0, 2.413, 89.31, 0,
                  0.025},
        ParseCase{"TopconWithoutEtxIsNotChecked", Make::Topcon,
                  "?+00002413m0893100+0000000d+00002413t60+00+25999\r\n", 0, 2.413, 89.31, 0, 0.025},
        ParseCase{"TopconEtxTooEarly", Make::Topcon, "R\x03", 6},
        ParseCase{"TopconGrads", Make::Topcon, "?+00002413m0893100+0000000g+00002413t60+00+25104\x03\r\n", 2,
                  2.413, 89.31, 0, 0.025},
        ParseCase{"TopconR", Make::Topcon, "R+00012000m0900000+1203040d+00012000t60+00-30010\x03\r\n", 0, 12.0,
                  90, 120.304, -0.03},
        ParseCase{"TopconUnits", Make::Topcon, "U+00002413\r\n", 5},
        ParseCase{"TopconGarbage", Make::Topcon, "X+00002413\r\n", 1},
        ParseCase{"TopconEmpty", Make::Topcon, "", -99},
        ParseCase{"Wild", Make::Wild, "11....+00000001 " + Wild21 + Wild22 + Wild31 + Wild51 + "\r\n", 0, 12.345,
                  98.2525, 111.505, -0.030},
        ParseCase{"WildWithoutWord21", Make::Wild, "11....+00000001 " + Wild31 + "\r\n", ReplyWildNoHorizontal},
        ParseCase{"WildWithoutWord22", Make::Wild, Wild21 + Wild31 + Wild51 + "\r\n", ReplyWildNoVertical},
        ParseCase{"WildGarbage", Make::Wild, "@#garbage\r\n", 1},
        ParseCase{"WildHorizontalNotDMS", Make::Wild, "21.323+11150500 " + Wild22 + Wild31 + Wild51 + "\r\n", 2},
        ParseCase{"WildVerticalNotDMS", Make::Wild, Wild21 + "22.323+09825250 " + Wild31 + Wild51 + "\r\n", 2},
        ParseCase{"WildZeroDistance", Make::Wild, Wild21 + Wild22 + "31..00+00000000 " + Wild51 + "\r\n", 4},
        ParseCase{"WildWithoutDistanceWord", Make::Wild, Wild21 + Wild22 + Wild51 + "\r\n", ReplyWildNoSlope},
        ParseCase{"WildHorizontalDistanceInPlaceOfSlope", Make::Wild,
                  Wild21 + Wild22 + "32..00+00012345 " + Wild51 + "\r\n", ReplyWildHorizontalDistance},
        ParseCase{"WildPositiveConstant", Make::Wild, Wild21 + Wild22 + Wild31 + "51....+0000+034\r\n", 0, 12.345,
                  98.2525, 111.505, 0.034},
        ParseCase{"WildEmpty", Make::Wild, "", -99},
        // Asked for word 51 and sent none: the constant taken off is unknown.
        ParseCase{"WildWithoutConstantWord", Make::Wild, Wild21 + Wild22 + Wild31 + "\r\n", 13},
        // Lines recorded from real instruments.
        ParseCase{"WildDistanceInTenthsOfMillimetres", Make::Wild,
                  "110001+00000001 21.324+12345300 22.324+09130000 31..06+00123456 51....+0000+000 \r\n", 0,
                  12.3456, 91.3, 123.453, 0},
        ParseCase{"WildBlankBeforeTheDistanceUnit", Make::Wild,
                  "110002+00000001 21.324+35959550 22.324+09002380 31...0+00152081 51....+0000+000 \r\n", 0,
                  152.081, 90.0238, 359.5955, 0},
        ParseCase{"WildSixteenDigitWords", Make::Wild,
                  "*110009+0000000000000031 21.324+0000000011604363 22.324+0000000011608245 "
                  "31..06+0000000000033649 51....+000000000008+034 \r\n",
                  12},
        ParseCase{"WildDistanceInHundredthsOfMillimetres", Make::Wild,
                  Wild21 + Wild22 + "31..08+01234567 " + Wild51 + "\r\n", 0, 12.34567, 98.2525, 111.505, -0.030},
        ParseCase{"WildDistanceInFeet", Make::Wild, Wild21 + Wild22 + "31..01+00040502 " + Wild51 + "\r\n", 11},
        ParseCase{"WildDistanceInTenThousandthsOfFeet", Make::Wild,
                  Wild21 + Wild22 + "31..07+00405020 " + Wild51 + "\r\n", 11},
        ParseCase{"WildDistanceUnitUnknown", Make::Wild, Wild21 + Wild22 + "31..03+00012345 " + Wild51 + "\r\n", 11},
        ParseCase{"WildDistanceUnitLeftBlank", Make::Wild, Wild21 + Wild22 + "31....+00012345 " + Wild51 + "\r\n", 11},
        ParseCase{"WildFeetBeforeAZeroDistance", Make::Wild, Wild21 + Wild22 + "31..01+00000000 " + Wild51 + "\r\n", 11},
        ParseCase{"WildConstantInMillimetres", Make::Wild, Wild21 + Wild22 + Wild31 + "51...0+0000-030 \r\n", 0,
                  12.345, 98.2525, 111.505, -0.030},
        ParseCase{"WildConstantInTenthsOfMillimetres", Make::Wild, Wild21 + Wild22 + Wild31 + "51...6+0000+231 \r\n",
                  0, 12.345, 98.2525, 111.505, 0.0231},
        ParseCase{"WildConstantInFeet", Make::Wild, Wild21 + Wild22 + Wild31 + "51...1+0000+034 \r\n", 11},
        ParseCase{"WildConstantBeforeTheLineEnd", Make::Wild, Wild21 + Wild22 + Wild31 + "51....+0000+034 \r\n", 0,
                  12.345, 98.2525, 111.505, 0.034},
        ParseCase{"SokkiaFourWords", Make::Sokkia, "12345 0902010 1203040 0\r\n", 0, 12.345, 90.201, 120.304, 0},
        ParseCase{"SokkiaThreeWords", Make::Sokkia, "12345 0902010 1203040\r\n", 0, 12.345, 90.201, 120.304, 0},
        ParseCase{"SokkiaZeroDistance", Make::Sokkia, "0 0902010 1203040 0\r\n", 10},
        ParseCase{"SokkiaErrorWord", Make::Sokkia, "12345 E101 1203040 0\r\n", 1},
        ParseCase{"SokkiaErrorInHorizontal", Make::Sokkia, "12345 0902010 E102\r\n", 1},
        ParseCase{"SokkiaTwoWords", Make::Sokkia, "12345 0902010\r\n", 1},
        ParseCase{"SokkiaOneWord", Make::Sokkia, "12345\r\n", 1},
        ParseCase{"SokkiaDistancePastEveryNumber", Make::Sokkia, "1" + QByteArray(400, '0') + " 0902010 1203040 0\r\n",
                  ReplyDamaged},
        ParseCase{"SokkiaEmpty", Make::Sokkia, "", -99},

        // Read whole or refused: the forms real lines take, and the faults
        // a line picks up on the way.
        ParseCase{"TopconInFeet", Make::Topcon, "?+00054321f0881759+3304931d+00002413t60+00-30097\x03\r\n",
                  ReplyNotMetres},
        ParseCase{"TopconUnknownDistanceUnit", Make::Topcon,
                  FrameCommand(Make::Topcon, "?+00054321x0881759+3304931d+00002413t60+00-30"), ReplyNotMetres},
        ParseCase{"TopconMinutesPastSixtyChecked", Make::Topcon,
                  FrameCommand(Make::Topcon, "?+00002413m0897200+0000000d+00002413t60+00+25"), 1},
        ParseCase{"TopconMinutesPastSixtyUnchecked", Make::Topcon,
                  "?+00002413m0897200+0000000d+00002413t60+00+25\r\n", ReplyDamaged},
        ParseCase{"TopconCharacterLostUnchecked", Make::Topcon,
                  "?+0002413m0893100+0000000d+00002413t60+00+25\r\n", ReplyDamaged},
        ParseCase{"TopconMarkedCharacter", Make::Topcon,
                  "?+00002413m0893100+0000000d+00002\x1a" "13t60+00+25107\x03\r\n", ReplyDamaged},
        ParseCase{"TopconTextAfterEtx", Make::Topcon, TopconExample.chopped(2) + "x\r\n", ReplyDamaged},
        ParseCase{"TopconWithoutLineEnd", Make::Topcon, "?+00002413m0893100+0000000d+00002413t60+00+25", ReplyDamaged},
        ParseCase{"WildWordsInAnotherOrder", Make::Wild, Wild22 + Wild21 + Wild51 + Wild31 + "\r\n", 0, 12.345,
                  98.2525, 111.505, -0.030},
        ParseCase{"WildPointNumberLast", Make::Wild, Wild31 + Wild51 + Wild21 + Wild22 + "11....+0000A101 \r\n", 0,
                  12.345, 98.2525, 111.505, -0.030},
        ParseCase{"WildTwoBlanksBetweenWords", Make::Wild, Wild21 + " " + Wild22 + Wild31 + " " + Wild51 + "\r\n", 0,
                  12.345, 98.2525, 111.505, -0.030},
        ParseCase{"WildSixteenDigitWordsAfterNoise", Make::Wild,
                  "~*110009+0000000000000031 21.324+0000000011604363 22.324+0000000011608245 "
                  "31..06+0000000000033649 51....+000000000008+034 \r\n",
                  ReplyLongWords},
        ParseCase{"WildNulInTheLastDistanceDigit", Make::Wild,
                  Wild21 + Wild22 + Bytes("31..00+0012345\0 ") + Wild51 + "\r\n", ReplyDamaged},
        ParseCase{"WildDistanceWordOneShort", Make::Wild, Wild21 + Wild22 + "31..00+0002345 " + Wild51 + "\r\n",
                  ReplyDamaged},
        ParseCase{"WildByteLostInWord22", Make::Wild, Wild21 + "22.324+0982525 " + Wild31 + Wild51 + "\r\n",
                  ReplyDamaged},
        ParseCase{"WildConstantSignLost", Make::Wild, Wild21 + Wild22 + Wild31 + "51....+0000030 \r\n", ReplyDamaged},
        ParseCase{"WildMinutesPastSixty", Make::Wild, "21.324+11172500 " + Wild22 + Wild31 + Wild51 + "\r\n",
                  ReplyDamaged},
        ParseCase{"WildWordTwice", Make::Wild, Wild21 + Wild22 + Wild31 + Wild31 + Wild51 + "\r\n", ReplyDamaged},
        ParseCase{"WildWordRunIntoTheNext", Make::Wild, Wild21 + Wild22.chopped(1) + Wild31 + Wild51 + "\r\n",
                  ReplyDamaged},
        ParseCase{"WildNegativeDistance", Make::Wild, Wild21 + Wild22 + "31..00-00012345 " + Wild51 + "\r\n",
                  ReplyDamaged},
        ParseCase{"WildWithoutLineEnd", Make::Wild, Wild21 + Wild22 + Wild31 + Wild51, ReplyDamaged},
        ParseCase{"WildMarkedCharacter", Make::Wild, Wild21 + Wild22 + "31..00+000\x1a" "2345 " + Wild51 + "\r\n",
                  ReplyDamaged},
        ParseCase{"SokkiaTwoBlanksBetweenWords", Make::Sokkia, "12345  0902010  1203040  0\r\n", 0, 12.345, 90.201,
                  120.304, 0},
        ParseCase{"SokkiaLeadingBlanks", Make::Sokkia, "   12345 0902010 1203040 0\r\n", 0, 12.345, 90.201, 120.304,
                  0},
        ParseCase{"SokkiaMinutesPastSixty", Make::Sokkia, "12345 0907210 1203040 0\r\n", ReplyDamaged},
        ParseCase{"SokkiaBlankTurnedDigit", Make::Sokkia, "123450902010 1203040 0\r\n", ReplyDamaged},
        ParseCase{"SokkiaAngleDigitLost", Make::Sokkia, "12345 090210 1203040 0\r\n", ReplyDamaged},
        ParseCase{"SokkiaFiveWords", Make::Sokkia, "12345 0902010 1203040 0 7\r\n", ReplyDamaged},
        ParseCase{"SokkiaNulInTheLastWord", Make::Sokkia, Bytes("12345 0902010 1203040 \0\r\n"), ReplyDamaged},
        ParseCase{"SokkiaWithoutLineEnd", Make::Sokkia, "12345 0902010 1203040 0", ReplyDamaged},
        ParseCase{"SokkiaMarkedCharacter", Make::Sokkia, "12345 0902010 12\x1a" "3040 0\r\n", ReplyDamaged}),
    [](const testing::TestParamInfo<ParseCase>& info) { return std::string(info.param.name); });

// Codes 1 and 5 share the vertical-mode text, and 4, 10 and -99 share the unknown-error text; only
// the damaged-measurement text takes a port name, which it puts into the sentence.
TEST(Protocol, EachCodeHasItsMessage)
{
    const QString notVertical = "ERROR: Instrument was not in Vertical distance mode.  Reset instrument.";
    const QString unknown = "ERROR: Unknown error.  Shot must be retaken.";
    EXPECT_EQ(ReplyCodeMessage(1), notVertical);
    EXPECT_EQ(ReplyCodeMessage(5), notVertical);
    EXPECT_EQ(ReplyCodeMessage(6), "ERROR: Parity error.  Shot must be retaken.");
    EXPECT_EQ(ReplyCodeMessage(2), "ERORR: Angles not in degrees.  Reset instrument.");
    EXPECT_EQ(ReplyCodeMessage(4), unknown);
    EXPECT_EQ(ReplyCodeMessage(10), unknown);
    EXPECT_EQ(ReplyCodeMessage(-99), unknown);
    EXPECT_EQ(ReplyCodeMessage(11), "ERROR: Distance not in metres.  Set the instrument's distance unit to metres.");
    EXPECT_EQ(ReplyCodeMessage(12), "ERROR: The instrument sends 16-digit words.  Set it to 8-digit words (GSI 8).");
    EXPECT_EQ(ReplyCodeMessage(ReplyDamaged, "/dev/ttyUSB0"),
              "The instrument on /dev/ttyUSB0 sent a damaged measurement.  Check the cable, and that the instrument "
              "has the same baud rate, parity, data bits and stop bits as Station > Select Total Station Type and COM "
              "port settings.");
    EXPECT_EQ(ReplyCodeMessage(ReplyWildNoConstant),
              "ERROR: The instrument sent no word 51 (the prism constant).  Set the instrument to send word 51 with "
              "its measurements.");
    EXPECT_EQ(ReplyCodeMessage(ReplyWildNoHorizontal),
              "ERROR: The instrument sent no word 21 (the horizontal angle).  Set the instrument to send word 21 with "
              "its measurements.");
    EXPECT_EQ(ReplyCodeMessage(ReplyWildNoVertical),
              "ERROR: The instrument sent no word 22 (the vertical angle).  Set the instrument to send word 22 with "
              "its measurements.");
    EXPECT_EQ(ReplyCodeMessage(ReplyWildNoSlope),
              "ERROR: The instrument sent no word 31 (the slope distance).  Set the instrument to send word 31 with "
              "its measurements.");
    EXPECT_EQ(ReplyCodeMessage(ReplyWildHorizontalDistance),
              "ERROR: The instrument sent the horizontal distance (word 32) in place of the slope distance (word 31).  "
              "Set the instrument to send word 31 with its measurements.");
}

struct AnswerCase {
    const char* name;
    Make make;
    QByteArray line;
    bool answer;
};
void PrintTo(const AnswerCase& c, std::ostream* os) { *os << c.name; }

class AnswerLineTest : public testing::TestWithParam<AnswerCase> {};

// An answer is never taken for a measurement, nor a measurement for an answer.
TEST_P(AnswerLineTest, TellsTheMakesAnswersFromOtherLines)
{
    EXPECT_EQ(IsAnswerLine(GetParam().make, GetParam().line), GetParam().answer);
}

// Topcon's acknowledgement counts only with check value 006 and its whole frame, after at most a
// leading CR LF. Wild's answers are a lone ? or an @W error code, while other @ text is noise.
// Sokkia has no answer line at all.
INSTANTIATE_TEST_SUITE_P(
    Lines, AnswerLineTest,
    testing::Values(AnswerCase{"TopconAcknowledgement", Make::Topcon, "\x06" "006\x03\r\n", true},
                    AnswerCase{"TopconAcknowledgementAfterLineEnd", Make::Topcon, "\r\n\x06" "006\x03\r\n", true},
                    AnswerCase{"TopconAcknowledgementWrongCheck", Make::Topcon, "\x06" "007\x03\r\n", false},
                    AnswerCase{"TopconMeasurement", Make::Topcon, TopconExample, false},
                    AnswerCase{"TopconCancel", Make::Topcon, "CANCEL\r\n", false},
                    AnswerCase{"TopconCutOff", Make::Topcon, "\x06" "006\x03", false},
                    AnswerCase{"TopconLineEndOnly", Make::Topcon, "\r\n", false},
                    AnswerCase{"WildQuestionMark", Make::Wild, "?\r\n", true},
                    AnswerCase{"WildErrorCode", Make::Wild, "@W127\r\n", true},
                    AnswerCase{"WildMeasurement", Make::Wild, Wild21 + Wild22 + Wild31 + Wild51 + "\r\n", false},
                    AnswerCase{"WildNoise", Make::Wild, "@#garbage\r\n", false},
                    AnswerCase{"WildEmpty", Make::Wild, "\r\n", false},
                    AnswerCase{"SokkiaHasNone", Make::Sokkia, "?\r\n", false}),
    [](const testing::TestParamInfo<AnswerCase>& info) { return std::string(info.param.name); });

struct AnswerStartCase {
    const char* name;
    Make make;
    QByteArray line;
    qsizetype start;
};
void PrintTo(const AnswerStartCase& c, std::ostream* os) { *os << c.name; }

class AnswerStartTest : public testing::TestWithParam<AnswerStartCase> {};

// An answer that ends a line after other bytes is found where it begins; a
// measurement is never cut, nor an answer as it stands.
TEST_P(AnswerStartTest, FindsTheAnswerAfterOtherBytes)
{
    // AnswerStart gives the index where a trailing answer begins, or 0 when the line holds none or
    // is the answer already. Example: "?+0001" is six bytes, so the acknowledgement after it
    // starts at 6; "11....+0000" is eleven bytes, so Wild's ? is at 11. A Topcon ACK with check
    // value 007 after noise is no answer, so 0.
    EXPECT_EQ(AnswerStart(GetParam().make, GetParam().line), GetParam().start);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, AnswerStartTest,
    testing::Values(AnswerStartCase{"TopconAcknowledgement", Make::Topcon, "\x06" "006\x03\r\n", 0},
                    AnswerStartCase{"TopconAfterNoise", Make::Topcon, "\xff\x06" "006\x03\r\n", 1},
                    AnswerStartCase{"TopconAfterPartOfAMeasurement", Make::Topcon, "?+0001\x06" "006\x03\r\n", 6},
                    AnswerStartCase{"TopconMeasurement", Make::Topcon, TopconExample, 0},
                    AnswerStartCase{"TopconNoiseWithoutAnAnswer", Make::Topcon, "\xff\x06" "007\x03\r\n", 0},
                    AnswerStartCase{"WildQuestionMark", Make::Wild, "?\r\n", 0},
                    AnswerStartCase{"WildAfterANul", Make::Wild, QByteArray("\0?\r\n", 4), 1},
                    AnswerStartCase{"WildErrorCodeAfterNoise", Make::Wild, "\xff@W127\r\n", 1},
                    AnswerStartCase{"WildAfterPartOfAMeasurement", Make::Wild, "11....+0000?\r\n", 11},
                    AnswerStartCase{"WildMeasurement", Make::Wild, Wild21 + Wild22 + Wild31 + Wild51 + "\r\n", 0},
                    AnswerStartCase{"WildNoAnswer", Make::Wild, "x@#garbage\r\n", 0},
                    AnswerStartCase{"SokkiaHasNone", Make::Sokkia, QByteArray("\0?\r\n", 4), 0}),
    [](const testing::TestParamInfo<AnswerStartCase>& info) { return std::string(info.param.name); });

struct PartCase {
    const char* name;
    Make make;
    QByteArray line;
    bool part;
};
void PrintTo(const PartCase& c, std::ostream* os) { *os << c.name; }

class PartOfMeasurementTest : public testing::TestWithParam<PartCase> {};

// What a measurement cut off or damaged on the way leaves is told from what
// no measurement begins with.
TEST_P(PartOfMeasurementTest, TellsWhatAMeasurementBeginsWith)
{
    // A Topcon ? or R starts a part, even after noise and STX; a Wild digit or the * of the
    // sixteen-digit form starts one; any non-blank byte starts a Sokkia part and blanks do not.
    // Answers are never parts.
    EXPECT_EQ(IsPartOfMeasurement(GetParam().make, GetParam().line), GetParam().part);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, PartOfMeasurementTest,
    testing::Values(PartCase{"TopconMeasurement", Make::Topcon, TopconExample, true},
                    PartCase{"TopconCutOff", Make::Topcon, "?+0001", true},
                    PartCase{"TopconAfterNoise", Make::Topcon, "\xff\x02R+0001", true},
                    PartCase{"TopconAcknowledgement", Make::Topcon, "\x06" "006\x03\r\n", false},
                    PartCase{"TopconOtherCharacter", Make::Topcon, "#+0001", false},
                    PartCase{"WildCutInItsFirstWord", Make::Wild, "11....+000", true},
                    PartCase{"WildSixteenDigitForm", Make::Wild, "\xff*110001", true},
                    PartCase{"WildLetter", Make::Wild, "a1", false},
                    PartCase{"WildAnswer", Make::Wild, "?\r\n", false},
                    PartCase{"SokkiaAnyCharacter", Make::Sokkia, "5", true},
                    PartCase{"SokkiaBlank", Make::Sokkia, "  ", false}),
    [](const testing::TestParamInfo<PartCase>& info) { return std::string(info.param.name); });

TEST(Protocol, BlankLinesAndShownLines)
{
    // Blanks with CR LF, or nothing at all, make a blank line; a NUL does not.
    EXPECT_TRUE(IsBlankLine("\r\n"));
    EXPECT_TRUE(IsBlankLine("  \r\n"));
    EXPECT_TRUE(IsBlankLine(""));
    EXPECT_FALSE(IsBlankLine(Bytes("\0\r\n")));
    EXPECT_FALSE(IsBlankLine("?\r\n"));
    // ShownLine drops the CR LF and writes each control byte, and each byte from 128 up, as its
    // decimal value in angle brackets, so 0xff shows as <255>.
    EXPECT_EQ(ShownLine("\x06" "006\x03\r\n"), "<6>006<3>");
    EXPECT_EQ(ShownLine("12 \xff\r\n"), "12 <255>");
}

struct AngleCase {
    Make make;
    QString text;
    int d, m, s;
    QByteArray command;
};
void PrintTo(const AngleCase& c, std::ostream* os) { *os << c.command.toStdString(); }

class HorizontalAngleTest : public testing::TestWithParam<AngleCase> {};

TEST_P(HorizontalAngleTest, BuildsTheCommand)
{
    const AngleCase& c = GetParam();
    // AngleDigits reads the text when it has any, otherwise the degree, minute and second fields:
    // 45, 7 and 3 become 0450703.
    EXPECT_EQ(HorizontalAngleCommand(c.make, AngleDigits(c.text, c.d, c.m, c.s)), c.command);
}

// Topcon pads the digits after the point to four, so 90.5 becomes 905000 and 12.3 becomes 123000,
// while text without a point, as "  45", is trimmed and left unpadded. Wild puts the same seven
// digits into word 21 followed by a 0 to make eight, then a blank. Sokkia and Make::Other give no
// command.
INSTANTIATE_TEST_SUITE_P(Texts, HorizontalAngleTest,
                         testing::Values(AngleCase{Make::Topcon, "123.4550", 0, 0, 0, "J+1234550d"},
                                         AngleCase{Make::Topcon, "90.5", 0, 0, 0, "J+905000d"},
                                         AngleCase{Make::Topcon, "12.3", 0, 0, 0, "J+123000d"},
                                         AngleCase{Make::Topcon, "123.455", 0, 0, 0, "J+1234550d"},
                                         AngleCase{Make::Topcon, "", 45, 7, 3, "J+0450703d"},
                                         AngleCase{Make::Topcon, "  45", 0, 0, 0, "J+45d"},
                                         AngleCase{Make::Wild, "123.455", 0, 0, 0, "PUT/21...4+12345500 "},
                                         AngleCase{Make::Wild, "", 45, 7, 3, "PUT/21...4+04507030 "},
                                         AngleCase{Make::Sokkia, "123.455", 0, 0, 0, ""},
                                         AngleCase{Make::Other, "123.455", 0, 0, 0, ""}));

} // namespace
