#include "exchange.h"
#include "link_fixture.h"
#include "set_aside_lines.h"

#include <QFile>
#include <QTemporaryDir>
#include <QThread>

using namespace Ostrel;
using namespace OstrelWindows;

namespace {

const QString NoSettings = "The COMport settings (baud rate, parity, stop bits, data bits) have not yet been set. "
                           "Go to select total station to do this.";
const QString NoPort = "The COM port and its settings are not set.  Do Station Select Station Type to set these.";
const QString NoType =
    "A valid total station type has not yet been selected so the connection can not be reset.";
const QString Reset = "The connection is reset.  Use this option when the computer powers off while the program "
                      "is running.";

// Replies

TEST_F(LinkTest, ReplyInThreeChunksIsReturnedWhole)
{
    OpenPort("Wild");
    fake.play({{10, "21.3"}, {20, "24+111"}, {20, "50500 \r\n"}});
    EXPECT_EQ(ReadReply(), Whole("21.324+11150500 \r\n"));
    EXPECT_FALSE(CancelFlag);
}

TEST_F(LinkTest, SilentInstrumentTimesOut)
{
    ShortWaits();
    OpenPort("Wild");
    clock.start();
    EXPECT_EQ(ReadReply(), std::nullopt);
    EXPECT_TRUE(CancelFlag);
    EXPECT_EQ(LastFailure(), Failure::NoAnswer);
    EXPECT_GE(clock.elapsed(), ReplyWaitMs - 5);
    EXPECT_LT(clock.elapsed(), WellBeforeTheReplyWaitMs);   // the shortened wait
}

// A line that stops is taken as it stands once it has stalled: the rest of
// the reply's wait is not waited for.
TEST_F(LinkTest, ACutOffReplyIsTakenAsItStandsOnceItStalls)
{
    SetTimeScale(0.5);   // the stall half a second, the reply's wait 15 s
    OpenPort("Wild");
    fake.send("21.324+111");
    UntilFetched();
    clock.start();
    EXPECT_EQ(ReadReply(), (Line{"21.324+111", Line::End::Stalled}));
    EXPECT_LT(clock.elapsed(), WellBeforeTheReplyWaitMs / 2);
    EXPECT_FALSE(CancelFlag);
}

// Characters that keep coming without a line end make no stall: the line is
// taken as it stands when the reply's wait runs out.
TEST_F(LinkTest, ALineThatNeverEndsIsTakenWhenTheWaitRunsOut)
{
    ShortWaits(0.1);   // the stall 100 ms, a character every 10 ms
    OpenPort("Sokkia");
    QTimer chatter;
    QObject::connect(&chatter, &QTimer::timeout, [this] { fake.send("5"); });
    chatter.start(10);
    const std::optional<Line> line = ReadReply();
    ASSERT_TRUE(line.has_value());
    EXPECT_EQ(line->end, Line::End::Unended);
    EXPECT_TRUE(line->text.startsWith("5555")) << line->text.constData();
    EXPECT_FALSE(CancelFlag);
}

// Each read takes one reply; what follows its line end waits for the next
// read, however the bytes came in.
TEST_F(LinkTest, EachReadTakesOneLine)
{
    OpenPort("Wild");
    fake.send("A\r\nB");
    fake.play({{50, "C\r\nD\r"}, {20, "\nE"}});
    EXPECT_EQ(ReadReply(), Whole("A\r\n"));
    EXPECT_EQ(ReadReply(), Whole("BC\r\n"));
    EXPECT_EQ(ReadReply(), Whole("D\r\n"));
    EXPECT_FALSE(CancelFlag);
    ShortWaits();
    EXPECT_EQ(ReadReply(), (Line{"E", Line::End::Stalled}));   // cut off
    EXPECT_FALSE(CancelFlag);
}

TEST_F(LinkTest, ReadWithCancelFlagSetReturnsAfterOnePoll)
{
    OpenPort("Wild");
    CancelFlag = true;
    clock.start();
    EXPECT_EQ(ReadReply(), std::nullopt);
    EXPECT_LT(clock.elapsed(), WellBeforeTheReplyWaitMs);
    EXPECT_TRUE(CancelFlag);
}

TEST_F(LinkTest, EscDuringTheWaitEndsIt)
{
    OpenPort("Wild");
    CancelInTheWait();
    clock.start();
    EXPECT_EQ(ReadReply(), std::nullopt);
    EXPECT_TRUE(CancelFlag);
    EXPECT_LT(clock.elapsed(), WellBeforeTheReplyWaitMs);
}

TEST_F(LinkTest, ReadOnAClosedPortFailsAtOnce)
{
    clock.start();
    EXPECT_EQ(ReadReply(), std::nullopt);
    EXPECT_TRUE(CancelFlag);
    EXPECT_LT(clock.elapsed(), WellBeforeTheReplyWaitMs);
}

TEST_F(LinkTest, SendOnAClosedPortFailsAndSaysWhereThePortIsOpened)
{
    // Closed on purpose, with no failure of a test before it on record.
    port().close();
    ClearFailure();
    Instrument = "Topcon";
    SendCommand("Z34");
    EXPECT_TRUE(CancelFlag);
    EXPECT_EQ(FailureMessage(), "The serial port is not open.  Connect the total station's cable, then open its port "
                                "with Station > Select Total Station Type and COM port settings.");
}

TEST_F(LinkTest, PauseWaitsUnlessCancelled)
{
    ShortWaits();
    clock.start();
    Pause(10);   // 0.1 s shortened
    EXPECT_GE(clock.elapsed(), 95);
    // A pause of a minute, cut short.
    SetTimeScale(1);
    CancelFlag = true;
    clock.restart();
    Pause(60);
    EXPECT_LT(clock.elapsed(), WellBeforeTheReplyWaitMs);
    CancelFlag = false;
    CancelInTheWait();
    clock.restart();
    Pause(60);
    EXPECT_LT(clock.elapsed(), WellBeforeTheReplyWaitMs);
}

TEST_F(LinkTest, FlushDiscardsUnreadInput)
{
    OpenPort("Wild");
    fake.send("old reply\r\n");
    UntilFetched();
    FlushInput(LineBegun::Kept);
    fake.play({{10, "new\r\n"}});
    EXPECT_EQ(ReadReply(), Whole("new\r\n"));
}

// What came before a command is no answer to it.
TEST_F(LinkTest, UnreadInputIsDiscardedBeforeACommand)
{
    OpenPort("Wild");
    fake.send("late reply\r\nnoi");
    UntilFetched();
    fake.on("SET/41/0\r\n", "?\r\n");
    SendCommand("SET/41/0");
    EXPECT_EQ(ReadReply(), Whole("?\r\n"));
}

// Timing

// The wait sleeps: a busy loop would use about as much CPU as time passes.
TEST_F(LinkTest, AWaitCostsNextToNoCpu)
{
    OpenPort("Wild");
    SetTimeScale(2.0 / ReplyTimeoutSeconds());
    BeginExchange();
    const double before = CpuSeconds();
    EXPECT_EQ(ReadReply(), std::nullopt);
    EXPECT_LT(CpuSeconds() - before, 0.5);
    EXPECT_EQ(LastFailure(), Failure::NoAnswer);
}

// A device that goes away

TEST_F(LinkTest, HangUpEndsTheWaitAtOnceAndClosesThePort)
{
    OpenPort("Wild");
    BeginExchange();
    QTimer::singleShot(0, [this] { fake.hangUp(); });   // in the wait
    clock.start();
    EXPECT_EQ(ReadReply(), std::nullopt);
    EXPECT_LT(clock.elapsed(), WellBeforeTheReplyWaitMs);
    EXPECT_TRUE(CancelFlag);
    EXPECT_EQ(LastFailure(), Failure::Other);
    EXPECT_EQ(FailureMessage(), LostMessage(fake.device(), "The line was hung up."));
    IdleUntilLost();
    EXPECT_FALSE(PortOpen());
    // A later exchange on the lost port fails at once with the same account.
    BeginExchange();
    clock.restart();
    SendCommand("GET/M");
    ReadReply();
    EXPECT_LT(clock.elapsed(), WellBeforeTheReplyWaitMs);
    EXPECT_EQ(FailureMessage(), LostMessage(fake.device(), "The line was hung up."));
    EXPECT_TRUE(prompter.messages.isEmpty());   // the exchange's owner tells the user
}

// A hung-up line stays readable: left open, its port would keep the event
// loop spinning while nothing waits.
TEST_F(LinkTest, AHangUpWhileIdleDoesNotSpin)
{
    OpenPort("Wild");
    fake.hangUp();
    const double before = CpuSeconds();
    Idle(2000);
    EXPECT_LT(CpuSeconds() - before, 0.5);
    EXPECT_FALSE(PortOpen());
}

// The device path stands for the adapter; once pulled out it is gone (the
// pseudo-terminal's own number may meanwhile belong to another program).
// The port notices the hang-up in an event of its own and closes only after
// it; a shot can start in between (a key pressed while the last shot
// waited), and finds the port lost already.
TEST_F(LinkTest, ALostPortIsOpenedAgainOrSaysWhyNot)
{
    QTemporaryDir dir;
    const QString adapter = dir.filePath("ttyInstrument");
    ASSERT_TRUE(QFile::link(fake.device(), adapter));
    Instrument = "Wild";
    ASSERT_FALSE(port().open(adapter, SerialSettings{}).has_value());
    EXPECT_EQ(ReopenLostPort(), std::nullopt);   // open: nothing to do
    fake.hangUp();
    UntilLossNoticed();
    EXPECT_FALSE(PortOpen());
    QFile::remove(adapter);
    const auto failed = ReopenLostPort();
    ASSERT_TRUE(failed);
    EXPECT_TRUE(failed->startsWith("The serial port " + adapter + " cannot be opened")) << failed->toStdString();
    EXPECT_TRUE(ReopenLostPort()) << "still lost: tried again at the next shot";
    port().close();
    EXPECT_EQ(ReopenLostPort(), std::nullopt);   // closed on purpose
}

// The device path stands for the adapter: after it was pulled, the next
// shot finds it plugged in again.
TEST_F(LinkTest, ALostDeviceThatIsBackIsOpenedAgain)
{
    QTemporaryDir dir;
    const QString adapter = dir.filePath("ttyInstrument");
    ASSERT_TRUE(QFile::link(fake.device(), adapter));
    Instrument = "Wild";
    ASSERT_FALSE(port().open(adapter, SerialSettings{}).has_value());
    fake.hangUp();
    IdleUntilLost();
    EXPECT_FALSE(PortOpen());
    FakeInstrument pluggedIn(FakeInstrument::Make::Wild);
    QFile::remove(adapter);
    ASSERT_TRUE(QFile::link(pluggedIn.device(), adapter));
    EXPECT_EQ(ReopenLostPort(), std::nullopt);
    EXPECT_TRUE(PortOpen());
    EXPECT_EQ(port().device(), adapter);
}

// The line before a measurement request

// A line on its way when the request is due comes in first and is set
// aside: had the command gone out at once, the line would be read as its
// answer.
TEST_F(LinkTest, ALineOnItsWayIsSetAsideBeforeTheRequest)
{
    OpenPort("Wild");
    ClearSetAsideNotes();
    fake.send("late 1\r\n");
    QElapsedTimer waited;
    waited.start();
    while (port().quietMs() < 0 && waited.elapsed() < 10'000)
        Idle(1);
    BeginExchange();
    EXPECT_TRUE(AwaitQuietLine());
    fake.on("GET\r\n", "new\r\n");
    SendCommand("GET");
    EXPECT_EQ(ReadReply(), Whole("new\r\n"));
    ASSERT_EQ(SetAsideNotes().size(), 1);
    EXPECT_TRUE(SetAsideNotes()[0].endsWith("Set aside a line that could not be read: late 1"))
        << SetAsideNotes()[0].toStdString();
}

// A line quiet since the port opened is not waited for. The quiet time is
// a minute here, so that no load on the machine comes near it.
TEST_F(LinkTest, AQuietLineIsNotWaitedFor)
{
    SetTimeScale(30);
    OpenPort("Sokkia");
    BeginExchange();
    clock.start();
    EXPECT_TRUE(AwaitQuietLine());
    EXPECT_LT(clock.elapsed(), 30'000);
}

struct QuietCase {
    const char* name;
    QList<FakeInstrument::Chunk> line;   // what the instrument sends meanwhile
    bool cancel;                         // the user ends the wait (the line keeps it going)
    Failure failure;                     // None: the line went quiet
    int heldUpMs = 0;                    // the program is held up (a busy machine) this long
};
void PrintTo(const QuietCase& c, std::ostream* os) { *os << c.name; }

// The quiet time 200 ms, the limit a second: far apart, so that no case
// but those that hold the program up on purpose comes near either. The wait
// counts from its start, as after an instrument was told to stop.
class QuietLineTest : public LinkTest, public testing::WithParamInterface<QuietCase> {
protected:
    void SetUp() override
    {
        LinkTest::SetUp();
        SetTimeScale(0.1);
    }
};

TEST_P(QuietLineTest, WaitsForQuietAndSaysWhenTheInstrumentKeepsSending)
{
    OpenPort("Sokkia");
    fake.play(GetParam().line);
    if (GetParam().cancel)
        CancelInTheWait();
    if (const int ms = GetParam().heldUpMs)
        QTimer::singleShot(15, [ms] { QThread::msleep(ms); });
    BeginExchange();
    EXPECT_EQ(AwaitQuietLine(true), GetParam().failure == Failure::None);
    EXPECT_EQ(LastFailure(), GetParam().failure);
    EXPECT_EQ(CancelFlag, GetParam().failure != Failure::None);
    if (GetParam().failure == Failure::None) {
        EXPECT_EQ(port().takeAll(), "");
    }
    if (GetParam().failure == Failure::Other) {
        EXPECT_EQ(FailureMessage(), KeepsSendingMessage(fake.device()));
    }
}

// A few characters every 30 ms for longer than the limit.
QList<FakeInstrument::Chunk> Chatter()
{
    QList<FakeInstrument::Chunk> chunks;
    for (int i = 0; i < 60; ++i)
        chunks.append({30, "~#"});
    return chunks;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, QuietLineTest,
    testing::Values(QuietCase{"LateLine", {{30, "5000 06"}, {30, "00000 0300000 0\r\n"}}, false, Failure::None},
                    QuietCase{"QuietLine", {}, false, Failure::None},
                    QuietCase{"NoiseThenQuiet", {{10, "~#"}}, false, Failure::None},
                    QuietCase{"KeepsSending", Chatter(), false, Failure::Other},
                    QuietCase{"KeepsSendingWhileTheProgramIsHeldUp", Chatter(), false, Failure::Other, 500},
                    QuietCase{"QuietWhileTheProgramIsHeldUp", {}, false, Failure::None, 1100},
                    QuietCase{"UserCancels", Chatter(), true, Failure::Cancelled}),
    [](const testing::TestParamInfo<QuietCase>& info) { return std::string(info.param.name); });

// Answers

// A command's answer is read by its form: what came before it is set aside.
TEST_F(LinkTest, AnAnswerIsReadByItsFormAndWhatCameBeforeItIsSetAside)
{
    OpenPort("Wild");
    ClearSetAsideNotes();
    const QByteArray late = "11....+00000001 21.324+03000000 22.324+06000000 31..00+00010000 51....+0000+000 \r\n";
    fake.on("SET/41/0\r\n", {{0, late}, {10, "\r\n"}, {10, "?\r\n"}});
    QList<Line> measurements;
    BeginExchange();
    SendCommand("SET/41/0");
    EXPECT_EQ(ReadAnswer(&measurements), Whole("?\r\n"));
    EXPECT_FALSE(CancelFlag);
    EXPECT_EQ(measurements, QList<Line>{Line{late}});
    ASSERT_EQ(SetAsideNotes().size(), 1);
    EXPECT_TRUE(SetAsideNotes()[0].contains("before it was asked: 11....+00000001 21.324")) << SetAsideNotes()[0].toStdString();
}

struct AnswerAfterCase {
    const char* name;
    const char* type;
    QByteArray before;    // what reached the line just before the answer
    bool partOfALine;     // not noise: handed on as a line that did not end
};
void PrintTo(const AnswerAfterCase& c, std::ostream* os) { *os << c.name; }

class AnswerAfterOtherBytesTest : public LinkTest, public testing::WithParamInterface<AnswerAfterCase> {};

// A stray byte, or part of a line cut off, reaches the line just before a
// command's answer (a byte after a reply's line end comes a character's time
// after it, when the program's next command has gone out): the answer ends
// that line. It is still the answer, read at once; what came before it is
// set aside, as noise, or as a line that did not end, handed on.
TEST_P(AnswerAfterOtherBytesTest, IsTheAnswerAndWhatCameBeforeItIsSetAside)
{
    const AnswerAfterCase& c = GetParam();
    ShortWaits(0.1);   // the answer has 3 s
    OpenPort(c.type);
    ClearSetAsideNotes();
    const bool topcon = MakeOf(Instrument) == Make::Topcon;
    const QByteArray answer = topcon ? TopconAnswer : QByteArray("?\r\n");
    const QByteArray command = topcon ? Topcon("Z10") : WildInTurnLine;
    fake.on(command, c.before + answer);
    QList<Line> lines;
    BeginExchange();
    SendCommand(topcon ? TopconCancelCheck : WildInTurn);
    EXPECT_EQ(ReadAnswer(&lines), Whole(answer));
    EXPECT_FALSE(CancelFlag);
    const QList<Line> handedOn = c.partOfALine ? QList<Line>{Line{c.before, Line::End::Stalled}} : QList<Line>();
    EXPECT_EQ(lines, handedOn);
    ASSERT_EQ(SetAsideNotes().size(), 1);
    EXPECT_TRUE(SetAsideNotes()[0].contains(c.partOfALine ? "could not be read" : "noise"))
        << SetAsideNotes()[0].toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Lines, AnswerAfterOtherBytesTest,
    testing::Values(AnswerAfterCase{"WildNul", "Wild", QByteArray(1, '\0'), false},
                    AnswerAfterCase{"WildFF", "Wild", "\xff", false},
                    AnswerAfterCase{"WildHash", "Wild", "#", false},
                    AnswerAfterCase{"WildPartOfAMeasurement", "Wild", "11....+0000", true},
                    AnswerAfterCase{"TopconFF", "Topcon", "\xff", false},
                    AnswerAfterCase{"TopconDel", "Topcon", "\x7f", false},
                    AnswerAfterCase{"TopconPartOfAMeasurement", "Topcon", "?+0001", true}),
    [](const testing::TestParamInfo<AnswerAfterCase>& info) { return std::string(info.param.name); });

// The measurement is the first line that is neither blank nor an answer:
// an empty line or an earlier command's answer in the same write is not it.
TEST_F(LinkTest, AMeasurementLineIsNeitherBlankNorAnAnswer)
{
    OpenPort("Wild");
    fake.on("GET\r\n", "\r\n?\r\nthe line\r\n");
    BeginExchange();
    SendCommand("GET");
    EXPECT_EQ(ReadMeasurementLine(), Whole("the line\r\n"));
    OpenPort("Topcon");
    fake.on(Topcon("C"), "\r\n" + TopconAnswer + "\r\n?+rest\r\n");
    SendCommand("C");
    EXPECT_EQ(ReadMeasurementLine(), Whole("?+rest\r\n"));
    EXPECT_FALSE(CancelFlag);
}

// Initialisation

class TopconInitTest : public LinkTest, public testing::WithParamInterface<const char*> {};

// Each answer is read before the next command goes out: nothing is left
// over for the reads of the first shot.
TEST_P(TopconInitTest, ReadsTheAnswersOfST0AndZ10)
{
    FakeInstrument& topcon = Behaving(FakeInstrument::Make::Topcon);
    Instrument = GetParam();
    InitializeComm(COMPort);
    EXPECT_FALSE(CancelFlag);
    EXPECT_TRUE(PortOpen());
    EXPECT_TRUE(prompter.messages.isEmpty());
    EXPECT_EQ(topcon.received(), QByteArray("ST0055\x03\r\nZ10091\x03\r\n"));
    ShortWaits();
    Pause(50);
    EXPECT_EQ(port().takeAll(), "");
}

INSTANTIATE_TEST_SUITE_P(AnyCase, TopconInitTest, testing::Values("Topcon", "TOPCON", "topcon"));

TEST_F(LinkTest, SilentTopconFailsTheInitialisation)
{
    ShortWaits();
    Instrument = "Topcon";
    InitializeComm(COMPort);
    EXPECT_TRUE(CancelFlag);
    EXPECT_EQ(LastFailure(), Failure::NoAnswer);
    EXPECT_TRUE(prompter.messages.isEmpty());
    EXPECT_EQ(fake.received(), Topcon("ST0") + Topcon("Z10"));
}

// Not every Topcon acknowledges ST0: the answer to Z10 decides, and it is
// read before the initialisation ends.
TEST_F(LinkTest, TopconThatDoesNotAcknowledgeST0Initialises)
{
    ShortWaits(0.1);   // Z10's answer comes well inside 3 s
    Instrument = "Topcon";
    fake.on(Topcon("Z10"), TopconAnswer);
    clock.start();
    InitializeComm(COMPort);
    EXPECT_LT(clock.elapsed(), WellBeforeTheReplyWaitMs);
    EXPECT_FALSE(CancelFlag);
    EXPECT_TRUE(prompter.messages.isEmpty());
    EXPECT_EQ(fake.received(), Topcon("ST0") + Topcon("Z10"));
    EXPECT_TRUE(fake.scriptDone());
}

TEST_F(LinkTest, WildSetsItsModesAndSucceedsWhenBothAreAnswered)
{
    FakeInstrument& wild = Behaving(FakeInstrument::Make::Wild);
    Instrument = "Wild";
    InitializeComm(COMPort);
    EXPECT_FALSE(CancelFlag);
    EXPECT_EQ(wild.received(), "SET/41/0\r\nSET/149/2\r\n");
}

// Esc (or the window's Cancel) ends the wait of an initialisation too.
TEST_F(LinkTest, TheUserCanEndAnInitialisationWait)
{
    Instrument = "Topcon";
    bool escShown = false;
    WhenReceived(Topcon("ST0"), [&] {
        escShown = StatusPanelVisible[7] && InstrumentBusy();
        CancelFlag = true;
    });
    clock.start();
    InitializeComm(COMPort);
    EXPECT_LT(clock.elapsed(), WellBeforeTheReplyWaitMs);
    EXPECT_TRUE(escShown);
    EXPECT_TRUE(CancelFlag);
    EXPECT_EQ(LastFailure(), Failure::Cancelled);
    EXPECT_FALSE(StatusPanelVisible[7] || InstrumentBusy());
}

TEST_F(LinkTest, WildWithAMissingReplyFails)
{
    ShortWaits();
    Instrument = "Wild";
    fake.on("SET/41/0\r\n");
    fake.on("SET/149/2\r\n", "?\r\n");
    clock.start();
    InitializeComm(COMPort);
    EXPECT_TRUE(CancelFlag);
    EXPECT_EQ(LastFailure(), Failure::NoAnswer);
    EXPECT_GE(clock.elapsed(), ReplyWaitMs - 5);
    // The second command does not go out, so nothing waits for its answer.
    EXPECT_EQ(fake.received(), "SET/41/0\r\n");
}

// An instrument set to other line settings answers, but in characters that
// cannot be read (or marked as received with errors): the user is told to
// set the same line settings, not to check that it is turned on.
struct OtherSettingsCase {
    const char* type;
    QByteArray command;
    QByteArray answer;
};
void PrintTo(const OtherSettingsCase& c, std::ostream* os) { *os << c.type; }

class OtherLineSettingsTest : public LinkTest, public testing::WithParamInterface<OtherSettingsCase> {};

TEST_P(OtherLineSettingsTest, SaysToSetTheSameLineSettings)
{
    SetTimeScale(0.1);   // the wait runs out (the answer is never readable): 3 s
    Instrument = GetParam().type;
    fake.on(GetParam().command, GetParam().answer);
    prompter.answers = {Answer::OK, Answer::Cancel};
    const bool topcon = Instrument == "Topcon";
    EXPECT_FALSE(InitializeCommUntilAnswered(topcon));
    const QStringList told = topcon ? QStringList{Cable, LineSettingsMessage(fake.device()), Cable}
                                    : QStringList{LineSettingsMessage(fake.device())};
    EXPECT_EQ(prompter.messages, told);
    EXPECT_EQ(LastFailure(), Failure::Unreadable);
}

INSTANTIATE_TEST_SUITE_P(
    Makes, OtherLineSettingsTest,
    testing::Values(OtherSettingsCase{"Wild", "SET/41/0\r\n", "\xe5\x9f\x1e\xfb\x0e"},
                    OtherSettingsCase{"Wild", "SET/41/0\r\n", "\xe5\x9f\r\n"},
                    OtherSettingsCase{"Topcon", "ST0055\x03\r\n", "\x1a\x1a\x86\r\n"}));

TEST_F(LinkTest, SokkiaSendsNothingAndSucceedsOnceThePortOpens)
{
    Instrument = "Sokkia";
    CancelFlag = true;   // left from a cancelled shot: only this attempt counts
    InitializeComm(COMPort);
    EXPECT_FALSE(CancelFlag);
    EXPECT_TRUE(PortOpen());
    ShortWaits();
    Pause(5);
    EXPECT_EQ(fake.received(), "");
}

TEST_F(LinkTest, ReinitialisingReopensThePort)
{
    Instrument = "Sokkia";
    InitializeComm(COMPort);
    InitializeComm(COMPort);
    EXPECT_FALSE(CancelFlag);
    EXPECT_TRUE(PortOpen());
}

struct RefusedCase {
    const char* name;
    QString settings, port, message;
};
void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }

class RefusedInitTest : public LinkTest, public testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedInitTest, ReportsAndFails)
{
    Instrument = "Sokkia";
    COMSettings = GetParam().settings;
    InitializeComm(GetParam().port);
    EXPECT_TRUE(CancelFlag);
    EXPECT_FALSE(PortOpen());
    ASSERT_EQ(prompter.messages.size(), 1);
    EXPECT_TRUE(prompter.messages[0].startsWith(GetParam().message)) << prompter.messages[0].toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedInitTest,
    testing::Values(RefusedCase{"NoSettings", "", "COM1", NoSettings},
                    RefusedCase{"NoPort", "1200,E,7,1", "", NoSettings},
                    RefusedCase{"BadSettings", "1200,X,7,1", "COM1", "The serial settings \"1200,X,7,1\" are not valid."},
                    RefusedCase{"UnknownPort", "1200,E,7,1", "COM5", "The port name \"COM5\" is not known."},
                    RefusedCase{"MissingDevice", "1200,E,7,1", "/dev/ostrel-no-such-port",
                                "The serial port /dev/ostrel-no-such-port cannot be opened: "}),
    [](const testing::TestParamInfo<RefusedCase>& info) { return std::string(info.param.name); });

TEST_F(LinkTest, AskingLoopEndsWhenTheInstrumentAnswers)
{
    Behaving(FakeInstrument::Make::Topcon);
    Instrument = "Topcon";
    prompter.answers = {Answer::OK};
    EXPECT_TRUE(InitializeCommUntilAnswered(true));
    EXPECT_EQ(prompter.messages, QStringList{Cable});
}

TEST_F(LinkTest, AskingLoopReportsEachFailureAndAsksAgain)
{
    ShortWaits();
    Instrument = "Topcon";
    prompter.answers = {Answer::OK, Answer::OK, Answer::OK, Answer::OK, Answer::Cancel};
    EXPECT_FALSE(InitializeCommUntilAnswered(true));
    EXPECT_EQ(prompter.messages, (QStringList{Cable, CommError, Cable, CommError, Cable}));
    EXPECT_EQ(fake.received(), (Topcon("ST0") + Topcon("Z10")).repeated(2));
}

TEST_F(LinkTest, LoopWithoutQuestionOffersRetryAndCancelWithTheError)
{
    ShortWaits();
    Instrument = "Wild";
    prompter.answers = {Answer::Retry, Answer::Cancel};
    EXPECT_FALSE(InitializeCommUntilAnswered(false));
    EXPECT_EQ(prompter.messages, (QStringList{CommError, CommError}));
}

// One message for each attempt: the one that names the device.
TEST_F(LinkTest, PortThatCannotBeOpenedIsAFailureOfTheLoop)
{
    Instrument = "Sokkia";
    COMPort = "/dev/ostrel-no-such-port";
    const QString openError = "The serial port /dev/ostrel-no-such-port cannot be opened: ";
    prompter.answers = {Answer::OK, Answer::OK, Answer::OK, Answer::Cancel};
    EXPECT_FALSE(InitializeCommUntilAnswered(true));
    ASSERT_EQ(prompter.messages.size(), 5);
    EXPECT_EQ(prompter.messages[0], Cable);
    EXPECT_TRUE(prompter.messages[1].startsWith(openError)) << prompter.messages[1].toStdString();
    EXPECT_EQ(prompter.messages[2], Cable);
    EXPECT_TRUE(prompter.messages[3].startsWith(openError));
    EXPECT_EQ(prompter.messages[4], Cable);
    prompter.messages.clear();
    prompter.answers = {Answer::Retry, Answer::Cancel};
    EXPECT_FALSE(InitializeCommUntilAnswered(false));
    ASSERT_EQ(prompter.messages.size(), 2);
    EXPECT_TRUE(prompter.messages[0].startsWith(openError));
    EXPECT_TRUE(prompter.messages[1].startsWith(openError));
}

// Where the port was just chosen (the instrument window), a port that
// cannot be opened is told once and ends the attempts: cabling the
// instrument does not mend it.
TEST_F(LinkTest, APortThatCannotBeOpenedEndsTheAttemptsWhereTheCallerSaysSo)
{
    Instrument = "Wild";
    COMPort = "/dev/ostrel-no-such-port";
    prompter.answers = {Answer::OK};
    EXPECT_FALSE(InitializeCommOnChosenPort());
    ASSERT_EQ(prompter.messages.size(), 2);
    EXPECT_EQ(prompter.messages[0], Cable);
    EXPECT_TRUE(prompter.messages[1].startsWith("The serial port /dev/ostrel-no-such-port cannot be opened: "));
    EXPECT_EQ(LastFailure(), Failure::Port);
}

TEST_F(LinkTest, TheUsersCancelOfAWaitEndsTheLoopWithoutAMessage)
{
    Instrument = "Wild";
    CancelOnceReceived("SET/41/0\r\n");
    EXPECT_FALSE(InitializeCommUntilAnswered(false));
    EXPECT_TRUE(prompter.messages.isEmpty());
}

// The earlier edition makes one attempt: its failure is told, nothing is
// asked again.
TEST_F(LinkTest, TheEarlierEditionInitialisesOnce)
{
    ShortWaits();
    CurrentEdition = Edition::V10;
    Instrument = "Topcon";
    prompter.answers = {Answer::OK};
    EXPECT_FALSE(InitializeCommUntilAnswered(true));
    EXPECT_EQ(prompter.messages, (QStringList{Cable, CommError}));
    EXPECT_EQ(fake.received(), Topcon("ST0") + Topcon("Z10"));
    prompter.messages.clear();
    Instrument = "Wild";
    EXPECT_FALSE(InitializeCommUntilAnswered(false));
    EXPECT_EQ(prompter.messages, QStringList{CommError});
    CurrentEdition = Edition::V11;
}

TEST_F(LinkTest, EachEditionAwaitsAReplyForItsOwnTime)
{
    EXPECT_EQ(ReplyTimeoutSeconds(), 30);
    CurrentEdition = Edition::V10;
    EXPECT_EQ(ReplyTimeoutSeconds(), 15);
    ShortWaits();
    OpenPort("Wild");
    BeginExchange();
    clock.start();
    EXPECT_EQ(ReadReply(), std::nullopt);
    EXPECT_GE(clock.elapsed(), ReplyWaitMs / 2 - 5);
    EXPECT_EQ(LastFailure(), Failure::NoAnswer);
    CurrentEdition = Edition::V11;
}

// One exchange at a time

TEST_F(LinkTest, AnInitialisationIsRefusedWhileAnotherExchangeRuns)
{
    Instrument = "Sokkia";
    ExchangeLock running;
    ASSERT_TRUE(running.held());
    EXPECT_FALSE(ExchangeLock().held());
    InitializeComm(COMPort);
    EXPECT_TRUE(CancelFlag);
    EXPECT_FALSE(PortOpen());
    EXPECT_FALSE(InitializeCommUntilAnswered(false));
    ResetConnection();
    EXPECT_FALSE(PortOpen());
    EXPECT_TRUE(prompter.messages.isEmpty());
}

// Reset Connection

TEST_F(LinkTest, ResetConfirmsOnlyAnAnsweringInstrument)
{
    Behaving(FakeInstrument::Make::Wild);
    Instrument = "wild";
    ResetConnection();
    EXPECT_EQ(prompter.messages, QStringList{Reset});
    prompter.messages.clear();
    COMPort = fake.device();
    Instrument = "SOKKIA";
    ResetConnection();
    EXPECT_EQ(prompter.messages, QStringList{Reset});
    prompter.messages.clear();
    ShortWaits();   // a silent Topcon
    Instrument = "Topcon";
    ResetConnection();
    EXPECT_EQ(prompter.messages, QStringList{CommError});
}

TEST_F(LinkTest, ResetOfAPortThatCannotBeOpenedShowsOnlyTheOpenError)
{
    Instrument = "Wild";
    COMPort = "/dev/ostrel-no-such-port";
    ResetConnection();
    ASSERT_EQ(prompter.messages.size(), 1);
    EXPECT_TRUE(prompter.messages[0].startsWith("The serial port /dev/ostrel-no-such-port cannot be opened"));
}

struct ResetCase {
    const char* type;
    QString settings, port, message;
};
void PrintTo(const ResetCase& c, std::ostream* os) { *os << c.type << ' ' << c.port.toStdString(); }

class ResetRefusedTest : public LinkTest, public testing::WithParamInterface<ResetCase> {};

TEST_P(ResetRefusedTest, ExplainsWhyNothingIsReset)
{
    Instrument = GetParam().type;
    COMSettings = GetParam().settings;
    COMPort = GetParam().port;
    ResetConnection();
    EXPECT_EQ(prompter.messages, QStringList{GetParam().message});
    EXPECT_FALSE(PortOpen());
}

INSTANTIATE_TEST_SUITE_P(
    Types, ResetRefusedTest,
    testing::Values(ResetCase{"Topcon", "", "COM1", NoPort}, ResetCase{"wild", "1200,E,7,1", "", NoPort},
                    ResetCase{"Simulate", "1200,E,7,1", "COM1", "A simulated station cannot be reset"},
                    ResetCase{"None", "1200,E,7,1", "COM1", NoType}, ResetCase{"", "1200,E,7,1", "COM1", NoType}));

} // namespace
