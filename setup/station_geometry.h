// The computations behind the station set-up: the station from shots on
// known datums, azimuths between datums, the angle texts the windows show and
// the angles sent to the instrument. They invert the site shot: a site
// coordinate is the shot's offset from the instrument's axis plus the
// station, less the pole height for Z.
#pragma once

#include <QString>
#include <optional>

namespace Ostrel {

struct Point3 {
    double x = 0, y = 0, z = 0;
};

// A shot as the instrument measured it: the offsets from its axis (the
// horizontal angle read as an azimuth), the pole height of the prism shot and
// the horizontal angle itself (ddd.mmss).
struct RelativeShot {
    double x = 0, y = 0, z = 0;
    double poleHeight = 0;
    double hangle = 0;
};

// Whole degrees, minutes and seconds.
struct DMS {
    int degrees = 0, minutes = 0, seconds = 0;
    bool operator==(const DMS&) const = default;
};

// "45.0000": the degrees without blanks or leading zeros, a point, then the
// minutes and the seconds as two digits each.
QString ReferenceAngleText(const DMS& angle);

// The typed angle (ddd.mmss) plus 180 degrees as a reference angle text:
// 270.1530 gives 90.1530, 360 gives 180.0000.
QString FlipReferenceAngle(const QString& angleText);

// The azimuth, clockwise from north, of the direction from one point to another.
DMS AzimuthBetween(const Point3& from, const Point3& to);

// The station from one shot on a known datum.
Point3 OnePointStation(const Point3& datum, const RelativeShot& shot);

// Over a known datum, one shot on a reference datum: the recorded station,
// its differences from the datum under the instrument (recorded less
// expected) and the instrument's height above that datum.
struct StationCheck {
    Point3 station;
    double dx = 0, dy = 0;
    double instrumentHeight = 0;
};
StationCheck TwoPointCheck(const Point3& stationDatum, const Point3& reference, const RelativeShot& shot);

// The resection from two datums: the first shot taken with the horizontal
// angle set to 0 on the primary datum, the second on the secondary datum.
// The station, and the azimuth from it to the secondary datum, at which the
// instrument still points and which is to be sent to it.
enum class ResectionRefusal { None, SamePlace, DoNotMatch };
struct Resection {
    ResectionRefusal refusal = ResectionRefusal::None;
    Point3 station;
    double azimuthToSecondary = 0;   // decimal degrees
    DMS angleToSend;
};
Resection ResectTwoDatums(const Point3& primary, const RelativeShot& first, const Point3& secondary,
                          const RelativeShot& second);
QString ResectionMessage(ResectionRefusal refusal);

// A box's text as a number: blanks around it allowed, "." as the decimal
// point; nothing for an empty text or one that is no number.
std::optional<double> BoxNumber(const QString& text);

// A typed horizontal angle from 0 to 360 rewritten with four decimals
// (90.3 is 90.3000); nothing when the text is not such a number.
std::optional<QString> CheckedAngleText(const QString& text);

// A number in its plain text form: a blank before a value of 0 or more, then
// its shortest general form of up to 15 significant digits, or as many as
// given (1000 is " 1000", -0.5 is "-.5").
QString NumberText(double v, int digits = 15);

// A number as plain decimal text with "." and no grouping, up to 15
// significant digits, never in exponent form: how the station goes into the
// CFG file.
QString PlainNumber(double v);

} // namespace Ostrel
