#include "measurement.h"

#include "busy_pointer.h"
#include "protocol.h"
#include "screens.h"
#include "serial_link.h"
#include "state.h"

#include <QCoreApplication>

using namespace Ostrel;

namespace OstrelWindows {

void ShowPanels(bool progress, bool escToCancel)
{
    StatusPanelVisible[6] = progress;
    StatusPanelVisible[7] = escToCancel;
    if (escToCancel)
        StatusPanel[7] = QStringLiteral("Esc to cancel shot");
    screens().StateChanged();
}

namespace {

// After a cancel, a time-out or an unusable answer: the instrument is asked
// whether it is ready again and the line is cleared.
QByteArray TopconFailed()
{
    ShowPanels(false, false);
    CheckTopconCancel();
    Pause(1);
    FlushInput();
    CancelFlag = true;
    return {};
}

QByteArray TopconMeasurement()
{
    QCoreApplication::processEvents();
    if (CancelFlag)
        return TopconFailed();
    SendCommand(TopconMeasureMode);
    QCoreApplication::processEvents();
    if (CancelFlag)
        return TopconFailed();
    screens().ShowProgressPicture(0);
    ReadReply();
    if (CancelFlag)
        return TopconFailed();
    screens().ShowProgressPicture(1);
    Pause(0.5);
    SendCommand(TopconMeasure);
    ReadReply();
    Pause(0.5);
    screens().ShowProgressPicture(2);
    QByteArray reply = ReadReply();
    // A read that ended by time-out or cancel is no measurement, whatever
    // text it collected.
    const bool readFailed = CancelFlag;
    ShowPanels(true, false);
    CancelFlag = false;
    if (readFailed || reply.isEmpty() || IsCancelReply(reply))
        return TopconFailed();
    SendRaw(TopconAcknowledgement());
    reply = StripLeadingControl(reply);
    Pause(0.1);
    screens().ShowProgressPicture(3);
    CheckTopconCancel();
    FlushInput();
    return reply;
}

QByteArray WildMeasurement()
{
    SendCommand(WildMeasure);
    const QByteArray reply = ReadReply();
    FlushInput();
    return reply;
}

QByteArray SokkiaMeasurement()
{
    SendCommand(SokkiaMeasure);
    const QByteArray reply = ReadReply();
    if (IsCancelReply(reply)) {
        SendCommand(SokkiaCancel);
        CancelFlag = true;
    }
    FlushInput();
    return reply;
}

} // namespace

QByteArray RequestMeasurement()
{
    CancelFlag = false;
    BusyPointer busy;
    ShotInProgress = true;
    ShowPanels(true, true);
    QByteArray reply;
    switch (MakeOf(Instrument)) {
    case Make::Topcon: reply = TopconMeasurement(); break;
    case Make::Wild: reply = WildMeasurement(); break;
    case Make::Sokkia: reply = SokkiaMeasurement(); break;
    case Make::Other: break;
    }
    ShotInProgress = false;
    ShowPanels(false, false);
    return reply;
}

void SetHorizontalAngle(const QString& angle, int degrees, int minutes, int seconds)
{
    CancelFlag = false;
    const Make make = MakeOf(Instrument);
    const QByteArray command = HorizontalAngleCommand(make, AngleDigits(angle, degrees, minutes, seconds));
    if (command.isEmpty())
        return;
    SendCommand(command);
    ReadReply();
    if (make == Make::Topcon) {
        Pause(1);
        FlushInput();
    }
}

} // namespace OstrelWindows
