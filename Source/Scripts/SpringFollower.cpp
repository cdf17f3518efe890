/*
 * Moves an object one spring step per call: Follow reads its position, Step updates the stored
 * velocity and returns the new place, and Follow writes that back.
 */
#include "Scripts/SpringFollower.h"

#include <algorithm>

#include "QRNGame/BaseGeometryObject.h"

namespace {

float ClampTo(float value, float limit) { return limit > 0.0f ? std::clamp(value, -limit, limit) : value; }

}  // namespace

qrnmath::Vec3f CSpringFollower::Step(const qrnmath::Vec3f& position, const qrnmath::Vec3f& target, float dt) {
    const qrnmath::Vec3f accel = (target - position) * spring_.k - velocity_ * spring_.c;
    velocity_ += accel * dt;
    qrnmath::Vec3f next = position + velocity_ * dt;
    // The clamp holds the position only; the velocity is kept, so a follower at its limit stays
    // there until the spring turns it round.
    next.x = ClampTo(next.x, spring_.clampX);
    next.z = ClampTo(next.z, spring_.clampZ);
    return next;
}

void CSpringFollower::Follow(qrngame::CBaseGeometryObject& follower, const qrnmath::Vec3f& target, float dt) {
    follower.SetPosition3D(Step(follower.GetPosition3D(), target, dt));
}

qrnmath::Vec3f MaskTarget(const qrnmath::Vec3f& cursorPoint) {
    return {cursorPoint.x / 512.0f * 25.0f, 0.0f, cursorPoint.z / 384.0f * 25.0f};
}
