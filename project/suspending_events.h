// The change handlers of the screens (the recording screen's unit, ID and
// prism boxes, the units editor's ticks, the measure-only window's prism box,
// the editors' lists) take what they see for the program's own doing and
// return at once while the program fills controls. A scope suspends them;
// scopes nest, and leaving one by any way, exceptions included, restores
// what was before.
#pragma once

namespace Ostrel {

class SuspendingEvents {
public:
    SuspendingEvents();
    ~SuspendingEvents();
    SuspendingEvents(const SuspendingEvents&) = delete;
    SuspendingEvents& operator=(const SuspendingEvents&) = delete;
};

// True inside any SuspendingEvents scope.
bool EventsSuspended();

} // namespace Ostrel
