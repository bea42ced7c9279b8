// The sample project on the recording screen with a Topcon played on a
// pseudo-terminal: the real port code and the real measurement. The program
// waits for the instrument as long as it does in the field, so that no load
// on the machine can make a wait run out.
#pragma once

#include "fake_instrument.h"
#include "protocol.h"
#include "sample_shots.h"
#include "serial_link.h"
#include "serial_port.h"

#include <QTimer>
#include <functional>

inline const QByteArray Ready = "\x06" "006\x03\r\n";
// 10.000 m, vertical 60°, horizontal 30°, instrument constant -30 mm: with
// the sample's station and a 1.5 m pole, X 13.330, Y 1017.000, Z 103.700.
inline const QByteArray Measured = "?+00010000m0600000+0300000d+00010000t60+00-30111\x03\r\n";

inline QByteArray topcon(const QByteArray& command)
{
    return OstrelWindows::FrameCommand(OstrelWindows::Make::Topcon, command);
}

class TopconShots : public SampleShots {
protected:
    FakeInstrument fake;

    void SetUp() override
    {
        SampleShots::SetUp();
        OstrelWindows::SetTimeScale(1);
        Ostrel::Instrument = "Topcon";
        ASSERT_FALSE(OstrelWindows::port().open(fake.device(), OstrelWindows::SerialSettings{}).has_value());
        frm.show();
        frm.activateWindow();
    }
    void TearDown() override
    {
        OstrelWindows::port().close();
        OstrelWindows::SetTimeScale(1);
    }
    // Acts once the program has sent the command once more than it had by
    // now and `ready` holds: in the event loop of the exchange's wait, on any
    // machine, never before the request is out.
    void whenSent(const QByteArray& command, std::function<void()> act, std::function<bool()> ready = [] { return true; })
    {
        watcher.disconnect();
        const qsizetype before = fake.received().count(command);
        QObject::connect(&watcher, &QTimer::timeout, [this, command, before, act, ready] {
            if (fake.received().count(command) == before || !ready())
                return;
            watcher.stop();
            act();
        });
        watcher.start(10);
    }
    QTimer watcher;

    void script(const QList<FakeInstrument::Chunk>& afterC)
    {
        fake.on(topcon("Z34"), Ready);
        fake.on(topcon("C"), afterC);
        fake.on(topcon("Z10"), Ready);
    }
    // A New Object whose point is stored at (x, y), to the millimetre: the
    // station stands where the measurement (4.330 m east and 7.500 m north
    // of it, with a 1.5 m pole) ends there.
    void shootAt(double x, double y)
    {
        Ostrel::StationX = x - 4.33;
        Ostrel::StationY = y - 7.5;
        script({{0, Ready}, {30, Measured}});
        frm.cmdShoot_Click();
    }
};
