/*
 * Stateless float helpers: a half-cosine ease and the heading of a vector in the x-z plane.
 */
#include "Scripts/ScriptMath.h"

#include <cmath>

float EaseInOut(float x) {
    constexpr float kPi = 3.1415927f;
    const float angle = kPi * x;
    const float cosine = std::cos(angle);
    const float result = (1.0f - cosine) * 0.5f;
    return result;
}

float AngleOf(const qrnmath::Vec3f& direction) { return std::atan2(direction.z, direction.x); }
