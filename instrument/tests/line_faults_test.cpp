// Every fault a reply line can pick up on the way, one at a time, on one
// good line of each make: a byte lost, a byte turned NUL, a bit flipped.
// Each damaged line is read right or refused, never read as other values.
// A flipped bit on a line with parity arrives marked by the system; on a
// line without parity only the Topcon's check value catches every one: a
// Wild or Sokkia reply can have a digit turned into another digit.
#include "protocol.h"
#include "serial_port.h"

#include <gtest/gtest.h>

using namespace OstrelWindows;
using Ostrel::ShotData;

namespace {

enum class Outcome { Right, Refused, Wrong };

struct GoodLine {
    Make make;
    QByteArray line;
    double slope, vangle, hangle, constant;
};
void PrintTo(const GoodLine& good, std::ostream* os) { *os << ShownLine(good.line).toStdString(); }

// What the program takes from the bytes that came in, as the link and the
// measurement take it: the port undoes the system's marks, the measurement
// is the first line that is neither blank nor an answer of the make, a
// Topcon measurement must have its shape, and the reply is parsed.
Outcome Read(const GoodLine& good, const QByteArray& received)
{
    QByteArray input = MarkedInput().feed(received);
    std::optional<QByteArray> reply;
    while (const auto line = TakeLine(input)) {
        if (!IsBlankLine(*line) && !IsAnswerLine(good.make, *line)) {
            reply = line;
            break;
        }
    }
    if (!reply || (good.make == Make::Topcon && !IsTopconMeasurementLine(*reply)))
        return Outcome::Refused;   // no whole line: part of a measurement, refused
    ShotData shot;
    if (ParseReply(good.make, *reply, shot) != ReplyGood)
        return Outcome::Refused;
    const bool same = shot.SlopeD == good.slope && shot.Vangle == good.vangle && shot.Hangle == good.hangle
                   && shot.PrismConstant == good.constant;
    return same ? Outcome::Right : Outcome::Wrong;
}

QByteArray Lost(const QByteArray& line, qsizetype at)
{
    return line.left(at) + line.mid(at + 1);
}

QByteArray Nul(QByteArray line, qsizetype at)
{
    line[at] = '\0';
    return line;
}

char Flipped(const QByteArray& line, qsizetype at, int bit)
{
    return static_cast<char>(line[at] ^ (1 << bit));
}

// A character received with a parity error, as the system marks it.
QByteArray FlippedOnAParityLine(const QByteArray& line, qsizetype at, int bit)
{
    return line.left(at) + QByteArray("\xff\0", 2) + Flipped(line, at, bit) + line.mid(at + 1);
}

QByteArray FlippedOnALineWithoutParity(QByteArray line, qsizetype at, int bit)
{
    line[at] = Flipped(line, at, bit);
    return line;
}

class LineFaults : public testing::Test {
protected:
    // Every damaged form that was read as other values, named.
    QStringList wrong;

    void expectNotWrong(const GoodLine& good, const QByteArray& received, const QString& fault)
    {
        if (Read(good, received) == Outcome::Wrong)
            wrong << fault + ": " + ShownLine(received);
    }
    void sweep(const GoodLine& good, bool flipsWithoutParity)
    {
        ASSERT_EQ(Read(good, good.line), Outcome::Right);
        for (qsizetype at = 0; at < good.line.size(); ++at) {
            expectNotWrong(good, Lost(good.line, at), QStringLiteral("byte %1 lost").arg(at));
            expectNotWrong(good, Nul(good.line, at), QStringLiteral("byte %1 NUL").arg(at));
            for (int bit = 0; bit < 8; ++bit)
                expectNotWrong(good, FlippedOnAParityLine(good.line, at, bit),
                               QStringLiteral("byte %1 bit %2 flipped (parity)").arg(at).arg(bit));
            for (int bit = 0; flipsWithoutParity && bit < 8; ++bit)
                expectNotWrong(good, FlippedOnALineWithoutParity(good.line, at, bit),
                               QStringLiteral("byte %1 bit %2 flipped").arg(at).arg(bit));
        }
    }
};

TEST_F(LineFaults, TopconOnLinesWithAndWithoutParity)
{
    sweep({Make::Topcon, "?+00002413m0893100+0000000d+00002413t60+00+25107\x03\r\n", 2.413, 89.31, 0, 0.025}, true);
    EXPECT_TRUE(wrong.isEmpty()) << wrong.join('\n').toStdString();
}

TEST_F(LineFaults, WildOnALineWithParity)
{
    sweep({Make::Wild, "11....+00000001 21.324+11150500 22.324+09825250 31..00+00012345 51....+0000-030 \r\n",
           12.345, 98.2525, 111.505, -0.030},
          false);
    EXPECT_TRUE(wrong.isEmpty()) << wrong.join('\n').toStdString();
}

// The one fault no reader can see: the distance word of a Sokkia has no
// fixed width, so the distance less one of its digits is a distance too.
TEST_F(LineFaults, SokkiaOnALineWithParity)
{
    const QByteArray line = "12345 0902010 1203040 0\r\n";
    sweep({Make::Sokkia, line, 12.345, 90.201, 120.304, 0}, false);
    QStringList distanceDigitLost;
    for (int at = 0; at < line.indexOf(' '); ++at)
        distanceDigitLost << QStringLiteral("byte %1 lost: %2").arg(at).arg(ShownLine(Lost(line, at)));
    EXPECT_EQ(wrong, distanceDigitLost);
}

// A changed bit can turn one word's index into another (21 into 20, 22
// into 32, 31 into 30): the word is then missing because the line was
// damaged, never because the instrument was set to leave it out.
TEST(WildWordIndex, AChangedBitIsNeverToldAsAWordLeftOut)
{
    const QByteArray line =
        "11....+00000001 21.324+11150500 22.324+09825250 31..00+00012345 51....+0000-030 \r\n";
    const QList<int> leftOut = {ReplyWildNoHorizontal, ReplyWildNoVertical, ReplyWildNoSlope, ReplyWildNoConstant,
                                ReplyWildHorizontalDistance};
    QStringList told;
    for (qsizetype at = 0; at < line.size(); ++at) {
        for (int bit = 0; bit < 8; ++bit) {
            const QByteArray received = FlippedOnALineWithoutParity(line, at, bit);
            ShotData shot;
            if (leftOut.contains(ParseReply(Make::Wild, received, shot)))
                told << ShownLine(received);
        }
    }
    EXPECT_TRUE(told.isEmpty()) << told.join('\n').toStdString();
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Without parity a changed bit arrives as another character. A Wild or
// Sokkia reader refuses every such line but one whose change made a digit
// (a figure of a value turned into another, the unit of a Wild distance, the
// blank after a Sokkia's distance turned into a 0 where it sends two blanks)
// or changed a Sokkia's distance, which has no fixed width (a 0 that ends it
// turned into a blank). Those read as other values: the gap that parity on
// the line closes. Both halves are checked, so that what users are told
// stays true.
class LineWithoutParity : public testing::TestWithParam<GoodLine> {};

TEST_P(LineWithoutParity, OnlyADigitMadeOrASokkiaDistanceChangedIsReadAsOtherValues)
{
    const GoodLine& good = GetParam();
    ASSERT_EQ(Read(good, good.line), Outcome::Right);
    const qsizetype distanceEnd = good.make == Make::Sokkia ? good.line.indexOf(' ') : 0;
    QStringList wrongOtherwise;
    int misread = 0;
    for (qsizetype at = 0; at < good.line.size(); ++at) {
        for (int bit = 0; bit < 8; ++bit) {
            const QByteArray received = FlippedOnALineWithoutParity(good.line, at, bit);
            if (Read(good, received) != Outcome::Wrong)
                continue;
            if (IsDigit(received[at]) || at < distanceEnd)
                ++misread;
            else
                wrongOtherwise << QStringLiteral("byte %1 bit %2: %3").arg(at).arg(bit).arg(ShownLine(received));
        }
    }
    EXPECT_TRUE(wrongOtherwise.isEmpty()) << wrongOtherwise.join('\n').toStdString();
    EXPECT_GT(misread, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Makes, LineWithoutParity,
    testing::Values(GoodLine{Make::Wild,
                             "11....+00000001 21.324+11150500 22.324+09825250 31..00+00012345 51....+0000-030 \r\n",
                             12.345, 98.2525, 111.505, -0.030},
                    GoodLine{Make::Sokkia, "12340 0902010 1203040 0\r\n", 12.34, 90.201, 120.304, 0},
                    GoodLine{Make::Sokkia, "12345  0902010  1203040  0\r\n", 12.345, 90.201, 120.304, 0}),
    [](const testing::TestParamInfo<GoodLine>& info) {
        return std::string(info.param.make == Make::Wild ? "Wild" : "Sokkia") + std::to_string(info.index);
    });

} // namespace
