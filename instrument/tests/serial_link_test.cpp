#include "exchange.h"
#include "link_fixture.h"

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
    EXPECT_EQ(ReadReply(), "21.324+11150500 \r\n");
    EXPECT_FALSE(CancelFlag);
}

TEST_F(LinkTest, SilentInstrumentTimesOut)
{
    ShortWaits();
    OpenPort("Wild");
    clock.start();
    EXPECT_EQ(ReadReply(), "");
    EXPECT_TRUE(CancelFlag);
    EXPECT_GE(clock.elapsed(), ReplyWaitMs - 5);
    EXPECT_LT(clock.elapsed(), WellBeforeTheReplyWaitMs);   // the shortened wait
}

TEST_F(LinkTest, CutOffReplyTimesOutAndIsReturnedAsCollected)
{
    ShortWaits();
    OpenPort("Wild");
    fake.send("21.324+111");
    UntilFetched();
    EXPECT_EQ(ReadReply(), "21.324+111");
    EXPECT_TRUE(CancelFlag);
}

// Each read takes one reply; what follows its line end waits for the next
// read, however the bytes came in.
TEST_F(LinkTest, EachReadTakesOneLine)
{
    OpenPort("Wild");
    fake.send("A\r\nB");
    fake.play({{50, "C\r\nD\r"}, {20, "\nE"}});
    EXPECT_EQ(ReadReply(), "A\r\n");
    EXPECT_EQ(ReadReply(), "BC\r\n");
    EXPECT_EQ(ReadReply(), "D\r\n");
    EXPECT_FALSE(CancelFlag);
    ShortWaits();
    EXPECT_EQ(ReadReply(), "E");   // cut off: the time-out
    EXPECT_TRUE(CancelFlag);
}

TEST_F(LinkTest, ReadWithCancelFlagSetReturnsAfterOnePoll)
{
    OpenPort("Wild");
    CancelFlag = true;
    clock.start();
    EXPECT_EQ(ReadReply(), "");
    EXPECT_LT(clock.elapsed(), WellBeforeTheReplyWaitMs);
    EXPECT_TRUE(CancelFlag);
}

TEST_F(LinkTest, EscDuringTheWaitEndsIt)
{
    OpenPort("Wild");
    CancelInTheWait();
    clock.start();
    EXPECT_EQ(ReadReply(), "");
    EXPECT_TRUE(CancelFlag);
    EXPECT_LT(clock.elapsed(), WellBeforeTheReplyWaitMs);
}

TEST_F(LinkTest, ReadOnAClosedPortFailsAtOnce)
{
    clock.start();
    EXPECT_EQ(ReadReply(), "");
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
    FlushInput();
    fake.play({{10, "new\r\n"}});
    EXPECT_EQ(ReadReply(), "new\r\n");
}

// What came before a command is no answer to it.
TEST_F(LinkTest, UnreadInputIsDiscardedBeforeACommand)
{
    OpenPort("Wild");
    fake.send("late reply\r\nnoi");
    UntilFetched();
    fake.on("SET/41/0\r\n", "?\r\n");
    SendCommand("SET/41/0");
    EXPECT_EQ(ReadReply(), "?\r\n");
}

// Timing

// The wait sleeps: a busy loop would use about as much CPU as time passes.
TEST_F(LinkTest, AWaitCostsNextToNoCpu)
{
    OpenPort("Wild");
    SetTimeScale(2.0 / ReplyTimeoutSeconds());
    BeginExchange();
    const double before = CpuSeconds();
    EXPECT_EQ(ReadReply(), "");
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
    EXPECT_EQ(ReadReply(), "");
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

// The late reply of a measurement that was given up

// The late reply comes while the next exchange waits for it, well within
// the time an instrument may take (the program's own first wait sends it):
// had the command gone out at once, the late reply would be read as its
// answer.
TEST_F(LinkTest, ALateReplyIsDiscardedBeforeTheNextExchange)
{
    OpenPort("Wild");
    MeasurementAbandoned();
    fake.play({{0, "late 1\r\n"}});
    BeginExchange();
    EXPECT_TRUE(SettleLateReply());
    fake.on("GET\r\n", "new\r\n");
    SendCommand("GET");
    EXPECT_EQ(ReadReply(), "new\r\n");
    // Given up no more: the next exchange does not wait (a wait would end
    // on the user's cancel and fail).
    CancelFlag = true;
    EXPECT_TRUE(SettleLateReply());
}

struct SettleCase {
    const char* name;
    QList<FakeInstrument::Chunk> line;   // what the instrument sends meanwhile
    bool cancel;                         // the user ends the wait (the line keeps it going)
    bool settled;
    int heldUpMs = 0;                    // the program is held up (a busy machine) this long
};
void PrintTo(const SettleCase& c, std::ostream* os) { *os << c.name; }

// The quiet time 400 ms, the limit a second: far apart, so that no case
// but those that hold the program up on purpose comes near either.
class SettleTest : public LinkTest, public testing::WithParamInterface<SettleCase> {
protected:
    void SetUp() override
    {
        LinkTest::SetUp();
        SetTimeScale(0.1);
    }
};

TEST_P(SettleTest, WaitsForALineOrQuietAndSaysWhenTheInstrumentIsBusy)
{
    OpenPort("Sokkia");
    MeasurementAbandoned();
    fake.play(GetParam().line);
    if (GetParam().cancel)
        CancelInTheWait();
    if (const int ms = GetParam().heldUpMs)
        QTimer::singleShot(15, [ms] { QThread::msleep(ms); });
    BeginExchange();
    EXPECT_EQ(SettleLateReply(), GetParam().settled);
    if (GetParam().settled) {
        EXPECT_FALSE(CancelFlag);
        EXPECT_EQ(LastFailure(), Failure::None);
        EXPECT_EQ(port().takeAll(), "");
    } else {
        EXPECT_TRUE(CancelFlag);
        // The user's Esc is a cancel, with nothing to tell; a line that
        // keeps sending is a busy instrument.
        if (GetParam().cancel)
            EXPECT_EQ(LastFailure(), Failure::Cancelled);
        EXPECT_EQ(FailureMessage(), GetParam().cancel ? QString() : BusyMessage(fake.device()));
        // Still given up: the next exchange waits again.
        BeginExchange();
        fake.play({{10, "done\r\n"}});
        EXPECT_TRUE(SettleLateReply());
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
    Cases, SettleTest,
    testing::Values(SettleCase{"LateLine", {{30, "5000 06"}, {30, "00000 0300000 0\r\n"}}, false, true},
                    SettleCase{"QuietLine", {}, false, true},
                    SettleCase{"NoiseThenQuiet", {{10, "~#"}}, false, true},
                    SettleCase{"KeepsSending", Chatter(), false, false},
                    SettleCase{"KeepsSendingWhileTheProgramIsHeldUp", Chatter(), false, false, 500},
                    SettleCase{"QuietWhileTheProgramIsHeldUp", {}, false, true, 1100},
                    SettleCase{"UserCancels", Chatter(), true, false}),
    [](const testing::TestParamInfo<SettleCase>& info) { return std::string(info.param.name); });

TEST_F(LinkTest, APortOpenedSinceHasNoLateReply)
{
    OpenPort("Sokkia");
    MeasurementAbandoned();
    Behaving(FakeInstrument::Make::Sokkia, Scale);
    OpenBehaving("Sokkia");
    CancelFlag = true;   // a wait would end on it and fail
    EXPECT_TRUE(SettleLateReply());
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
    EXPECT_EQ(fake.received(), Topcon("ST0"));
}

TEST_F(LinkTest, TopconThatAnswersOnlyZ10FailsTheInitialisation)
{
    ShortWaits();
    Instrument = "Topcon";
    fake.on(Topcon("Z10"), TopconAnswer);
    InitializeComm(COMPort);
    EXPECT_TRUE(CancelFlag);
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
    EXPECT_EQ(fake.received(), Topcon("ST0").repeated(2));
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
    EXPECT_EQ(fake.received(), Topcon("ST0"));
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
    EXPECT_EQ(ReadReply(), "");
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
