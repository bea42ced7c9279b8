#include "suspending_events.h"

#include <gtest/gtest.h>
#include <stdexcept>

using namespace Ostrel;

// A fill inside a fill leaves the handlers suspended until the outer one
// ends, and a fill that fails leaves them as they were before it.
TEST(SuspendingEvents, ScopesNestAndEveryWayOutRestores)
{
    EXPECT_FALSE(EventsSuspended());
    {
        SuspendingEvents outer;
        {
            SuspendingEvents inner;
            EXPECT_TRUE(EventsSuspended());
        }
        EXPECT_TRUE(EventsSuspended());
        try {
            SuspendingEvents failing;
            throw std::runtime_error("the fill failed");
        } catch (const std::runtime_error&) {
        }
        EXPECT_TRUE(EventsSuspended());
    }
    EXPECT_FALSE(EventsSuspended());
}
