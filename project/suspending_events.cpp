/*
 * Counts the open SuspendingEvents scopes; while the count is above zero, events are suspended.
 */
#include "suspending_events.h"

namespace Ostrel {

namespace {
int depth = 0;
}

SuspendingEvents::SuspendingEvents() { ++depth; }
SuspendingEvents::~SuspendingEvents() { --depth; }

bool EventsSuspended() { return depth > 0; }

} // namespace Ostrel
