// Tests that talk to a fake instrument through the real port code. The
// program waits for each reply as long as it does in the field, so that no
// load on the machine makes an answer late; a test of a time-out shortens
// the waits to a hundredth (a 30-second reply wait takes 0.3 s), and only an
// instrument that never completes its answer meets it.
#pragma once

#include "fake_instrument.h"
#include "protocol.h"
#include "screens.h"
#include "scripted_prompter.h"
#include "serial_link.h"
#include "serial_port.h"
#include "state.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <ostream>
#include <sys/resource.h>

namespace OstrelWindows {
inline void PrintTo(const Line& line, std::ostream* os)
{
    static const char* const ends[] = {"whole", "stalled", "unended"};
    *os << ends[int(line.end)] << " line \"" << ShownLine(line.text).toStdString() << '"';
}
} // namespace OstrelWindows

// Acts when a Topcon exchange shows that it waits for the measurement.
class AwaitingMeasurement : public Ostrel::Screens {
public:
    explicit AwaitingMeasurement(std::function<void()> act) : act(std::move(act)) { Ostrel::setScreens(this); }
    ~AwaitingMeasurement() override { Ostrel::setScreens(nullptr); }
    void ShowProgressPicture(int n) override
    {
        if (n == 2)
            act();
    }

private:
    std::function<void()> act;
};

// A whole line read.
inline std::optional<OstrelWindows::Line> Whole(const QByteArray& text)
{
    return OstrelWindows::Line{text, OstrelWindows::Line::End::Whole};
}

// Texts and bytes that several tests expect.
inline const QByteArray TopconAnswer = "\x06" "006\x03\r\n";
// A Wild's measurement request, and the command that ends its turn, as sent.
inline const QByteArray WildRequest = OstrelWindows::WildMeasure + "\r\n";
inline const QByteArray WildInTurnLine = OstrelWindows::WildInTurn + "\r\n";
inline const QString Cable = "Cable the total station to the computer and communications will be initialized.";
inline const QString CommError = OstrelWindows::CommunicationsError;

class LinkTest : public testing::Test {
protected:
    static constexpr double Scale = 0.01;
    static constexpr qint64 ReplyWaitMs = 300;   // the 30-second wait, shortened
    // Far beyond any load, and well short of a 30-second wait: a wait that
    // ends sooner was not the reply wait.
    static constexpr qint64 WellBeforeTheReplyWaitMs = 15'000;

    void SetUp() override
    {
        OstrelWindows::SetTimeScale(1);
        Ostrel::COMSettings = QStringLiteral("1200,E,7,1");
        Ostrel::COMPort = fake.device();
        // As each exchange of the program begins: no request of a test run
        // before this one is still out, whatever order the tests run in.
        OstrelWindows::BeginExchange();
    }
    void TearDown() override
    {
        OstrelWindows::port().close();
        OstrelWindows::SetTimeScale(1);
    }

    // For the tests of a time-out: every wait a hundredth of its length, or
    // as scale says (a tenth leaves seconds for a part of a reply that is to
    // come before the wait runs out).
    static void ShortWaits(double scale = Scale) { OstrelWindows::SetTimeScale(scale); }

    // Opens the port without talking to the instrument.
    void OpenPort(const QString& type)
    {
        Ostrel::Instrument = type;
        ASSERT_FALSE(OstrelWindows::port().open(fake.device(), OstrelWindows::SerialSettings{}).has_value());
    }

    // Sets CancelFlag, as Esc does, at the first events the program
    // handles: for a read or a pause that the test runs itself, in its wait.
    static void CancelInTheWait()
    {
        QTimer::singleShot(0, [] { Ostrel::CancelFlag = true; });
    }
    // Acts once the instrument has received the bytes (again): the wait for
    // their answer is under way, however slow the machine.
    void WhenReceived(const QByteArray& bytes, std::function<void()> act)
    {
        const qsizetype from = fake.received().size();
        watcher.disconnect();
        QObject::connect(&watcher, &QTimer::timeout, [this, from, bytes, act] {
            if (fake.received().indexOf(bytes, from) < 0)
                return;
            watcher.stop();
            act();
        });
        watcher.start(1);
    }
    // Sets CancelFlag, as Esc does, once the instrument has received the bytes.
    void CancelOnceReceived(const QByteArray& bytes)
    {
        WhenReceived(bytes, [] { Ostrel::CancelFlag = true; });
    }
    // Runs the event loop until the port has fetched every byte on the line,
    // however busy the machine is (at most ten seconds).
    static void UntilFetched()
    {
        QElapsedTimer waited;
        waited.start();
        do
            Idle(1);
        while (OstrelWindows::port().inputWaiting() && waited.elapsed() < 10'000);
    }

    static QByteArray Topcon(const QByteArray& command)
    {
        return OstrelWindows::FrameCommand(OstrelWindows::Make::Topcon, command);
    }

    // An instrument of that make on a line of its own, which COMPort names;
    // it answers and measures in a hundredth of its time (or as scale says).
    FakeInstrument& Behaving(FakeInstrument::Make make, double scale = Scale)
    {
        behaving = std::make_unique<FakeInstrument>(make);
        behaving->timeScale = scale;
        Ostrel::COMPort = behaving->device();
        return *behaving;
    }
    // Opens the port on the behaving instrument without talking to it.
    void OpenBehaving(const QString& type)
    {
        Ostrel::Instrument = type;
        ASSERT_FALSE(OstrelWindows::port().open(behaving->device(), OstrelWindows::SerialSettings{}).has_value());
    }

    // Runs the event loop for ms milliseconds, as the program's idle time.
    static void Idle(int ms)
    {
        QEventLoop loop;
        QTimer::singleShot(ms, &loop, &QEventLoop::quit);
        loop.exec();
    }
    // Runs the event loop until the port has noticed that its device is
    // gone, however busy the machine is (at most ten seconds).
    static void IdleUntilLost()
    {
        QElapsedTimer waited;
        waited.start();
        while (OstrelWindows::port().isOpen() && waited.elapsed() < 10'000)
            Idle(10);
    }
    // Handles one event at a time until the port has noticed that its
    // device is gone: the moment before it closes the port.
    static void UntilLossNoticed()
    {
        QElapsedTimer waited;
        waited.start();
        while (OstrelWindows::port().lossText().isEmpty() && waited.elapsed() < 10'000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    // Seconds of CPU time the process has used.
    static double CpuSeconds()
    {
        rusage r{};
        getrusage(RUSAGE_SELF, &r);
        return r.ru_utime.tv_sec + r.ru_stime.tv_sec + (r.ru_utime.tv_usec + r.ru_stime.tv_usec) / 1e6;
    }

    FakeInstrument fake;
    std::unique_ptr<FakeInstrument> behaving;
    ScriptedPrompter prompter;
    QElapsedTimer clock;
    QTimer watcher;
};
