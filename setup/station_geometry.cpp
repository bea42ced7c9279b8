#include "station_geometry.h"

#include "angles.h"
#include "helpers.h"

#include <algorithm>
#include <cmath>

namespace Ostrel {
namespace {

// Degrees per radian as the resection has always used it (slightly above
// 180/pi): stations and angles must come out as they did before.
constexpr double DegreesPerRadian = 57.2958;

QString TwoDigits(int n)
{
    return (QStringLiteral("00") + QString::number(n)).right(2);
}

double HorizontalDistance(const RelativeShot& shot)
{
    return std::sqrt(shot.x * shot.x + shot.y * shot.y);
}

// The azimuth from the secondary datum to the primary one, from the cosine
// c of the direction between them against the X axis. Datums on one
// north-south line (c = 0) take the angle's limit, 90 degrees.
double AzimuthSecondaryToPrimary(const Point3& primary, const Point3& secondary, double c)
{
    const double t = c == 0 ? 90 : std::atan(std::sqrt(std::max(0.0, 1 - c * c)) / c) * DegreesPerRadian;
    if (primary.y <= secondary.y)
        return primary.x <= secondary.x ? 270 - t : 90 - t;
    return primary.x <= secondary.x ? t + 270 : t + 90;
}

} // namespace

QString ReferenceAngleText(const DMS& angle)
{
    return QString::number(angle.degrees) + u'.' + TwoDigits(angle.minutes) + TwoDigits(angle.seconds);
}

QString FlipReferenceAngle(const QString& angleText)
{
    DMS a;
    OstrelWindows::SplitDMS(static_cast<float>(LeadingNumber(angleText.trimmed())), a.degrees, a.minutes, a.seconds);
    a.degrees = a.degrees + 180 >= 360 ? a.degrees - 180 : a.degrees + 180;
    return ReferenceAngleText(a);
}

DMS AzimuthBetween(const Point3& from, const Point3& to)
{
    DMS a;
    BearingDMS(to.x, to.y, from.x, from.y, a.degrees, a.minutes, a.seconds);
    return a;
}

Point3 OnePointStation(const Point3& datum, const RelativeShot& shot)
{
    return {datum.x - shot.x, datum.y - shot.y, datum.z - shot.z + shot.poleHeight};
}

StationCheck TwoPointCheck(const Point3& stationDatum, const Point3& reference, const RelativeShot& shot)
{
    StationCheck check;
    check.station = OnePointStation(reference, shot);
    check.dx = check.station.x - stationDatum.x;
    check.dy = check.station.y - stationDatum.y;
    check.instrumentHeight = check.station.z - stationDatum.z;
    return check;
}

Resection ResectTwoDatums(const Point3& primary, const RelativeShot& first, const Point3& secondary,
                          const RelativeShot& second)
{
    Resection result;
    const double d = std::hypot(primary.y - secondary.y, primary.x - secondary.x);
    if (d == 0) {
        result.refusal = ResectionRefusal::SamePlace;
        return result;
    }
    const double r1 = HorizontalDistance(first);
    const double r2 = HorizontalDistance(second);
    const double a21 = AzimuthSecondaryToPrimary(primary, secondary, (secondary.x - primary.x) / d);
    // The cosine of the angle at the secondary datum between the primary
    // datum and the station; no number when the instrument stands on the
    // secondary datum.
    const double k = (r1 * r1 - r2 * r2 - d * d) / (-2 * r2 * d);
    if (!std::isfinite(k) || k < 0 || k > 1) {
        result.refusal = ResectionRefusal::DoNotMatch;
        return result;
    }
    const double b = std::acos(k) * DegreesPerRadian;
    // The station lies to the side on which the second shot turned from the
    // first (0 on the primary datum).
    const double side = second.hangle >= 180 ? 1 : -1;
    double a2s = a21 + side * b;
    if (a2s > 360)
        a2s -= 360;
    if (a2s < 0)
        a2s += 360;
    double as2 = a2s + 180;
    if (as2 > 360)
        as2 -= 360;
    result.azimuthToSecondary = as2;
    result.station = {secondary.x - std::sin(as2 / DegreesPerRadian) * r2,
                      secondary.y - std::cos(as2 / DegreesPerRadian) * r2,
                      secondary.z - second.z + second.poleHeight};
    OstrelWindows::DegToDMS(as2, result.angleToSend.degrees, result.angleToSend.minutes,
                            result.angleToSend.seconds);
    return result;
}

QString ResectionMessage(ResectionRefusal refusal)
{
    switch (refusal) {
    case ResectionRefusal::SamePlace:
        return QStringLiteral("Error: First and second shot must have different coordinates.");
    case ResectionRefusal::DoNotMatch:
        return QStringLiteral("Calculation error: The datums selected and the points recorded do not match.  "
                              "Verify that you have used the correct datums.");
    case ResectionRefusal::None: break;
    }
    return {};
}

std::optional<double> BoxNumber(const QString& text)
{
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

std::optional<QString> CheckedAngleText(const QString& text)
{
    const std::optional<double> v = BoxNumber(text);
    if (!v || *v < 0 || *v > 360)
        return std::nullopt;
    return Fixed(*v, 4);
}

QString NumberText(double v, int digits)
{
    return (v >= 0 ? QStringLiteral(" ") : QString()) + GeneralNumber(v, digits);
}

QString PlainNumber(double v)
{
    if (v == 0 || !std::isfinite(v))
        return QStringLiteral("0");
    const int integerDigits = static_cast<int>(std::floor(std::log10(std::abs(v)))) + 1;
    QString s = QString::number(v, 'f', std::clamp(15 - integerDigits, 0, 330));
    if (s.contains(u'.')) {
        while (s.endsWith(u'0'))
            s.chop(1);
        if (s.endsWith(u'.'))
            s.chop(1);
    }
    return s == QLatin1String("-0") ? QStringLiteral("0") : s;
}

} // namespace Ostrel
