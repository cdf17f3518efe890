// Where a hint's sparks are at a time of their flight: a straight run from
// the hint button toward the point where the path meets the circle around
// the target, then orbiting the target at the same speed.
#pragma once

#include "QRNMath/Vec3.h"

namespace hintflight {

// The hint button's place in interface space, where every flight starts.
inline constexpr qrnmath::Vec3f kSource{473.0f, 0.0f, -301.0f};
inline constexpr float kRadius = 75.0f;
inline constexpr float kSpeed = 900.0f;

// The point at time `t` (seconds) of a flight from kSource toward `target`.
qrnmath::Vec3f FlightPoint(const qrnmath::Vec3f& target, float t);

}  // namespace hintflight
