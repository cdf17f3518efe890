// A texture offset scrolled by `speed` per second, kept in (-1, 0] whatever
// the speed's sign or size: the texture repeats every unit, and an offset
// left to drift would lose precision over a long session.
#pragma once

#include <cmath>

inline float ScrollOffset(float offset, float speed, float dt) {
    float v = std::fmod(offset - speed * dt, 1.0f);  // (-1, 1)
    if (v > 0.0f) v -= 1.0f;
    if (v <= -1.0f) v = 0.0f;
    return v;
}
