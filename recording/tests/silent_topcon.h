// A Topcon on a pseudo-terminal that never answers a measurement: a shot
// taken while it is cabled waits for it until Esc cancels the shot.
#pragma once

#include "fake_instrument.h"
#include "protocol.h"
#include "serial_port.h"
#include "state.h"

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

private:
    static QByteArray command(const QByteArray& c) { return OstrelWindows::FrameCommand(OstrelWindows::Make::Topcon, c); }
    static QByteArray measureMode() { return command("Z34"); }

    FakeInstrument fake;
};
