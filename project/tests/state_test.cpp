/*
 * Checks the shared state's start values: no fields yet, and status panel 7 not visible.
 */
#include "state.h"
#include <gtest/gtest.h>
TEST(State, StartValues) { EXPECT_EQ(Ostrel::FieldCount, 0); EXPECT_FALSE(Ostrel::StatusPanelVisible[7]); }
