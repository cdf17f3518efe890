// The combination of the three-ring dial: the angle each ring must rest at,
// a multiple of −π/10 in (−2π, 0]. The scene's rings carry marks that line
// up with their notch at these angles.
#pragma once

#include <array>
#include <numbers>

inline constexpr std::array<float, 3> kRingDialAnswer = {
    -14.0f * std::numbers::pi_v<float> / 10.0f,
    -5.0f * std::numbers::pi_v<float> / 10.0f,
    0.0f,
};
