/*
 * Gives the length of a 3D vector, scales or turns one in place, and rounds a float.
 */
#include "MathHelpers.h"

#include <cmath>

float VecLength(const qrnmath::Vec3<float>& v) {
    float squared = v.x * v.x + v.y * v.y + v.z * v.z;
    if (squared == 1.0f) return squared;
    return std::sqrt(squared);
}

void NormalizeVec(qrnmath::Vec3<float>& v) {
    if (v.x == 0.0f && v.y == 0.0f && v.z == 0.0f) return;
    float length = VecLength(v);
    v.x /= length;
    v.y /= length;
    v.z /= length;
}

void RotateAroundY(qrnmath::Vec3<float>& v, float angle) {
    if (angle == 0.0f) return;
    float s = std::sin(angle);
    float c = std::cos(angle);
    float x = v.x * c - v.z * s;
    float z = v.z * c + v.x * s;
    v.x = x;
    v.z = z;
}

// Rounds to the nearest whole number, exact halves toward zero: 2.5 gives 3.0 - 2 = 1, not above
// 1, so 2; 2.6 gives 3.
float RoundFloat(float x) {
    float t = std::trunc(x);
    if (x >= 0.0f) return ((x + 0.5f) - t > 1.0f) ? t + 1.0f : t;
    return ((x - 0.5f) - t < -1.0f) ? t - 1.0f : t;
}
