// The lines that come with a measurement's reply. A line is judged only
// once it is whole, or once it has stalled: part of one is never read as a
// line of its own, and no measurement is stored while another line is
// partly read. A line after the request that is not the measurement makes
// the shot measured again, or refused with its cause; bytes that can be no
// measurement are noise, and cost no shot.
#include "link_fixture.h"
#include "measurement.h"
#include "screens.h"
#include "set_aside_lines.h"
#include "shot.h"

#include <functional>

using namespace Ostrel;
using namespace OstrelWindows;
using Chunk = FakeInstrument::Chunk;

namespace {

struct SplitCase {
    const char* type;
    QByteArray unasked;   // a measurement nobody asked for: 9.999 m
    QByteArray reply;     // the request's own
    double slope;         // the reply's slope distance
};
void PrintTo(const SplitCase& c, std::ostream* os) { *os << c.type; }

class SplitReplyTest : public LinkTest, public testing::WithParamInterface<SplitCase> {
protected:
    // The instrument's answers to one request around the measurement's
    // chunks. Each command is answered at once; a Topcon measures while the
    // program waits for the measurement.
    void Script(FakeInstrument& instrument, const QList<Chunk>& measurement)
    {
        switch (MakeOf(Instrument)) {
        case Make::Topcon:
            instrument.on(Topcon("Z34"), TopconAnswer);
            instrument.on(Topcon("C"), TopconAnswer);
            instrument.on(Topcon("Z10"), TopconAnswer);
            measurements.push_back(measurement);
            break;
        case Make::Wild:
            instrument.on(WildInTurnLine, "?\r\n");
            instrument.on(WildRequest, measurement);
            instrument.on(WildInTurnLine, "?\r\n");
            break;
        default: instrument.on("\x11", measurement); break;
        }
    }
    // What went wrong with the shot, or nothing.
    QString Wrong(const SplitCase& c, const FakeInstrument& instrument) const
    {
        if (CancelFlag)
            return QStringLiteral("refused: %1").arg(prompter.messages.join('|'));
        if (!prompter.messages.isEmpty())
            return QStringLiteral("told: %1").arg(prompter.messages.join('|'));
        if (std::abs(Shot.SlopeD - c.slope) > 1e-9)
            return QStringLiteral("stored %1 m").arg(Shot.SlopeD);
        const QStringList notes = SetAsideNotes();
        if (!instrument.scriptDone() || notes.filter("two measurements sent for one request").size() != 1)
            return QStringLiteral("not measured again: %1").arg(notes.join(" / "));
        if (!notes.filter("before it was asked").isEmpty())
            return QStringLiteral("said to come before the request: %1").arg(notes.join(" / "));
        return {};
    }

    QList<QList<Chunk>> measurements;   // a Topcon's, in turn
};

// The unasked line and the first bytes of the reply come in one read; the
// rest of the reply only once all else on the line has been said (an
// instrument that answers the program's next command at once would answer
// it first). At every byte of the reply: the rest makes the reply whole,
// and it is a second measurement for the request, so the shot is measured
// again and stores the reply.
TEST_P(SplitReplyTest, TheUnaskedLineIsNeverStored)
{
    const SplitCase& c = GetParam();
    ShortWaits(0.1);   // the pauses and the quiet line before the retake; the answers have 3 s
    QStringList wrong;
    for (qsizetype split = 1; split < c.reply.size(); ++split) {
        FakeInstrument instrument;
        AwaitingMeasurement measuring([&] {
            if (!measurements.isEmpty())
                instrument.play(measurements.takeFirst());
        });
        Instrument = c.type;
        ASSERT_FALSE(port().open(instrument.device(), SerialSettings{}).has_value());
        measurements.clear();
        Script(instrument, {{0, c.unasked + c.reply.left(split)}, {0, c.reply.mid(split), true}});
        Script(instrument, {{0, c.reply}});
        ClearSetAsideNotes();
        prompter.messages.clear();
        Shot = ShotData{};   // no prism offset: the slope distance as measured
        MeasureSiteShot(0);
        if (const QString what = Wrong(c, instrument); !what.isEmpty())
            wrong << QStringLiteral("reply cut after %1 bytes: %2").arg(split).arg(what);
        port().close();
    }
    EXPECT_TRUE(wrong.isEmpty()) << wrong.join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Makes, SplitReplyTest,
    testing::Values(
        SplitCase{"Topcon", FrameCommand(Make::Topcon, "?+00009999m0600000+0300000d+00009999t60+00-30"),
                  "?+00010000m0600000+0300000d+00010000t60+00-30111\x03\r\n", 10},
        // The unasked line carries another point number than the reply.
        SplitCase{"Wild", "11....+00000002 21.324+04500000 22.324+09000000 31..00+00009999 51....+0000+000 \r\n",
                  "11....+00000001 21.324+04500000 22.324+09000000 31..00+00020000 51....+0000+000 \r\n", 20},
        SplitCase{"Sokkia", "9999 1200000 2700000 0\r\n", "5000 1200000 2700000 0\r\n", 5}),
    [](const testing::TestParamInfo<SplitCase>& info) { return std::string(info.param.type); });

// Esc while the reply's characters come in, the first of them in hand (all
// of them in the last case); the instrument ends the line before it answers
// the Z10 that follows the Esc. The line, once whole, is the reply to the
// measurement given up: the next shot does not wait for it (until the
// request given up would have timed out) and takes its own measurement.
class EscInAReplyTest : public LinkTest, public testing::WithParamInterface<int> {};

TEST_P(EscInAReplyTest, DoesNotHoldUpTheNextShot)
{
    const QByteArray reply = "?+00010000m0600000+0300000d+00010000t60+00-30111\x03\r\n";
    const QByteArray next = FrameCommand(Make::Topcon, "?+00012000m0600000+0300000d+00012000t60+00+00");
    const qsizetype inHand = GetParam() < 0 ? reply.size() : GetParam();
    // In the wait for the measurement: the bytes come in, then Esc.
    std::function<void()> measure = [&] {
        QTimer::singleShot(0, [&] {
            fake.send(reply.left(inHand));
            UntilFetched();
            CancelFlag = true;
        });
    };
    AwaitingMeasurement measuring([&] { measure(); });
    OpenPort("Topcon");
    ClearSetAsideNotes();
    fake.on(Topcon("Z34"), TopconAnswer);
    fake.on(Topcon("C"), TopconAnswer);
    fake.on(Topcon("Z10"), {{0, reply.mid(inHand)}, {0, TopconAnswer}});
    MeasureSiteShot(0);
    ASSERT_TRUE(CancelFlag);

    measure = [&] { fake.send(next); };
    fake.on(Topcon("Z34"), TopconAnswer);
    fake.on(Topcon("C"), TopconAnswer);
    fake.on(Topcon("Z10"), TopconAnswer);
    Shot = ShotData{};
    clock.start();
    MeasureSiteShot(0);
    EXPECT_LT(clock.elapsed(), WellBeforeTheReplyWaitMs);
    EXPECT_FALSE(CancelFlag);
    EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.messages.join('|').toStdString();
    EXPECT_DOUBLE_EQ(Shot.SlopeD, 12);
    // Never a part of the line read as a line of its own.
    EXPECT_TRUE(SetAsideNotes().filter("could not be read").isEmpty()) << SetAsideNotes().join('\n').toStdString();
}

// Bytes of the reply in hand; -1: all of them.
INSTANTIATE_TEST_SUITE_P(InHand, EscInAReplyTest, testing::Values(4, 45, 50, -1));

struct UnreadableCase {
    const char* name;
    QByteArray after;   // what follows the unasked line, and nothing more
    QString message;    // %1: the device
};
void PrintTo(const UnreadableCase& c, std::ostream* os) { *os << c.name; }

class UnreadableAfterTest : public LinkTest, public testing::WithParamInterface<UnreadableCase> {};

// A measurement nobody asked for, then a line that cannot be read: damaged
// on the way, or cut off for good (it stalls). Either may be the
// request's own reply, so the one before it is not taken.
TEST_P(UnreadableAfterTest, RefusesTheShotWithItsCause)
{
    const UnreadableCase& c = GetParam();
    ShortWaits(0.1);   // the stall 100 ms; the answers have 3 s
    const bool topcon = QByteArray(c.name).startsWith("Topcon");
    const QByteArray unasked =
        topcon ? FrameCommand(Make::Topcon, "?+00009999m0600000+0300000d+00009999t60+00-30")
               : "11....+00000002 21.324+04500000 22.324+09000000 31..00+00009999 51....+0000+000 \r\n";
    AwaitingMeasurement measuring([&] { fake.play({{0, unasked + c.after}}); });
    OpenPort(topcon ? "Topcon" : "Wild");
    if (topcon) {
        fake.on(Topcon("Z34"), TopconAnswer);
        fake.on(Topcon("C"), TopconAnswer);
        fake.on(Topcon("Z10"), TopconAnswer);
    } else {
        fake.on(WildInTurnLine, "?\r\n");
        fake.on(WildRequest, unasked + c.after);
        fake.on(WildInTurnLine, "?\r\n");
    }
    Shot.SlopeD = 7;
    MeasureSiteShot(0);
    EXPECT_TRUE(CancelFlag);
    EXPECT_EQ(prompter.messages, QStringList{c.message.arg(fake.device())})
        << prompter.messages.join('|').toStdString();
    EXPECT_EQ(Shot.SlopeD, 7);
}

const QByteArray TopconReply = "?+00010000m0600000+0300000d+00010000t60+00-30111\x03\r\n";
const QByteArray WildReply =
    "11....+00000001 21.324+04500000 22.324+09000000 31..00+00020000 51....+0000+000 \r\n";

INSTANTIATE_TEST_SUITE_P(
    Lines, UnreadableAfterTest,
    testing::Values(
        UnreadableCase{"TopconDamaged", QByteArray(TopconReply).replace("0600000", "06\x1a" "0000"),
                       DamagedMeasurementMessage("%1")},
        UnreadableCase{"TopconCutOff", TopconReply.left(20), PartialMeasurementMessage("%1")},
        UnreadableCase{"WildDamaged", QByteArray(WildReply).replace(' ', '\x1a'),
                       DamagedMeasurementMessage("%1")},
        UnreadableCase{"WildCutOff", WildReply.left(10), PartialMeasurementMessage("%1")}),
    [](const testing::TestParamInfo<UnreadableCase>& info) { return std::string(info.param.name); });

struct CutCase {
    const char* type;
    QByteArray unasked;   // a measurement nobody asked for, 9.999 m, whose start is the reply's
    QByteArray reply;     // the request's own, cut off for good after some bytes
};
void PrintTo(const CutCase& c, std::ostream* os) { *os << c.type; }

class CutReplyTest : public LinkTest, public testing::WithParamInterface<CutCase> {
protected:
    // The instrument's answers to one request; a Topcon sends the
    // measurement's bytes while the program waits for them.
    void Script(FakeInstrument& instrument, const QByteArray& measurement)
    {
        switch (MakeOf(Instrument)) {
        case Make::Topcon:
            instrument.on(Topcon("Z34"), TopconAnswer);
            instrument.on(Topcon("C"), TopconAnswer);
            instrument.on(Topcon("Z10"), TopconAnswer);
            topconMeasurement = measurement;
            break;
        case Make::Wild:
            instrument.on(WildInTurnLine, "?\r\n");
            instrument.on(WildRequest, measurement);
            instrument.on(WildInTurnLine, "?\r\n");
            break;
        default: instrument.on("\x11", measurement); break;
        }
    }

    QByteArray topconMeasurement;
};

// After the request the unasked line comes whole, then the reply begins and
// stops for good. The part of the reply is no repeat of the unasked line,
// however much of it the two share: a line that is not whole is a repeat of
// nothing. At every cut point the shot stores nothing and says that the
// instrument sent only part of a measurement: the two lines sent in one
// write, and, on a Sokkia, at the line's speed (1200 baud), where the
// reply's first character comes a character's time after the unasked line
// was read. Only a Sokkia's shot ends with the reply read; another make's
// next command is answered after whatever was sent right behind the reply.
TEST_P(CutReplyTest, TheUnaskedLineIsNeverStored)
{
    const CutCase& c = GetParam();
    ShortWaits(0.1);   // the stall and the pauses; the answers have 3 s
    QStringList wrong;
    for (const bool atLineSpeed : {false, true}) {
        if (atLineSpeed && MakeOf(c.type) != Make::Sokkia)
            continue;
        for (qsizetype cut = 1; cut < c.reply.size(); ++cut) {
            FakeInstrument instrument;
            instrument.scriptAtLineSpeed = atLineSpeed;
            AwaitingMeasurement measuring([&] { instrument.send(std::exchange(topconMeasurement, {})); });
            Instrument = c.type;
            ASSERT_FALSE(port().open(instrument.device(), SerialSettings{}).has_value());
            Script(instrument, c.unasked + c.reply.left(cut));
            prompter.messages.clear();
            Shot = ShotData{};
            Shot.SlopeD = 7;
            MeasureSiteShot(0);
            const QStringList expected{PartialMeasurementMessage(instrument.device())};
            if (!CancelFlag || prompter.messages != expected || Shot.SlopeD != 7)
                wrong << QStringLiteral("reply cut after %1 bytes%2: slope %3, told: %4")
                             .arg(cut)
                             .arg(atLineSpeed ? QStringLiteral(" at the line speed") : QString())
                             .arg(Shot.SlopeD)
                             .arg(prompter.messages.join('|'));
            port().close();
        }
    }
    EXPECT_TRUE(wrong.isEmpty()) << wrong.join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Makes, CutReplyTest,
    testing::Values(
        CutCase{"Topcon", FrameCommand(Make::Topcon, "?+00009999m0600000+0300000d+00009999t60+00-30"),
                "?+00010000m0600000+0300000d+00010000t60+00-30111\x03\r\n"},
        // The same point and angles: the two differ only in the distance.
        CutCase{"Wild", "11....+00000001 21.324+04500000 22.324+09000000 31..00+00009999 51....+0000+000 \r\n",
                "11....+00000001 21.324+04500000 22.324+09000000 31..00+00020000 51....+0000+000 \r\n"},
        CutCase{"Sokkia", "9999 1200000 2700000 0\r\n", "99950 1200000 2700000 0\r\n"}),
    [](const testing::TestParamInfo<CutCase>& info) { return std::string(info.param.type); });

struct NoiseCase {
    const char* type;
    char noise;
};
void PrintTo(const NoiseCase& c, std::ostream* os) { *os << c.type << " byte " << int(static_cast<unsigned char>(c.noise)); }

class NoiseAfterReplyTest : public LinkTest, public testing::WithParamInterface<NoiseCase> {};

// A stray byte right after the reply's line end (a cable plugged in, a
// power dip), and nothing after it. The line it begins stops; it is judged
// once it has stalled, long before a reply's wait would run out: it can be
// no measurement, so it is set aside as noise, and the reply before it is
// stored at the first request, with no message.
TEST_P(NoiseAfterReplyTest, TheReplyBeforeItStands)
{
    const NoiseCase& c = GetParam();
    const QByteArray noise(1, c.noise);
    OpenPort(c.type);
    ClearSetAsideNotes();
    double slope = 0;
    QByteArray request;
    switch (MakeOf(Instrument)) {
    case Make::Topcon:
        fake.on(Topcon("Z34"), TopconAnswer);
        fake.on(Topcon("C"), {{0, TopconAnswer}, {20, TopconReply + noise}});
        fake.on(Topcon("Z10"), TopconAnswer);
        request = Topcon("C");
        slope = 10;
        break;
    case Make::Wild:
        fake.on(WildInTurnLine, "?\r\n");
        fake.on(WildRequest, WildReply + noise);
        fake.on(WildInTurnLine, "?\r\n");
        request = WildRequest;
        slope = 20;
        break;
    default:
        fake.on("\x11", "5000 1200000 2700000 0\r\n" + noise);
        request = "\x11";
        slope = 5;
        break;
    }
    Shot = ShotData{};
    clock.start();
    MeasureSiteShot(0);
    EXPECT_LT(clock.elapsed(), WellBeforeTheReplyWaitMs);
    EXPECT_FALSE(CancelFlag);
    EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.messages.join('|').toStdString();
    EXPECT_DOUBLE_EQ(Shot.SlopeD, slope);
    EXPECT_EQ(fake.received().count(request), 1);
    EXPECT_TRUE(fake.scriptDone());
    EXPECT_EQ(SetAsideNotes().filter("noise").size(), 1) << SetAsideNotes().join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Bytes, NoiseAfterReplyTest,
    testing::Values(NoiseCase{"Topcon", '\0'}, NoiseCase{"Topcon", '\xff'}, NoiseCase{"Topcon", '\x7f'},
                    NoiseCase{"Wild", '\0'}, NoiseCase{"Wild", '\xff'}, NoiseCase{"Wild", '\x7f'},
                    NoiseCase{"Sokkia", '\0'}, NoiseCase{"Sokkia", '\xff'}, NoiseCase{"Sokkia", '\x7f'}),
    [](const testing::TestParamInfo<NoiseCase>& info) {
        return std::string(info.param.type) + std::to_string(static_cast<unsigned char>(info.param.noise));
    });

} // namespace
