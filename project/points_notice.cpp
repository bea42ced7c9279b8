/*
 * Holds the one ProjectNotice that every Announce function emits through; it is created on first
 * use.
 */
#include "points_notice.h"

namespace Ostrel {

ProjectNotice& projectNotice()
{
    static ProjectNotice notice;
    return notice;
}

} // namespace Ostrel
