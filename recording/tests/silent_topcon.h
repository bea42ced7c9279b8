// A Topcon on a pseudo-terminal that never answers a measurement: a shot
// taken while it is cabled waits for it until Esc cancels the shot.
#pragma once

#include "fake_instrument.h"
#include "protocol.h"
#include "serial_port.h"
#include "state.h"

#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

class SilentTopcon {
public:
    SilentTopcon()
    {
        Ostrel::Instrument = "Topcon";
        EXPECT_FALSE(OstrelWindows::port().open(fake.device(), OstrelWindows::SerialSettings{}).has_value());
        fake.on(measureMode());   // silent
        fake.on(command("Z10"), "\x06" "006\x03\r\n");
    }
    ~SilentTopcon() { OstrelWindows::port().close(); }

    // How many measurements the program asked for.
    int measurementsAsked() { return static_cast<int>(fake.received().count(measureMode())); }

    // Acts once the program has asked for one more measurement than by now:
    // inside the shot's wait for the instrument, however slow the machine.
    void whenAsked(std::function<void()> act)
    {
        watcher.disconnect();
        const int before = measurementsAsked();
        QObject::connect(&watcher, &QTimer::timeout, [this, before, act] {
            if (measurementsAsked() == before)
                return;
            watcher.stop();
            act();
        });
        watcher.start(10);
    }
    // Whether the last whenAsked is still to act.
    bool waitingToAct() const { return watcher.isActive(); }

private:
    static QByteArray command(const QByteArray& c) { return OstrelWindows::FrameCommand(OstrelWindows::Make::Topcon, c); }
    static QByteArray measureMode() { return command("Z34"); }

    FakeInstrument fake;
    QTimer watcher;
};
