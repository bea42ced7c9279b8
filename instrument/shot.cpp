/*
 * Measures the prism and turns the reply into coordinates. MeasureShot holds the exchange lock,
 * then fills Shot either with random numbers (simulation) or with the parsed instrument reply
 * passed through ComputeShotXYZ. Every failure or cancel is reported only by setting CancelFlag.
 * MeasureSiteShot clears that flag first and, on success, shifts Shot by the station and the pole
 * height. Angles in Shot are packed degrees-minutes-seconds (98.2525 is 98°25'25") and are turned
 * into decimal degrees before any trigonometry.
 */
#include "shot.h"

#include "angles.h"
#include "edition.h"
#include "exchange.h"
#include "measurement.h"
#include "prompter.h"
#include "protocol.h"
#include "screens.h"
#include "serial_link.h"
#include "serial_port.h"
#include "speech.h"

#include <QRandomGenerator>
#include <cmath>

using namespace Ostrel;

namespace OstrelWindows {
namespace {

// Prism lengths are whole millimetres; anything closer is the same length.
bool SameLength(double a, double b)
{
    return std::abs(a - b) < 1e-6;
}

double DMSToDegrees(double angle)
{
    // Example: 98.2525 splits into 98, 25 and 25, giving 98 + 1525 / 3600 = 98.4236 degrees.
    int d = 0, m = 0, s = 0;
    SplitDMS(angle, d, m, s);
    return d + (m * 60 + s) / 3600.0;
}

void SpeakCue(const QString& text)
{
    if (SpeakUnitID)
        Speak(text);
}

void SimulateShot()
{
    QRandomGenerator* random = QRandomGenerator::global();
    if (Rules().earlierSimulation) {
        // Five numbers drawn; the third does not count.
        const double r1 = random->generateDouble(), r2 = random->generateDouble();
        random->generateDouble();
        const double r4 = random->generateDouble(), r5 = random->generateDouble();
        // floor(3 * r1) is 0, 1 or 2, so X falls in [999, 1002) and Y in [1013, 1014).
        Shot.X = 999 + std::floor(3 * r1) + r2;
        Shot.Y = 1013 + r4;
        Shot.Z = r5;
    } else {
        Shot.X = 1000 + 2 * random->generateDouble();
        Shot.Y = 1000 + random->generateDouble();
        Shot.Z = random->generateDouble();
    }
    // Fixed packed angles; the coordinates above are not derived from them, and SlopeD comes from
    // X, Y and Z instead.
    Shot.Hangle = 111.505;
    Shot.Vangle = 98.2525;
    Shot.SlopeD = std::sqrt(Shot.X * Shot.X + Shot.Y * Shot.Y + Shot.Z * Shot.Z);
}

} // namespace

void ComputeShotXYZ(ShotData& shot)
{
    const double v = DMSToDegrees(shot.Vangle);
    // Corrected only when a pole offset is set and differs from the prism constant. With offset
    // 0.03 and constant 0.01, SlopeD loses 0.01 and gains 0.03; with offset equal to the constant,
    // SlopeD stays as measured.
    if (!SameLength(shot.PoleOffset, 0) && !SameLength(shot.PoleOffset, shot.PrismConstant)) {
        if (!SameLength(shot.PrismConstant, 0))
            shot.SlopeD -= shot.PrismConstant;
        shot.SlopeD += shot.PoleOffset;
    }
    // Vangle counts from the zenith, so its cosine gives the vertical part: 90° gives Z = 0.
    shot.Z = shot.SlopeD * std::cos(DegToRad(v));
    // The max keeps a tiny negative from rounding, when Z² is about SlopeD² on a near-vertical
    // shot, out of sqrt.
    const double hd = std::sqrt(std::max(0.0, shot.SlopeD * shot.SlopeD - shot.Z * shot.Z));
    // Turns a clockwise-from-north bearing into the counter-clockwise-from-east angle that cos and
    // sin expect: a bearing of 90° (east) gives 360°, so X = hd and Y = 0.
    const double a = 450 - DMSToDegrees(shot.Hangle);
    shot.X = std::cos(DegToRad(a)) * hd;
    shot.Y = hd * std::sin(DegToRad(a));
}

void MeasureShot(int showPrism)
{
    ExchangeLock lock;
    if (!lock.held()) {   // another exchange runs: it would take this one's answers
        CancelFlag = true;
        return;
    }
    SpeakCue(QStringLiteral("shoeshoeshoe  Shooting"));
    ShowPanels(true, StatusPanelVisible[7]);
    if (IsSimulate(Instrument)) {
        SimulateShot();
        if (showPrism == 1)
            screens().ShowPrismWindow();
    } else {
        const QByteArray reply = RequestMeasurement();
        // A set flag here means the request ended without a reply to parse.
        if (CancelFlag) {
            SpeakCue(QStringLiteral("Shot cancelled"));
            ShowFailure();   // nothing for the user's cancel
            return;
        }
        if (showPrism == 1)
            screens().ShowPrismWindow();
        const int code = ParseReply(MakeOf(Instrument), reply, Shot);
        if (code != ReplyGood) {
            SpeakCue(QStringLiteral("Shot error"));
            CancelFlag = true;
            MsgBox(ReplyCodeMessage(code, port().device()), Buttons::OK, Icon::Critical);
            return;
        }
        // Reached only with a good reply; a rejected one returns above with CancelFlag set, which
        // keeps MeasureSiteShot from shifting Shot.
        ComputeShotXYZ(Shot);
    }
    ShowPanels(false, false);
    SpeakCue(QStringLiteral("Got it"));
}

void MeasureSiteShot(int showPrism)
{
    // Cleared here because MeasureShot only ever sets the flag, so a cancel left from an earlier
    // shot would otherwise end this one.
    CancelFlag = false;
    MeasureShot(showPrism);
    if (CancelFlag)
        return;
    Shot.X += StationX;
    Shot.Y += StationY;
    // Example: station Z 100, shot Z 1.2 and pole height 1.5 give 99.7.
    Shot.Z += StationZ - Shot.PoleHeight;
}

} // namespace OstrelWindows
