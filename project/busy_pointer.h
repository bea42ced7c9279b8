// The hourglass pointer for the length of a scope.
#pragma once

#include "screens.h"

namespace Ostrel {

class BusyPointer {
public:
    BusyPointer() { screens().SetBusy(true); }
    ~BusyPointer() { screens().SetBusy(false); }
    BusyPointer(const BusyPointer&) = delete;
    BusyPointer& operator=(const BusyPointer&) = delete;
};

} // namespace Ostrel
