#include "link_fixture.h"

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
    OpenPort("Wild");
    clock.start();
    EXPECT_EQ(ReadReply(), "");
    EXPECT_TRUE(CancelFlag);
    EXPECT_GE(clock.elapsed(), ReplyWaitMs - 5);
    EXPECT_LT(clock.elapsed(), 10 * ReplyWaitMs);
}

TEST_F(LinkTest, CutOffReplyTimesOutAndIsReturnedAsCollected)
{
    OpenPort("Wild");
    fake.send("21.324+111");
    EXPECT_EQ(ReadReply(), "21.324+111");
    EXPECT_TRUE(CancelFlag);
}

TEST_F(LinkTest, OnlyTheLastTwoCharactersEndTheReply)
{
    OpenPort("Wild");
    fake.send("A\r\nB");
    fake.play({{50, "C\r\n"}});
    EXPECT_EQ(ReadReply(), "A\r\nBC\r\n");
}

TEST_F(LinkTest, ReadWithCancelFlagSetReturnsAfterOnePoll)
{
    SetTimeScale(1);
    OpenPort("Wild");
    CancelFlag = true;
    clock.start();
    EXPECT_EQ(ReadReply(), "");
    EXPECT_LT(clock.elapsed(), 1000);
    EXPECT_TRUE(CancelFlag);
}

TEST_F(LinkTest, EscDuringTheWaitEndsIt)
{
    SetTimeScale(1);
    OpenPort("Wild");
    CancelAfter(100);
    clock.start();
    EXPECT_EQ(ReadReply(), "");
    EXPECT_TRUE(CancelFlag);
    EXPECT_LT(clock.elapsed(), 1000);
}

TEST_F(LinkTest, ReadOnAClosedPortFailsAtOnce)
{
    SetTimeScale(1);
    clock.start();
    EXPECT_EQ(ReadReply(), "");
    EXPECT_TRUE(CancelFlag);
    EXPECT_LT(clock.elapsed(), 1000);
}

TEST_F(LinkTest, SendOnAClosedPortFails)
{
    Instrument = "Topcon";
    SendCommand("Z34");
    EXPECT_TRUE(CancelFlag);
}

TEST_F(LinkTest, PauseWaitsUnlessCancelled)
{
    clock.start();
    Pause(10);   // 0.1 s scaled
    EXPECT_GE(clock.elapsed(), 95);
    SetTimeScale(1);
    CancelFlag = true;
    clock.restart();
    Pause(10);
    EXPECT_LT(clock.elapsed(), 1000);
    CancelFlag = false;
    CancelAfter(50);
    clock.restart();
    Pause(30);
    EXPECT_LT(clock.elapsed(), 5000);
}

TEST_F(LinkTest, FlushDiscardsUnreadInput)
{
    OpenPort("Wild");
    fake.send("old reply\r\n");
    Pause(5);
    FlushInput();
    fake.play({{10, "new\r\n"}});
    EXPECT_EQ(ReadReply(), "new\r\n");
}

// Initialisation

class TopconInitTest : public LinkTest, public testing::WithParamInterface<const char*> {};

TEST_P(TopconInitTest, SendsST0AndSucceedsWhenZ10IsAnswered)
{
    Instrument = GetParam();
    fake.on(Topcon("Z10"), TopconAnswer);
    InitializeComm(COMPort);
    EXPECT_FALSE(CancelFlag);
    EXPECT_TRUE(PortOpen());
    EXPECT_TRUE(prompter.messages.isEmpty());
    EXPECT_EQ(fake.received(), QByteArray("ST0055\x03\r\nZ10091\x03\r\n"));
}

INSTANTIATE_TEST_SUITE_P(AnyCase, TopconInitTest, testing::Values("Topcon", "TOPCON", "topcon"));

TEST_F(LinkTest, SilentTopconFailsTheInitialisation)
{
    Instrument = "Topcon";
    InitializeComm(COMPort);
    EXPECT_TRUE(CancelFlag);
    EXPECT_TRUE(prompter.messages.isEmpty());
    EXPECT_EQ(fake.received(), Topcon("ST0") + Topcon("Z10"));
}

TEST_F(LinkTest, WildSetsItsModesAndSucceedsWhenBothAreAnswered)
{
    Instrument = "Wild";
    fake.on("SET/41/0\r\n", "?\r\n");
    fake.on("SET/149/2\r\n", "?\r\n");
    InitializeComm(COMPort);
    EXPECT_FALSE(CancelFlag);
    EXPECT_EQ(fake.received(), "SET/41/0\r\nSET/149/2\r\n");
}

TEST_F(LinkTest, WildWithAMissingReplyFails)
{
    SetTimeScale(0.1);   // each reply wait 3 s
    Instrument = "Wild";
    fake.on("SET/41/0\r\n");
    fake.on("SET/149/2\r\n", "?\r\n");
    clock.start();
    InitializeComm(COMPort);
    EXPECT_TRUE(CancelFlag);
    // The second read starts with the flag set and does not wait again.
    EXPECT_GE(clock.elapsed(), 3000);
    EXPECT_LT(clock.elapsed(), 5500);
    EXPECT_EQ(fake.received(), "SET/41/0\r\nSET/149/2\r\n");
}

TEST_F(LinkTest, SokkiaSendsNothingAndSucceedsOnceThePortOpens)
{
    Instrument = "Sokkia";
    CancelFlag = true;   // left from a cancelled shot: only this attempt counts
    InitializeComm(COMPort);
    EXPECT_FALSE(CancelFlag);
    EXPECT_TRUE(PortOpen());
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
    Instrument = "Topcon";
    fake.on(Topcon("Z10"), TopconAnswer);
    prompter.answers = {Answer::OK};
    EXPECT_TRUE(InitializeCommUntilAnswered(true));
    EXPECT_EQ(prompter.messages, QStringList{Cable});
}

TEST_F(LinkTest, AskingLoopReportsEachFailureAndAsksAgain)
{
    Instrument = "Topcon";
    prompter.answers = {Answer::OK, Answer::OK, Answer::OK, Answer::OK, Answer::Cancel};
    EXPECT_FALSE(InitializeCommUntilAnswered(true));
    EXPECT_EQ(prompter.messages, (QStringList{Cable, CommError, Cable, CommError, Cable}));
    EXPECT_EQ(fake.received(), (Topcon("ST0") + Topcon("Z10")).repeated(2));
}

TEST_F(LinkTest, LoopWithoutQuestionOffersRetryAndCancelWithTheError)
{
    Instrument = "Wild";
    prompter.answers = {Answer::Retry, Answer::Cancel};
    EXPECT_FALSE(InitializeCommUntilAnswered(false));
    EXPECT_EQ(prompter.messages, (QStringList{CommError, CommError}));
}

TEST_F(LinkTest, PortThatCannotBeOpenedIsAFailureOfTheLoop)
{
    Instrument = "Sokkia";
    COMPort = "/dev/ostrel-no-such-port";
    prompter.answers = {Answer::OK, Answer::OK, Answer::OK, Answer::Cancel};
    EXPECT_FALSE(InitializeCommUntilAnswered(true));
    ASSERT_EQ(prompter.messages.size(), 4);
    EXPECT_EQ(prompter.messages[0], Cable);
    EXPECT_TRUE(prompter.messages[1].contains("/dev/ostrel-no-such-port"));
    EXPECT_EQ(prompter.messages[2], CommError);
    EXPECT_EQ(prompter.messages[3], Cable);
}

// Reset Connection

TEST_F(LinkTest, ResetConfirmsOnlyAnAnsweringInstrument)
{
    Instrument = "SOKKIA";
    ResetConnection();
    EXPECT_EQ(prompter.messages, QStringList{Reset});
    prompter.messages.clear();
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
