// Shots with instruments that behave like real ones, through the real port
// code and the recording screen's own handlers, for each make: every stored
// record holds its own measurement, and every shot that stores nothing says
// why (unless the user cancelled it).
#include "exchange.h"
#include "fake_instrument.h"
#include "instrument_startup.h"
#include "protocol.h"
#include "sample_shots.h"
#include "serial_link.h"
#include "serial_port.h"
#include "set_aside_lines.h"

#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <memory>

using namespace Ostrel;
using namespace OstrelWindows;
using MakeOfFake = FakeInstrument::Make;

namespace {

const QString Reset = "The connection is reset.  Use this option when the computer powers off while the program "
                      "is running.";

const char* TypeName(MakeOfFake make)
{
    switch (make) {
    case MakeOfFake::Topcon: return "Topcon";
    case MakeOfFake::Wild: return "Wild";
    case MakeOfFake::Sokkia: return "Sokkia";
    case MakeOfFake::Scripted: break;
    }
    return "";
}

class Scenario : public SampleShots, public testing::WithParamInterface<MakeOfFake> {
protected:
    // The instrument answers and measures in a tenth of its time; the
    // program waits for it as long as in the field, so that no load on the
    // machine makes an answer late. Only the test of the time-out shortens
    // the program's waits.
    static constexpr double Scale = 0.1;

    void SetUp() override
    {
        SampleShots::SetUp();
        SetTimeScale(1);
        Instrument = TypeName(GetParam());
        COMSettings = "1200,E,7,1";
        plugIn(Scale);
        frm.show();
    }
    void TearDown() override
    {
        port().close();
        SetTimeScale(1);
    }

    // A new instrument on the line that COMPort names, its times that many
    // times its own; the port is not opened.
    FakeInstrument& plugIn(double scale)
    {
        instrument = std::make_unique<FakeInstrument>(GetParam());
        instrument->timeScale = scale;
        COMPort = instrument->device();
        return *instrument;
    }
    void openPort()
    {
        ASSERT_FALSE(port().open(COMPort, SerialSettings{}).has_value());
    }

    // The slope distance a stored record holds.
    static double slope(int recNo) { return record(recNo)["SLOPED"].toDouble(); }
    // The n-th measurement the instrument took.
    static double measurement(int n) { return FakeInstrument::SlopeOf(n); }
    // Acts once the instrument has started measuring: in the same event loop
    // as the measurement's own timer, so the act comes first on any machine.
    void whenMeasuring(std::function<void()> act)
    {
        watcher.disconnect();
        QObject::connect(&watcher, &QTimer::timeout, [this, act] {
            if (instrument->measuring()) {
                watcher.stop();
                act();
            }
        });
        watcher.start(10);
    }
    // Acts once the instrument has received something more than by now.
    void whenReceived(std::function<void()> act)
    {
        watcher.disconnect();
        const qsizetype before = instrument->received().size();
        QObject::connect(&watcher, &QTimer::timeout, [this, before, act] {
            if (instrument->received().size() > before) {
                watcher.stop();
                act();
            }
        });
        watcher.start(10);
    }
    void expectNoMessages()
    {
        EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.messages.join('|').toStdString();
    }
    // A shot whose measurement outlasts the reply wait (3 s here: the
    // answers before the measurement come long before it runs out, however
    // busy the machine is) and goes on until the test ends it: the user is
    // told, nothing is stored, and the waits are as in the field again.
    void shotThatTimesOut(bool instrumentIgnoresStop)
    {
        plugIn(Scale / 2);
        instrument->measureMs = 3'600'000;
        instrument->ignoresStop = instrumentIgnoresStop;
        openPort();
        SetTimeScale(Scale);
        frm.cmdShoot_Click();
        EXPECT_EQ(prompter.messages, QStringList{NoAnswerMessage(COMPort)});
        EXPECT_EQ(recordCount(), 7);
        prompter.messages.clear();
        SetTimeScale(1);
    }

    std::unique_ptr<FakeInstrument> instrument;
    QTimer watcher;
};

std::string MakeName(const testing::TestParamInfo<MakeOfFake>& info)
{
    return TypeName(info.param);
}

TEST_P(Scenario, ShotsAtLineSpeed)
{
    plugIn(1).measureMs = 300;
    openPort();
    for (int n = 0; n < 2; ++n)
        frm.cmdShoot_Click();
    expectNoMessages();
    EXPECT_EQ(recordCount(), 9);
    EXPECT_DOUBLE_EQ(slope(8), measurement(0));
    EXPECT_DOUBLE_EQ(slope(9), measurement(1));
    EXPECT_EQ(record(9)["ID"], "    4");
}

TEST_P(Scenario, StartUpThenThreeShots)
{
    prompter.answers = {Answer::OK};   // a Topcon is cabled
    ConnectInstrumentAtStartup(frm.initializeComm);
    EXPECT_TRUE(PortOpen());
    for (int n = 0; n < 3; ++n)
        frm.cmdShoot_Click();
    prompter.messages.removeAll(CableQuestion);
    expectNoMessages();
    EXPECT_EQ(recordCount(), 10);
    for (int n = 0; n < 3; ++n)
        EXPECT_DOUBLE_EQ(slope(8 + n), measurement(n)) << n;
}

// The instrument's reply to the cancelled measurement must not become the
// next shot's: Topcon and Sokkia are stopped, a Wild's reply is awaited and
// discarded.
TEST_P(Scenario, CancelDuringAMeasurementThenTwoShotsAtOnce)
{
    instrument->measureMs = 3000;
    openPort();
    whenMeasuring([this] { frm.Form_KeyDown(Qt::Key_Escape, Qt::NoModifier); });
    frm.cmdShoot_Click();
    EXPECT_EQ(recordCount(), 7);
    EXPECT_EQ(frm.txtID->currentText(), "    2");
    frm.cmdShoot_Click();
    frm.cmdShoot_Click();
    expectNoMessages();
    ASSERT_EQ(recordCount(), 9);
    // The two shots took the last two measurements started, never the cancelled one.
    const int started = instrument->measurementsStarted();
    EXPECT_DOUBLE_EQ(slope(8), measurement(started - 2));
    EXPECT_DOUBLE_EQ(slope(9), measurement(started - 1));
    EXPECT_EQ(record(8)["ID"], "    3");
}

// The measurement outlasts the time-out, and its reply comes as the next
// shot starts (before a Topcon or a Sokkia has taken the stop it was sent).
TEST_P(Scenario, ReplyAfterTheTimeOut)
{
    shotThatTimesOut(false);
    EXPECT_EQ(lastID("B2"), "    2");
    instrument->finishMeasuring();
    instrument->measureMs = 1000;
    frm.cmdShoot_Click();
    expectNoMessages();
    ASSERT_EQ(recordCount(), 8);
    EXPECT_DOUBLE_EQ(slope(8), measurement(instrument->measurementsStarted() - 1));
    EXPECT_NE(slope(8), measurement(0));
}

// The instrument sends a measurement again once the shot has stored it:
// the next shot, taken at once, stores its own measurement, never the copy,
// which is set aside where the user can look.
TEST_P(Scenario, ARepeatedReplyIsNotTheNextShot)
{
    openPort();
    ClearSetAsideNotes();
    frm.cmdShoot_Click();
    instrument->send(instrument->measurementReply(0));
    frm.cmdShoot_Click();
    expectNoMessages();
    ASSERT_EQ(recordCount(), 9);
    EXPECT_EQ(instrument->measurementsStarted(), 2);
    EXPECT_DOUBLE_EQ(slope(8), measurement(0));
    EXPECT_DOUBLE_EQ(slope(9), measurement(1));
    const QStringList notes = SetAsideNotes();
    EXPECT_EQ(notes.filter("before it was asked").size(), 1) << notes.join('\n').toStdString();
}

// The measurement outlasts the time-out and the instrument ignores the stop
// it was sent. Its reply comes only as the retake begins, once the
// instrument has the retake's first command (however long the user took):
// the retake stores its own measurement, and the late reply is set aside.
TEST_P(Scenario, ALateReplyAfterTheTimeOutIsNotTheRetake)
{
    shotThatTimesOut(true);
    ClearSetAsideNotes();
    instrument->measureMs = 1000;
    whenReceived([this] { instrument->finishMeasuring(); });
    frm.cmdShoot_Click();
    expectNoMessages();
    ASSERT_EQ(recordCount(), 8);
    EXPECT_EQ(instrument->measurementsStarted(), 2);
    EXPECT_DOUBLE_EQ(slope(8), measurement(1));
    EXPECT_FALSE(SetAsideNotes().isEmpty());
}

// Both at once: the late reply of the measurement given up comes as the
// retake begins, twice (the instrument sends it again right behind it),
// ahead of the instrument's answer to the retake's first command. Neither
// line is the retake's measurement: the retake stores its own; the first
// line settles the reply given up, the copy is a line sent before the
// request. (A copy that comes only after the request is a second
// measurement for it, and the request is made again: the tests of two
// measurements for one request.)
TEST_P(Scenario, ALateReplyAndItsRepeatAreNotTheRetake)
{
    shotThatTimesOut(true);
    ClearSetAsideNotes();
    instrument->nextMeasurement = instrument->measurementReply(0).repeated(2);
    instrument->measureMs = 1000;
    whenReceived([this] { instrument->finishMeasuring(); });
    frm.cmdShoot_Click();
    expectNoMessages();
    ASSERT_EQ(recordCount(), 8);
    EXPECT_EQ(instrument->measurementsStarted(), 2);
    EXPECT_DOUBLE_EQ(slope(8), measurement(1));
    const QStringList notes = SetAsideNotes();
    EXPECT_EQ(notes.filter("the reply to a measurement given up").size(), 1) << notes.join('\n').toStdString();
    EXPECT_EQ(notes.filter("before it was asked").size(), 1) << notes.join('\n').toStdString();
}

TEST_P(Scenario, NoiseOnTheLineIsNoAnswer)
{
    openPort();
    instrument->send("#~?+0002");
    frm.cmdShoot_Click();
    instrument->send("@\r\n" "junk\r\n");
    frm.cmdShoot_Click();
    expectNoMessages();
    EXPECT_DOUBLE_EQ(slope(8), measurement(0));
    EXPECT_DOUBLE_EQ(slope(9), measurement(1));
}

// At line speed a stray byte right after the reply's line end (a NUL, 0xFF,
// DEL, as a cable plugged in or a dip in the power puts on the line) comes a
// character's time after it: the program has read the reply and sent its
// next command by then, and the byte begins the line of that command's
// answer. Each shot stores its own measurement at once, with no message.
TEST_P(Scenario, AStrayByteAfterTheReplyCostsNoShot)
{
    plugIn(1).measureMs = 300;
    openPort();
    const QByteArray strays[] = {QByteArray(1, '\0'), "\xff", "\x7f"};
    int n = 0;
    for (const QByteArray& stray : strays) {
        SCOPED_TRACE(int(static_cast<unsigned char>(stray[0])));
        instrument->nextMeasurement = instrument->measurementReply(n) + stray;
        QElapsedTimer clock;
        clock.start();
        frm.cmdShoot_Click();
        EXPECT_LT(clock.elapsed(), 10'000);   // the reply's wait is 30 s
        expectNoMessages();
        ASSERT_EQ(recordCount(), 8 + n);
        EXPECT_DOUBLE_EQ(slope(8 + n), measurement(n));
        ++n;
    }
    EXPECT_EQ(instrument->measurementsStarted(), n);
}

// The instrument sends the first ten characters of its reply and stops for
// good; the user presses Esc before the program has judged them. Those
// characters are the reply given up, cut off: the next shot does not wait
// for it until the request's time-out (30 s), and stores its own
// measurement.
TEST_P(Scenario, EscWhileTheReplyHasStoppedPartWay)
{
    plugIn(1).measureMs = 300;
    openPort();
    const QByteArray part = instrument->measurementReply(0).left(10);
    instrument->nextMeasurement = part;
    const qint64 received = port().receivedCount();
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        if (instrument->measurementsSent() > 0 && port().receivedCount() >= received + part.size()) {
            watcher.stop();
            frm.Form_KeyDown(Qt::Key_Escape, Qt::NoModifier);
        }
    });
    watcher.start(1);
    frm.cmdShoot_Click();
    expectNoMessages();
    ASSERT_EQ(recordCount(), 7);
    QElapsedTimer clock;
    clock.start();
    frm.cmdShoot_Click();
    EXPECT_LT(clock.elapsed(), 10'000);
    expectNoMessages();
    ASSERT_EQ(recordCount(), 8);
    EXPECT_DOUBLE_EQ(slope(8), measurement(1));
}

// The adapter is pulled in the middle of a shot: the wait ends at once (the
// time-out is 30 s here), the user is told once, nothing is stored. The next
// shot opens the device again, or says why it cannot.
TEST_P(Scenario, HangUpMidWait)
{
    QTemporaryDir devices;
    const QString adapter = devices.filePath("ttyInstrument");
    ASSERT_TRUE(QFile::link(plugIn(1).device(), adapter));
    COMPort = adapter;
    instrument->measureMs = 20'000;
    openPort();
    whenMeasuring([this] { instrument->hangUp(); });
    QElapsedTimer clock;
    clock.start();
    frm.cmdShoot_Click();
    EXPECT_LT(clock.elapsed(), 10'000);
    EXPECT_EQ(prompter.messages, QStringList{LostMessage(adapter, "The line was hung up.")});
    EXPECT_EQ(recordCount(), 7);
    EXPECT_EQ(frm.txtID->currentText(), "    2");
    EXPECT_TRUE(frm.cmdShoot->isEnabled());

    // Unplugged: the adapter's device is gone. (The pseudo-terminal's own
    // number may meanwhile belong to another program.)
    QFile::remove(adapter);
    prompter.messages.clear();
    frm.cmdShoot_Click();
    ASSERT_EQ(prompter.messages.size(), 1);
    EXPECT_TRUE(prompter.messages[0].startsWith("The serial port " + adapter + " cannot be opened"))
        << prompter.messages[0].toStdString();
    EXPECT_EQ(recordCount(), 7);

    prompter.messages.clear();
    ASSERT_TRUE(QFile::link(plugIn(Scale).device(), adapter));
    frm.cmdShoot_Click();
    expectNoMessages();
    ASSERT_EQ(recordCount(), 8);
    EXPECT_DOUBLE_EQ(slope(8), measurement(0));
}

// Reset Connection is an exchange of its own: a shot started while it runs
// (as it starts, and while it waits for the instrument) is refused, and
// nothing is sent for it later either.
TEST_P(Scenario, AShotStartedDuringResetConnectionIsRefused)
{
    instrument->answerMs = 500;
    int attempts = 0;
    bool commandsDisabled = true;
    const auto shoot = [&] {
        if (!InstrumentBusy())
            return;
        ++attempts;
        commandsDisabled = commandsDisabled && !frm.cmdShoot->isEnabled() && !frm.Button[1]->isEnabled()
                        && !frm.Command1->isEnabled();
        frm.cmdShoot_Click();
        frm.Button_Click(1);
        frm.Command1_Click();
        frm.Form_KeyDown(Qt::Key_B, Qt::ControlModifier);
    };
    QObject::connect(&frm, &frmMain::frameStateChanged, &frm, [&] {
        if (attempts == 0)
            shoot();
    });
    QTimer::singleShot(20, &frm, shoot);
    ResetConnection();
    EXPECT_GE(attempts, 1);
    EXPECT_TRUE(commandsDisabled);
    EXPECT_EQ(prompter.messages, QStringList{Reset});
    EXPECT_EQ(recordCount(), 7);
    EXPECT_EQ(dialogs.shown, QStringList());
    Pause(1);
    EXPECT_EQ(instrument->measurementsStarted(), 0);
    EXPECT_TRUE(frm.cmdShoot->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(Makes, Scenario,
                         testing::Values(MakeOfFake::Topcon, MakeOfFake::Wild, MakeOfFake::Sokkia), MakeName);

// A Topcon whose acknowledgement of C and measurement come in one read.
class TopconScenario : public Scenario {};

TEST_P(TopconScenario, AcknowledgementAndMeasurementInOneRead)
{
    instrument->ackWithMeasurement = true;
    openPort();
    for (int n = 0; n < 3; ++n)
        frm.cmdShoot_Click();
    expectNoMessages();
    ASSERT_EQ(recordCount(), 10);
    for (int n = 0; n < 3; ++n)
        EXPECT_DOUBLE_EQ(slope(8 + n), measurement(n)) << n;
}

INSTANTIATE_TEST_SUITE_P(Makes, TopconScenario, testing::Values(MakeOfFake::Topcon), MakeName);

// An instrument at line speed that answers each command at once, even
// while it measures (a Sokkia answers none), and goes on with a
// measurement it was told to stop (a Wild has no stop): a measurement
// given up is still owed, and no shot takes it.
class OwedScenario : public Scenario {
protected:
    void SetUp() override
    {
        Scenario::SetUp();
        plugIn(1);
        instrument->answersAtOnce = true;
        instrument->ignoresStop = true;
        openPort();
    }
    // Esc once the instrument measures: shot 1 stores nothing.
    void shotGivenUp()
    {
        whenMeasuring([this] { frm.Form_KeyDown(Qt::Key_Escape, Qt::NoModifier); });
        frm.cmdShoot_Click();
        ASSERT_EQ(recordCount(), 7);
        EXPECT_EQ(frm.txtID->currentText(), "    2");
    }
    // Acts once the shot's status says it waits for something other than
    // the instrument's answers.
    void whileWaitingForTheOwed(std::function<void()> act)
    {
        watcher.disconnect();
        QObject::connect(&watcher, &QTimer::timeout, [this, act] {
            if (StatusPanelVisible[7] && StatusPanel[7] != "Esc to cancel shot") {
                watcher.stop();
                act();
            }
        });
        watcher.start(10);
    }
};

TEST_P(OwedScenario, EscDuringAMeasurementThenTwoShotsAtOnce)
{
    instrument->measureMs = 3000;
    shotGivenUp();
    frm.cmdShoot_Click();
    frm.cmdShoot_Click();
    expectNoMessages();
    ASSERT_EQ(recordCount(), 9);
    EXPECT_EQ(instrument->measurementsStarted(), 3);
    EXPECT_DOUBLE_EQ(slope(8), measurement(1));
    EXPECT_DOUBLE_EQ(slope(9), measurement(2));
    EXPECT_EQ(record(9)["ID"], "    4");
}

// The next shot says what it waits for, and Esc ends that wait and the
// shot; the measurement stays owed, and the shot after sets it aside when
// it comes.
TEST_P(OwedScenario, EscEndsTheWaitForTheMeasurementGivenUp)
{
    instrument->measureMs = 3'600'000;
    shotGivenUp();
    QString waiting;
    whileWaitingForTheOwed([&] {
        waiting = StatusPanel[7];
        frm.Form_KeyDown(Qt::Key_Escape, Qt::NoModifier);
    });
    frm.cmdShoot_Click();
    EXPECT_EQ(waiting, "Waiting for the instrument to end the measurement given up.  Esc to cancel shot");
    expectNoMessages();
    EXPECT_EQ(recordCount(), 7);
    EXPECT_EQ(frm.txtID->currentText(), "    2");
    EXPECT_EQ(instrument->measurementsStarted(), 1);

    instrument->measureMs = 300;
    whileWaitingForTheOwed([this] { instrument->finishMeasuring(); });
    frm.cmdShoot_Click();
    expectNoMessages();
    ASSERT_EQ(recordCount(), 8);
    EXPECT_DOUBLE_EQ(slope(8), measurement(1));
}

INSTANTIATE_TEST_SUITE_P(Makes, OwedScenario,
                         testing::Values(MakeOfFake::Topcon, MakeOfFake::Wild, MakeOfFake::Sokkia), MakeName);

// A measurement nobody asked for and the reply in one write, after the
// request: the two are two measurements for one request, and the shot is
// measured again. Neither is said to have come before it was asked.
class WildScenario : public Scenario {};

TEST_P(WildScenario, AnUnaskedLineAndTheReplyInOneRead)
{
    instrument->baud = 0;
    instrument->nextMeasurement =
        QByteArray(instrument->measurementReply(0)).replace("+00010000", "+00009999") + instrument->measurementReply(0);
    openPort();
    ClearSetAsideNotes();
    frm.cmdShoot_Click();
    expectNoMessages();
    ASSERT_EQ(recordCount(), 8);
    EXPECT_DOUBLE_EQ(slope(8), measurement(1));
    const QStringList notes = SetAsideNotes();
    EXPECT_EQ(notes.filter("two measurements sent for one request").size(), 1) << notes.join('\n').toStdString();
    EXPECT_EQ(notes.filter("after it was asked").size(), 1) << notes.join('\n').toStdString();
    EXPECT_TRUE(notes.filter("before it was asked").isEmpty()) << notes.join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Makes, WildScenario, testing::Values(MakeOfFake::Wild), MakeName);

} // namespace
