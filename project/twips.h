// Window places and sizes are given in twips: 15 to a pixel.
#pragma once

namespace Ostrel {

constexpr int TwipsPerPixel = 15;

constexpr int Pixels(int twips)
{
    // Rounds half away from zero, so -45 twips is -3 pixels.
    return twips >= 0 ? (twips + TwipsPerPixel / 2) / TwipsPerPixel
                      : -((-twips + TwipsPerPixel / 2) / TwipsPerPixel);
}

} // namespace Ostrel
