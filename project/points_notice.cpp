#include "points_notice.h"

namespace Ostrel {

PointsTableNotice& pointsTableNotice()
{
    static PointsTableNotice notice;
    return notice;
}

} // namespace Ostrel
