// An object that follows a target on a damped spring (the masks and glows
// that trail the cursor). Each step, with position p and velocity v:
//   a = k (target - p) - c v;  v += a dt;  p += v dt (with the new v);
// then x and z are clamped to +-clampX and +-clampZ when those are above 0.
// The velocity lives here; the position is the follower object's own.
//
//   CSpringFollower mask({4.0f, 1.5f, 50.0f, 50.0f});
//   on "a_back_start":  mask.Reset();
//   each frame:         if (cursor) mask.Follow(*object, MaskTarget(cursor->GetPosition3D(1)), dt);
#pragma once

#include "QRNMath/Vec3.h"

namespace qrngame {
class CBaseGeometryObject;
}

struct SSpring {
    float k = 4.0f;        // pull toward the target
    float c = 1.5f;        // damping of the velocity
    float clampX = 0.0f;   // |x| limit; 0 for none
    float clampZ = 0.0f;   // |z| limit; 0 for none
};

class CSpringFollower {
public:
    explicit CSpringFollower(const SSpring& spring = {}) : spring_(spring) {}

    // Still: the velocity back to 0.
    void Reset() { velocity_ = {}; }
    // One step from `position` toward `target`: the new position.
    qrnmath::Vec3f Step(const qrnmath::Vec3f& position, const qrnmath::Vec3f& target, float dt);
    // One step of the object itself (read with GetPosition3D, set with SetPosition3D).
    void Follow(qrngame::CBaseGeometryObject& follower, const qrnmath::Vec3f& target, float dt);

    const qrnmath::Vec3f& Velocity() const { return velocity_; }
    const SSpring& Spring() const { return spring_; }

private:
    SSpring spring_;
    qrnmath::Vec3f velocity_;
};

// The masks' target for a cursor scene point: (cx / 512 * 25, 0, cz / 384 * 25).
qrnmath::Vec3f MaskTarget(const qrnmath::Vec3f& cursorPoint);
