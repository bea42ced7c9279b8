// What the crash test adds to the sample project, known to the driver that
// makes it and to the test that checks it: two units side by side under
// the simulated shots, each with its default excavator, found by position
// with Auto-Find Unit on; and the presets of the two shot buttons.
#pragma once

#include <array>

namespace CrashProject {

struct Unit {
    const char* name;
    double minX, maxX, minY, maxY;
    const char* excavator;   // the unit's default
};

// The simulated shots of the sample's station lie at X 1009 to 1011, Y
// 2009.5 to 2010.5 (their upper ends reached when rounded to the
// millimetre): each unit holds half of them. The units are rectangles, which
// the lookup tries before the sample's circle B2 around the same place.
inline constexpr std::array<Unit, 2> Units{{
    {"N1", 1008, 1010, 2009, 2011, "NORA"},
    {"N2", 1010, 1012, 2009, 2011, "NILS"},
}};

// The unit a first shot at x belongs to; nullptr outside both.
inline const Unit* UnitAt(double x, double y)
{
    for (const Unit& u : Units)
        if (u.minX <= x && x < u.maxX && u.minY <= y && y < u.maxY)
            return &u;
    return nullptr;
}

struct ButtonPresets {
    const char* code;   // the sample's own preset
    const char* level;  // the one the test adds
};

// Buttons 1 and 2.
inline constexpr std::array<ButtonPresets, 2> Buttons{{{"BONE", "1"}, {"LITHIC", "2"}}};

} // namespace CrashProject
