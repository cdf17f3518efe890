/*
 * Holds a dragged cursor on a circle and measures turns in radians; AngleStep relies on the [0,
 * 2π) range that TurnAngleOf gives.
 */
#include "Scripts/Rotary/GrabCircle.h"

#include <cmath>
#include <numbers>

#include "Common/MathHelpers.h"
#include "QRNGame/MouseCursor.h"

namespace {
constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
constexpr float kQuarter = 0.5f * std::numbers::pi_v<float>;
}  // namespace

qrnmath::Vec3f PutOnCircle(qrngame::CMouseCursor& cursor, const qrnmath::Vec3f& centre, qrnmath::Vec3f offset,
                           float radius) {
    NormalizeVec(offset);
    const qrnmath::Vec3f point{RoundFloat(centre.x + offset.x * radius), RoundFloat(centre.y + offset.y * radius),
                               RoundFloat(centre.z + offset.z * radius)};
    cursor.SetPosition3D(point, 1);
    return point;
}

float TurnAngleOf(const qrnmath::Vec3f& v) {
    float angle = std::atan2(v.z, v.x);
    if (angle < 0.0f) angle += kTwoPi;
    // A tiny negative angle plus 2π can round to 2π itself, which the range excludes; this brings
    // it to 0.
    if (angle >= kTwoPi) angle -= kTwoPi;
    return angle;
}

float AngleStep(float from, float to) {
    if (to >= 3.0f * kQuarter && from < kQuarter) return to - from - kTwoPi;
    // From 6.2 to 0.1 this gives 0.1 + 6.283 - 6.2 = 0.183.
    if (from >= 3.0f * kQuarter && to < kQuarter) return to + kTwoPi - from;
    return to - from;
}

// Rounding can carry a computed cosine just past 1 or -1, where std::acos gives NaN.
float ClampedAcos(float cosine) {
    if (cosine <= -1.0f) return std::numbers::pi_v<float>;
    if (cosine >= 1.0f) return 0.0f;
    return std::acos(cosine);
}
