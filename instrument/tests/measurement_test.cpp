#include "exchange.h"
#include "link_fixture.h"
#include "measurement.h"
#include "set_aside_lines.h"
#include "screens.h"
#include "shot.h"
#include "test_voice.h"

using namespace Ostrel;
using namespace OstrelWindows;

namespace {

// 10.000 m, vertical 60°, horizontal 30°, instrument constant -30 mm.
const QByteArray TopconShot = "?+00010000m0600000+0300000d+00010000t60+00-30111\x03\r\n";
// 20.000 m, horizontal 45°, vertical 90°, constant 0.
const QByteArray WildShot = "11....+00000001 21.324+04500000 22.324+09000000 31..00+00020000 51....+0000+000 \r\n";
// 5.000 m, vertical 120°, horizontal 270°.
const QByteArray SokkiaShot = "5000 1200000 2700000 0\r\n";

// Records what a measurement shows in the status panels.
class PanelScreens : public Screens {
public:
    PanelScreens() { setScreens(this); }
    ~PanelScreens() override { setScreens(nullptr); }
    void ShowProgressPicture(int n) override { pictures << n; }
    QList<int> pictures;
};

class MeasurementTest : public LinkTest {
protected:
    void SetStation(double x, double y, double z, double poleHeight, double poleOffset)
    {
        StationX = x;
        StationY = y;
        StationZ = z;
        Shot.PoleHeight = poleHeight;
        Shot.PoleOffset = poleOffset;
    }
    void ExpectShot(double x, double y, double z)
    {
        EXPECT_FALSE(CancelFlag);
        EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.messages.join('|').toStdString();
        EXPECT_NEAR(Shot.X, x, 1e-6);
        EXPECT_NEAR(Shot.Y, y, 1e-6);
        EXPECT_NEAR(Shot.Z, z, 1e-6);
    }
    // A Wild's answers in turn around the measurement request.
    void ScriptWild(const QList<FakeInstrument::Chunk>& afterRequest)
    {
        fake.on(WildInTurnLine, "?\r\n");
        fake.on(WildRequest, afterRequest);
        fake.on(WildInTurnLine, "?\r\n");
    }
    void ScriptTopcon(const QList<FakeInstrument::Chunk>& afterC)
    {
        fake.on(Topcon("Z34"), TopconAnswer);
        fake.on(Topcon("C"), afterC);
        fake.on(Topcon("Z10"), TopconAnswer);
    }
};

TEST_F(MeasurementTest, TopconWholeMeasurement)
{
    PanelScreens screens;
    OpenPort("Topcon");
    ScriptTopcon({{0, TopconAnswer}, {50, TopconShot}});
    SetStation(100, 200, 50, 1.5, 0.030);
    bool panelsDuringWait = false;
    WhenReceived(Topcon("Z34"),
                 [&] { panelsDuringWait = StatusPanelVisible[6] && StatusPanelVisible[7] && ShotInProgress; });
    MeasureSiteShot(0);
    EXPECT_EQ(fake.received(), Topcon("Z34") + Topcon("C") + TopconAcknowledgement() + Topcon("Z10"));
    // The prism's 30 mm replace the instrument's -30 mm: 10.060 m.
    EXPECT_NEAR(Shot.SlopeD, 10.06, 1e-9);
    EXPECT_NEAR(Shot.PrismConstant, -0.030, 1e-9);
    ExpectShot(104.356108, 207.545, 53.53);
    EXPECT_TRUE(panelsDuringWait);
    EXPECT_FALSE(StatusPanelVisible[6] || StatusPanelVisible[7] || ShotInProgress);
    EXPECT_EQ(screens.pictures, (QList<int>{0, 1, 2, 3}));
}

TEST_F(MeasurementTest, TopconEscWhileWaitingForZ34)
{
    // Every wait thirty times its length: the pause of a second takes 30 s.
    SetTimeScale(30);
    OpenPort("Topcon");
    fake.on(Topcon("Z34"));
    fake.on(Topcon("Z10"));
    CancelOnceReceived(Topcon("Z34"));
    clock.start();
    EXPECT_EQ(RequestMeasurement(), "");
    // Z10 is sent, but neither its answer nor the pause of a second is waited for.
    EXPECT_LT(clock.elapsed(), WellBeforeTheReplyWaitMs);
    EXPECT_TRUE(CancelFlag);
    EXPECT_EQ(fake.received(), Topcon("Z34") + Topcon("Z10"));
    EXPECT_FALSE(StatusPanelVisible[6] || StatusPanelVisible[7] || ShotInProgress);
}

// The cancel answer comes without its line end, with the acknowledgement of
// C: it is taken once the line has stalled, long before the reply's wait
// would run out.
TEST_F(MeasurementTest, TopconCancelAnswerWithoutLineEnd)
{
    TestVoice voice;
    SpeakUnitID = true;
    OpenPort("Topcon");
    ScriptTopcon({{0, TopconAnswer + "CANCEL"}});
    Shot.X = 7;
    clock.start();
    MeasureSiteShot(0);
    // Z10 is then sent and answered, and the line is cleared after a pause.
    EXPECT_LT(clock.elapsed(), WellBeforeTheReplyWaitMs);
    EXPECT_TRUE(CancelFlag);
    EXPECT_TRUE(prompter.messages.isEmpty());
    EXPECT_EQ(fake.received(), Topcon("Z34") + Topcon("C") + Topcon("Z10"));
    EXPECT_TRUE(fake.scriptDone());
    EXPECT_EQ(Shot.X, 7);
    EXPECT_EQ(voice.texts(), (QStringList{"shoeshoeshoe  Shooting", "Shot cancelled"}));
}

TEST_F(MeasurementTest, TopconCancelAnswerWithLineEnd)
{
    OpenPort("Topcon");
    ScriptTopcon({{0, TopconAnswer}, {20, "CANCEL\r\n"}});
    MeasureSiteShot(0);
    EXPECT_TRUE(CancelFlag);
    EXPECT_TRUE(prompter.messages.isEmpty());
    EXPECT_EQ(fake.received(), Topcon("Z34") + Topcon("C") + Topcon("Z10"));
}

// The instrument answered, in part: that is no silence.
TEST_F(MeasurementTest, TopconCutOffMeasurementIsNoShot)
{
    ShortWaits(0.1);   // 3 s: the answer to Z34 and the part come long before
    OpenPort("Topcon");
    ScriptTopcon({{0, TopconAnswer + TopconShot.left(31)}});
    Shot.X = 7;
    MeasureSiteShot(0);
    EXPECT_TRUE(CancelFlag);
    EXPECT_EQ(prompter.messages, QStringList{PartialMeasurementMessage(fake.device())});
    EXPECT_EQ(Shot.X, 7);
    EXPECT_FALSE(fake.received().contains(TopconAcknowledgement()));
}

struct BadReplyCase {
    const char* name;
    QByteArray reply;
    QString message;        // %1: the device
    bool timesOut = false;  // the measurement is still awaited: the wait runs out
};
void PrintTo(const BadReplyCase& c, std::ostream* os) { *os << c.name; }

class TopconBadReplyTest : public MeasurementTest, public testing::WithParamInterface<BadReplyCase> {};

TEST_P(TopconBadReplyTest, ShowsTheMessageAndCancels)
{
    TestVoice voice;
    SpeakUnitID = true;
    if (GetParam().timesOut)
        ShortWaits(0.1);   // 3 s: the answer to Z34 comes long before
    OpenPort("Topcon");
    ScriptTopcon({{0, TopconAnswer}, {20, GetParam().reply}});
    MeasureSiteShot(0);
    EXPECT_TRUE(CancelFlag);
    EXPECT_EQ(prompter.messages, QStringList{GetParam().message.arg(fake.device())});
    // A line that is no measurement is not acknowledged as one.
    const bool measurement = IsTopconMeasurementLine(GetParam().reply);
    EXPECT_EQ(fake.received().contains(TopconAcknowledgement()), measurement);
    EXPECT_EQ(voice.texts(),
              (QStringList{"shoeshoeshoe  Shooting", measurement ? "Shot error" : "Shot cancelled"}));
}

const QString NotAMeasurement = "The instrument on %1 did not send a measurement.  Shot must be retaken.";

INSTANTIATE_TEST_SUITE_P(
    Replies, TopconBadReplyTest,
    testing::Values(BadReplyCase{"Garbage", "X+0001#%&\r\n", NotAMeasurement},
                    // An answer where the measurement is due is an earlier
                    // command's: the measurement is still awaited.
                    BadReplyCase{"Acknowledgement", TopconAnswer, NoAnswerMessage("%1"), true},
                    BadReplyCase{"Damaged", "?+00010000m06\x1a" "0000+0300000d+00010000t60+00-30111\x03\r\n",
                                 DamagedMeasurementMessage("%1")},
                    BadReplyCase{"NotRecognised",
                                 FrameCommand(Make::Topcon, "X+00010000m0600000+0300000d+00010000t60+00-30"),
                                 "ERROR: Instrument was not in Vertical distance mode.  Reset instrument."},
                    BadReplyCase{"Parity", "?+00010001m0600000+0300000d+00010000t60+00-30111\x03\r\n",
                                 "ERROR: Parity error.  Shot must be retaken."}),
    [](const testing::TestParamInfo<BadReplyCase>& info) { return std::string(info.param.name); });

// The request goes out between two answers of the instrument, which it
// gives in turn.
TEST_F(MeasurementTest, WildWholeMeasurement)
{
    OpenPort("Wild");
    ScriptWild({{0, WildShot}});
    SetStation(1000, 2000, 10, 2, 0);
    MeasureSiteShot(0);
    EXPECT_EQ(fake.received(), WildInTurnLine + WildRequest + WildInTurnLine);
    ExpectShot(1014.142136, 2014.142136, 8);
}

// A line 20.000 m away from WildShot: another measurement.
const QByteArray OtherWildShot = QByteArray(WildShot).replace("+00020000", "+00040000");

// A second, different measurement before the instrument's next answer: one
// of the two was on its way before the request, and the request is made
// again; the same line again is one measurement sent twice.
TEST_F(MeasurementTest, TwoMeasurementsForOneRequestAreMeasuredAgain)
{
    OpenPort("Wild");
    ClearSetAsideNotes();
    fake.on(WildInTurnLine, "?\r\n");
    fake.on(WildRequest, OtherWildShot);
    fake.on(WildInTurnLine, WildShot + "?\r\n");
    ScriptWild({{0, WildShot}});
    SetStation(1000, 2000, 10, 2, 0);
    MeasureSiteShot(0);
    EXPECT_EQ(fake.received(), (WildInTurnLine + WildRequest + WildInTurnLine).repeated(2));
    ExpectShot(1014.142136, 2014.142136, 8);
    EXPECT_EQ(SetAsideNotes().size(), 2);
}

TEST_F(MeasurementTest, TheSameMeasurementSentTwiceIsTakenOnce)
{
    OpenPort("Wild");
    fake.on(WildInTurnLine, "?\r\n");
    fake.on(WildRequest, WildShot);
    fake.on(WildInTurnLine, WildShot + "?\r\n");
    SetStation(1000, 2000, 10, 2, 0);
    MeasureSiteShot(0);
    EXPECT_EQ(fake.received(), WildInTurnLine + WildRequest + WildInTurnLine);
    ExpectShot(1014.142136, 2014.142136, 8);
}

// A measurement nobody asked for (9.999 m, sent from a key on the
// instrument) and the reply reach the program in one read, after the
// request: the two are two measurements for one request, however soon the
// next command goes out, so the request is made again. Neither came before
// the request, and neither is said to.
struct OneReadCase {
    const char* type;
    QByteArray unasked, reply;
    double x, y, z;   // the reply's shot
};
void PrintTo(const OneReadCase& c, std::ostream* os) { *os << c.type; }

class TwoLinesInOneReadTest : public MeasurementTest, public testing::WithParamInterface<OneReadCase> {
protected:
    // The instrument's answers to two requests, each measurement in one write.
    void ScriptTwoRequests(const QByteArray& first, const QByteArray& second)
    {
        for (const QByteArray& measurement : {first, second}) {
            switch (MakeOf(Instrument)) {
            case Make::Topcon: ScriptTopcon({{0, TopconAnswer}, {20, measurement}}); break;
            case Make::Wild: ScriptWild({{0, measurement}}); break;
            default: fake.on("\x11", measurement); break;
            }
        }
    }
};

TEST_P(TwoLinesInOneReadTest, AreTwoMeasurementsForOneRequest)
{
    const OneReadCase& c = GetParam();
    OpenPort(c.type);
    ClearSetAsideNotes();
    ScriptTwoRequests(c.unasked + c.reply, c.reply);
    SetStation(0, 0, 0, 0, 0);
    MeasureSiteShot(0);
    ExpectShot(c.x, c.y, c.z);
    EXPECT_TRUE(fake.scriptDone());
    const QStringList notes = SetAsideNotes();
    EXPECT_EQ(notes.filter("two measurements sent for one request").size(), 1) << notes.join('\n').toStdString();
    EXPECT_EQ(notes.filter("after it was asked").size(), 1) << notes.join('\n').toStdString();
    EXPECT_TRUE(notes.filter("before it was asked").isEmpty()) << notes.join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Makes, TwoLinesInOneReadTest,
    testing::Values(OneReadCase{"Wild", QByteArray(WildShot).replace("+00020000", "+00009999"), WildShot, 14.142136,
                                14.142136, 0},
                    OneReadCase{"Topcon", FrameCommand(Make::Topcon, "?+00009999m0600000+0300000d+00009999t60+00-30"),
                                TopconShot, 4.330127, 7.5, 5},
                    OneReadCase{"Sokkia", "9999 1200000 2700000 0\r\n", SokkiaShot, -4.330127, 0, -2.5}),
    [](const testing::TestParamInfo<OneReadCase>& info) { return std::string(info.param.type); });

TEST_F(MeasurementTest, TwoMeasurementsTwiceInARowAreTold)
{
    OpenPort("Wild");
    for (int round = 0; round < 2; ++round) {
        fake.on(WildInTurnLine, "?\r\n");
        fake.on(WildRequest, OtherWildShot);
        fake.on(WildInTurnLine, WildShot + "?\r\n");
    }
    Shot.X = 7;
    MeasureSiteShot(0);
    EXPECT_TRUE(CancelFlag);
    EXPECT_EQ(prompter.messages, QStringList{TwoMeasurementsMessage(fake.device())});
    EXPECT_EQ(Shot.X, 7);
}

// A character received with a parity error: the system marks it, and the
// line is refused. (A pseudo-terminal makes no parity errors: the marks are
// sent as the system would hand them over, the line's doubling of 0xFF
// switched off.)
TEST_F(MeasurementTest, AMarkedCharacterMakesTheMeasurementRefused)
{
    OpenPort("Wild");
    termios line = fake.lineSettings();
    line.c_iflag &= ~tcflag_t(PARMRK);
    fake.setLineSettings(line);
    QByteArray marked = WildShot;
    marked.replace("+00020000", QByteArray("+0002\xff\0" "0000", 11));
    ScriptWild({{0, marked}});
    Shot.X = 7;
    MeasureSiteShot(0);
    EXPECT_TRUE(CancelFlag);
    EXPECT_EQ(prompter.messages, QStringList{DamagedMeasurementMessage(fake.device())});
    EXPECT_EQ(Shot.X, 7);
}

// A reply owed to a request given up is awaited only until that request's
// own time-out (3 s here) has passed: an instrument that stopped without
// saying so holds up the next shot no longer.
TEST_F(MeasurementTest, TheReplyOfARequestGivenUpIsAwaitedUntilItsTimeOut)
{
    ShortWaits(0.1);
    OpenPort("Wild");
    fake.on(WildInTurnLine, "?\r\n");
    fake.on(WildRequest);   // stops without a word
    CancelOnceReceived(WildRequest);
    clock.start();
    MeasureSiteShot(0);
    ASSERT_TRUE(CancelFlag);
    ScriptWild({{0, WildShot}});
    SetStation(0, 0, 0, 0, 0);
    MeasureSiteShot(0);
    ExpectShot(14.142136, 14.142136, 0);
    EXPECT_GE(clock.elapsed(), 3000);
    EXPECT_EQ(fake.received(), (WildInTurnLine + WildRequest).repeated(2) + WildInTurnLine);
}

// A silent instrument is told apart from the user's Esc.
TEST_F(MeasurementTest, SilentWildIsToldAndEscIsNot)
{
    TestVoice voice;
    SpeakUnitID = true;
    ShortWaits();
    OpenPort("wild");
    fake.on(WildInTurnLine);   // silent
    MeasureSiteShot(0);
    EXPECT_TRUE(CancelFlag);
    EXPECT_EQ(prompter.messages, QStringList{NoAnswerMessage(fake.device())});
    EXPECT_EQ(voice.texts(), (QStringList{"shoeshoeshoe  Shooting", "Shot cancelled"}));
    prompter.messages.clear();
    // Only the user ends this wait: the answer comes however busy the machine is.
    SetTimeScale(1);
    fake.on(WildInTurnLine, "?\r\n");
    CancelOnceReceived(WildRequest);
    MeasureSiteShot(0);
    EXPECT_TRUE(CancelFlag);
    EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.messages.join('|').toStdString();
}

TEST_F(MeasurementTest, WildGarbageIsNotRecognised)
{
    OpenPort("Wild");
    ScriptWild({{0, "@#garbage\r\n"}});
    MeasureSiteShot(0);
    EXPECT_TRUE(CancelFlag);
    EXPECT_EQ(prompter.messages,
              QStringList{"ERROR: Instrument was not in Vertical distance mode.  Reset instrument."});
}

// A Wild's answer to the request is told as soon as it comes, by what it
// is: an error code as a reply not recognised, a line whose word index was
// changed on the way (no setting of the instrument leaves a word out so) as
// a damaged line.
struct WildAnswerCase {
    const char* name;
    QByteArray reply;
    QString message;   // %1: the device
};
void PrintTo(const WildAnswerCase& c, std::ostream* os) { *os << c.name; }

class WildAnswerTest : public MeasurementTest, public testing::WithParamInterface<WildAnswerCase> {};

TEST_P(WildAnswerTest, IsToldAtOnceByWhatItIs)
{
    OpenPort("Wild");
    ScriptWild({{0, GetParam().reply}});
    clock.start();
    MeasureSiteShot(0);
    EXPECT_LT(clock.elapsed(), WellBeforeTheReplyWaitMs);
    EXPECT_TRUE(CancelFlag);
    EXPECT_EQ(prompter.messages, QStringList{GetParam().message.arg(fake.device())});
}

const QString NotRecognised = "ERROR: Instrument was not in Vertical distance mode.  Reset instrument.";

INSTANTIATE_TEST_SUITE_P(
    Replies, WildAnswerTest,
    testing::Values(WildAnswerCase{"ErrorW127", "@W127\r\n", NotRecognised},
                    WildAnswerCase{"ErrorE139", "@E139\r\n", NotRecognised},
                    WildAnswerCase{"Word21TurnedInto20", QByteArray(WildShot).replace(" 21.324", " 20.324"),
                                   DamagedMeasurementMessage("%1")},
                    WildAnswerCase{"Word22TurnedInto32", QByteArray(WildShot).replace(" 22.324", " 32.324"),
                                   DamagedMeasurementMessage("%1")},
                    WildAnswerCase{"Word31TurnedInto30", QByteArray(WildShot).replace(" 31..00", " 30..00"),
                                   DamagedMeasurementMessage("%1")}),
    [](const testing::TestParamInfo<WildAnswerCase>& info) { return std::string(info.param.name); });

// An instrument set to another speed than the program's port takes no
// command and sends nothing, or sends what the port cannot read: at
// start-up and at a shot the user is told to set the same four line
// settings on both, not only to check that it is turned on.
struct OtherSpeedCase {
    const char* name;
    FakeInstrument::Make make;
    bool silent;
    bool atStartUp;
};
void PrintTo(const OtherSpeedCase& c, std::ostream* os) { *os << c.name; }

class OtherSpeedTest : public MeasurementTest, public testing::WithParamInterface<OtherSpeedCase> {};

TEST_P(OtherSpeedTest, IsToldToSetTheSameLineSettings)
{
    const OtherSpeedCase& c = GetParam();
    const QString type = c.make == FakeInstrument::Make::Topcon ? "Topcon"
                       : c.make == FakeInstrument::Make::Wild   ? "Wild"
                                                                : "Sokkia";
    ShortWaits();
    FakeInstrument& instrument = Behaving(c.make);
    instrument.baud = 2400;   // the program's port: 1200
    instrument.silent = c.silent;
    if (c.atStartUp) {
        Instrument = type;
        prompter.answers = {Answer::OK, Answer::Cancel};
        EXPECT_FALSE(InitializeCommUntilAnswered(type == "Topcon"));
    } else {
        OpenBehaving(type);
        MeasureSiteShot(0);
        EXPECT_TRUE(CancelFlag);
    }
    QStringList told = prompter.messages;
    told.removeAll(Cable);
    ASSERT_EQ(told.size(), 1) << prompter.messages.join('|').toStdString();
    EXPECT_TRUE(told[0].contains("baud rate, parity, data bits and stop bits")) << told[0].toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Makes, OtherSpeedTest,
    testing::Values(OtherSpeedCase{"SilentTopconAtStartUp", FakeInstrument::Make::Topcon, true, true},
                    OtherSpeedCase{"SilentWildAtStartUp", FakeInstrument::Make::Wild, true, true},
                    OtherSpeedCase{"SilentTopconAtAShot", FakeInstrument::Make::Topcon, true, false},
                    OtherSpeedCase{"SilentWildAtAShot", FakeInstrument::Make::Wild, true, false},
                    OtherSpeedCase{"SilentSokkiaAtAShot", FakeInstrument::Make::Sokkia, true, false},
                    OtherSpeedCase{"SokkiaAnsweringAtAShot", FakeInstrument::Make::Sokkia, false, false}),
    [](const testing::TestParamInfo<OtherSpeedCase>& info) { return std::string(info.param.name); });

TEST_F(MeasurementTest, SokkiaWholeMeasurement)
{
    OpenPort("Sokkia");
    fake.on("\x11", SokkiaShot);
    SetStation(10, 20, 30, 1, 0);
    MeasureSiteShot(0);
    EXPECT_EQ(fake.received(), "\x11");
    EXPECT_EQ(Shot.PrismConstant, 0);
    ExpectShot(5.669873, 20, 26.5);
}

// DC2 stops the instrument after its own cancel answer and after every
// measurement the program gives up; only a silent instrument is told.
struct SokkiaEnd {
    const char* name;
    const char* reply;
    bool esc;        // Esc once the request is out; the reply comes long after
    bool cutOff;     // the reply has no line end: it stalls
    bool told;
};
void PrintTo(const SokkiaEnd& c, std::ostream* os) { *os << c.name; }

class SokkiaEndTest : public MeasurementTest, public testing::WithParamInterface<SokkiaEnd> {};

TEST_P(SokkiaEndTest, StopsTheInstrument)
{
    OpenPort("Sokkia");
    if (GetParam().cutOff)
        ShortWaits(0.1);   // 3 s: the part of a reply is in long before
    fake.on("\x11", {{GetParam().esc ? 60'000 : 100, GetParam().reply}});
    if (GetParam().esc)
        CancelOnceReceived("\x11");
    MeasureSiteShot(0);
    EXPECT_TRUE(CancelFlag);
    EXPECT_EQ(prompter.messages.size(), GetParam().told ? 1 : 0) << prompter.messages.join('|').toStdString();
    EXPECT_EQ(fake.received(), "\x11\x12");
}

INSTANTIATE_TEST_SUITE_P(Sokkia, SokkiaEndTest,
                         testing::Values(SokkiaEnd{"CancelAnswer", "CANCEL\r\n", false, false, false},
                                         SokkiaEnd{"CancelAnswerCutOff", "CANCEL", false, true, false},
                                         SokkiaEnd{"CutOffReply", "5000 12", false, true, true},
                                         SokkiaEnd{"Esc", "5000 0600000 0300000 0\r\n", true, false, false}),
                         [](const testing::TestParamInfo<SokkiaEnd>& info) { return std::string(info.param.name); });

// Digits that keep coming after the request without a line end never
// stall: when the reply's wait has run out the line is refused as part of a
// measurement, and nothing is stored.
TEST_F(MeasurementTest, ALineThatNeverEndsIsRefusedAfterTheWait)
{
    ShortWaits(0.1);   // the reply's wait 3 s, the stall 100 ms: a digit every 10 ms
    OpenPort("Sokkia");
    QTimer chatter;
    QObject::connect(&chatter, &QTimer::timeout, [this] { fake.send("5"); });
    WhenReceived("\x11", [&] { chatter.start(10); });
    Shot.X = 7;
    MeasureSiteShot(0);
    chatter.stop();
    EXPECT_TRUE(CancelFlag);
    EXPECT_EQ(prompter.messages, QStringList{PartialMeasurementMessage(fake.device())});
    EXPECT_EQ(Shot.X, 7);
}

TEST_F(MeasurementTest, PrismWindowComesAfterTheAnswerAndBeforeTheParse)
{
    struct PrismScreens : Screens {
        PrismScreens() { setScreens(this); }
        ~PrismScreens() override { setScreens(nullptr); }
        void ShowPrismWindow() override { Shot.PoleHeight = 1.25; }
    } screens;
    OpenPort("Sokkia");
    fake.on("\x11", SokkiaShot);
    MeasureSiteShot(1);
    ExpectShot(-4.330127, 0, -2.5 - 1.25);
}

// Setting the horizontal angle

struct SetAngleCase {
    const char* type;
    QByteArray command, answer;
};
void PrintTo(const SetAngleCase& c, std::ostream* os) { *os << c.type; }

class SetAngleTest : public MeasurementTest, public testing::WithParamInterface<SetAngleCase> {};

TEST_P(SetAngleTest, SendsTheCommandAndReadsTheAnswerAfterACancelledShot)
{
    OpenPort(GetParam().type);
    fake.on(GetParam().command, GetParam().answer);
    CancelFlag = true;   // the last shot was cancelled
    SetHorizontalAngle("123.455");
    EXPECT_FALSE(CancelFlag);
    EXPECT_EQ(fake.received(), GetParam().command);
}

TEST_P(SetAngleTest, SilentInstrumentLeavesCancelFlagSet)
{
    ShortWaits();
    OpenPort(GetParam().type);
    SetHorizontalAngle("123.455");
    EXPECT_TRUE(CancelFlag);
    EXPECT_EQ(fake.received(), GetParam().command);
}

INSTANTIATE_TEST_SUITE_P(Makes, SetAngleTest,
                         testing::Values(SetAngleCase{"Topcon", "J+1234550d049\x03\r\n", TopconAnswer},
                                         SetAngleCase{"Wild", "PUT/21...4+12345500 \r\n", "?\r\n"}));

// Either would take the answers of the exchange that runs.
TEST_F(MeasurementTest, NoShotAndNoAngleWhileAnotherExchangeRuns)
{
    OpenPort("Topcon");
    ExchangeLock running;
    MeasureSiteShot(0);
    EXPECT_TRUE(CancelFlag);
    SetHorizontalAngle("123.455");
    EXPECT_TRUE(CancelFlag);
    ShortWaits();
    Pause(5);
    EXPECT_EQ(fake.received(), "");
    EXPECT_TRUE(prompter.messages.isEmpty());
}

TEST_F(MeasurementTest, SetAngleFromDegreesMinutesSeconds)
{
    OpenPort("Topcon");
    fake.on(Topcon("J+0450703d"), TopconAnswer);
    SetHorizontalAngle("", 45, 7, 3);
    EXPECT_FALSE(CancelFlag);
    EXPECT_EQ(fake.received(), Topcon("J+0450703d"));
}

TEST_F(MeasurementTest, SokkiaHasNoSetAngleCommand)
{
    OpenPort("Sokkia");
    SetHorizontalAngle("123.455");
    ShortWaits();
    Pause(5);
    EXPECT_EQ(fake.received(), "");
}

// What a shot that stores nothing says of the line: the cause, and what to
// do about it, never a question the user cannot answer.
TEST(ExchangeMessages, EachNamesTheCauseAndWhatToDo)
{
    const QString d = "/dev/ttyUSB0";
    EXPECT_EQ(LineSettingsMessage(d),
              "The instrument on /dev/ttyUSB0 answers, but what it sends cannot be read.  Set the same baud rate, "
              "parity, data bits and stop bits on the instrument and in Station > Select Total Station Type and COM "
              "port settings.");
    EXPECT_EQ(NoAnswerMessage(d), "The instrument on /dev/ttyUSB0 did not answer.  Check that it is turned on and "
                                  "in its measuring mode, that its cable is in, and that it has the same baud rate, "
                                  "parity, data bits and stop bits as Station > Select Total Station Type and COM "
                                  "port settings.");
    EXPECT_EQ(CommunicationsError, "Communications error with total station.  Verify that it is turned on, that its "
                                   "cable is in, and that it has the same baud rate, parity, data bits and stop bits "
                                   "as Station > Select Total Station Type and COM port settings.");
    EXPECT_EQ(BusyMessage(d), "The instrument on /dev/ttyUSB0 is still busy with an earlier measurement.  Take the "
                              "shot again when it is done.");
    EXPECT_EQ(KeepsSendingMessage(d), "The instrument on /dev/ttyUSB0 keeps sending without being asked.  Take the "
                                      "shot again when it has stopped; if it goes on, check the cable.");
    EXPECT_EQ(NotAMeasurementMessage(d),
              "The instrument on /dev/ttyUSB0 did not send a measurement.  Shot must be retaken.");
    EXPECT_EQ(PartialMeasurementMessage(d), "The instrument on /dev/ttyUSB0 sent only part of a measurement.  Check "
                                            "the cable, and that the instrument has the same baud rate, parity, data "
                                            "bits and stop bits as Station > Select Total Station Type and COM port "
                                            "settings.");
    EXPECT_EQ(TwoMeasurementsMessage(d),
              "The instrument on /dev/ttyUSB0 sent two different measurements for one request, twice.  Take the shot "
              "again; a key pressed on the instrument may have sent one of them.");
}

} // namespace
