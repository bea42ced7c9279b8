/*
 * Converts instrument angles: a ddd.mmss value is split by reading its decimal text, decimal
 * degrees are cut down to whole degrees, minutes and seconds, and the direction between two points
 * becomes a clockwise azimuth in whole seconds.
 */
#include "angles.h"

#include "helpers.h"

#include <QString>
#include <cmath>

namespace OstrelWindows {
namespace {

void SetPart(int& out, double value)
{
    if (std::abs(value) < 32000)
        out = static_cast<int>(value);
}

} // namespace

void SplitDMS(double angle, int& degrees, int& minutes, int& seconds)
{
    const QString text = QString::number(angle, 'g', 7);
    const qsizetype point = text.indexOf(u'.');
    // Integer and exponent texts have no readable minutes, so the angle is only rounded to whole
    // degrees.
    if (point < 0 || text.contains(u'e')) {
        SetPart(degrees, std::nearbyint(angle));
        SetPart(minutes, 0);
        SetPart(seconds, 0);
        return;
    }
    // The zeros let short fractions read as full parts: 12.3045 gives 12, 30, 45 and 12.3 gives
    // 12, 30, 0.
    const QString padded = text + QStringLiteral("0000");
    SetPart(degrees, Ostrel::LeadingNumber(padded.left(point)));
    SetPart(minutes, Ostrel::LeadingNumber(padded.mid(point + 1, 2)));
    SetPart(seconds, Ostrel::LeadingNumber(padded.mid(point + 3, 2)));
}

void DegToDMS(double x, int& degrees, int& minutes, int& seconds)
{
    const double d = std::floor(x);
    // Floor keeps minutes and seconds from 0 to 59 for negative angles too: -0.5 gives -1, 30, 0.
    const double t = std::floor((x - d) * 3600);
    degrees = static_cast<int>(d);
    minutes = static_cast<int>(std::floor(t / 60));
    seconds = static_cast<int>(t - 60 * std::floor(t / 60));
}

} // namespace OstrelWindows

namespace Ostrel {

double DegToRad(double degrees)
{
    return degrees * 0.0174532925199433;
}

void BearingDMS(double toX, double toY, double fromX, double fromY, int& degrees, int& minutes,
                int& seconds)
{
    const double dx = toX - fromX;
    const double dy = fromY - toY;
    // Single precision on purpose: it rounds the slightly long pi of the
    // formula away, so that exact directions come out in whole degrees.
    float e = dx != 0 ? static_cast<float>(std::atan(dy / dx) * 180 / 3.14159265359) : 90.0f;
    // East of the start gives e = 0 and so g = 90; north gives dy = -1, e = 270, and g wraps from
    // 360 to 0.
    if (dx < 0 || (dx == 0 && dy < 0))
        e += 180;
    else if (dx > 0 && dy < 0)
        e += 360;
    float g = e + 90;
    if (g >= 360)
        g -= 360;
    const float d = std::trunc(g);
    const float t = std::trunc((g - d) * 3600);
    degrees = static_cast<int>(d);
    minutes = static_cast<int>(std::trunc(t / 60));
    seconds = static_cast<int>(std::fmod(t, 60.0f));
}

} // namespace Ostrel
