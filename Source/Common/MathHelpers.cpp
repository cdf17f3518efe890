#include "Common/MathHelpers.h"

#include <cmath>

namespace {

// The squared length is summed in double (each product of two floats is
// exact there) and rounded once to float.
float SquaredLength(const qrnmath::Vec3<float>& v) {
    double x = v.x, y = v.y, z = v.z;
    return static_cast<float>(x * x + y * y + z * z);
}

}  // namespace

float VecLength(const qrnmath::Vec3<float>& v) {
    float squared = SquaredLength(v);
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
    float s = static_cast<float>(std::sin(static_cast<double>(angle)));
    float c = static_cast<float>(std::cos(static_cast<double>(angle)));
    float x = v.x * c - v.z * s;
    float z = v.z * c + v.x * s;
    v.x = x;
    v.z = z;
}

float RoundFloat(float x) {
    // Compared in double: x ± 0.5 is exact there for every float that has a
    // fraction, whereas in float 0.50000006 + 0.5 already rounds to 1 and the
    // value would be taken for an exact half.
    // Truncated as to an integer: -0.3 gives +0, never -0.
    double t = std::trunc(static_cast<double>(x)) + 0.0;
    double d = x;
    if (x >= 0.0f) return static_cast<float>(((d + 0.5) - t > 1.0) ? t + 1.0 : t);
    return static_cast<float>(((d - 0.5) - t < -1.0) ? t - 1.0 : t);
}
