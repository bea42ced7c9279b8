// Makes a test run as the earlier edition (ostrelwin10) for its lifetime;
// declared first in a fixture, it holds before anything else is made.
#pragma once

#include "state.h"

struct EarlierEdition {
    EarlierEdition() { Ostrel::CurrentEdition = Ostrel::Edition::V10; }
    ~EarlierEdition() { Ostrel::CurrentEdition = Ostrel::Edition::V11; }
};
