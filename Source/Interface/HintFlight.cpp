// The hint flight's path.
#include "Interface/HintFlight.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace hintflight {
namespace {

// A turn about the vertical axis.
qrnmath::Vec3f RotateAroundY(const qrnmath::Vec3f& v, float a) {
    const float c = std::cos(a), s = std::sin(a);
    return {v.x * c - v.z * s, v.y, v.z * c + v.x * s};
}

}  // namespace

qrnmath::Vec3f FlightPoint(const qrnmath::Vec3f& target, float t) {
    const qrnmath::Vec3f v{target.x - kSource.x, 0.0f, target.z - kSource.z};
    const float n = v.Length();
    // A target nearer than the radius (or at the source) starts its orbit
    // straight away along the line out of the source.
    float a = 0.0f;
    if (n > kRadius) a = std::acos(kRadius / n);
    const qrnmath::Vec3f dir = n > 0.0f ? v / n : qrnmath::Vec3f{0.0f, 0.0f, 1.0f};
    qrnmath::Vec3f u = RotateAroundY(dir, a);
    const qrnmath::Vec3f tangent = target + u * kRadius;
    const float dx = tangent.x - kSource.x, dz = tangent.z - kSource.z;
    const float straight = std::sqrt(dx * dx + dz * dz) / kSpeed;
    if (t > straight) {
        u = RotateAroundY(u, -(t - straight) * kSpeed / kRadius);
        return target + u * kRadius;
    }
    const float k = straight > 0.0f ? std::min(t / straight, 1.0f) : 1.0f;
    return tangent * k + kSource * (1.0f - k);
}

}  // namespace hintflight
