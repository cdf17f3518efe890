// The eased mover of carried pieces: a piece flies from one point to
// another in about 1 / speed seconds, easing in and out.
//
//   part.move.Start(part.move.position, home);        // progress 0.01
//   InterpolatePath(9, parts, dt, 8.0f);              // every frame
#pragma once

#include "QRNMath/Vec3.h"

struct SPathMove {
    qrnmath::Vec3f position;
    qrnmath::Vec3f from;
    qrnmath::Vec3f to;
    float progress = 0.0f;  // 0: not moving

    bool IsMoving() const { return progress > 0.0f; }
    void Start(const qrnmath::Vec3f& start, const qrnmath::Vec3f& end) {
        from = start;
        to = end;
        progress = 0.01f;
    }
};

// One step of a move: below 1 the progress grows by dt x speed and the
// position follows the eased curve of the grown progress (past 1 it is the
// continued curve, for this one frame); at 1 or more it lands on `to` and
// stops.
void StepPath(SPathMove& move, float dt, float speed);

// Every part's `move`, parts[0] to parts[count - 1].
template <class Part>
void InterpolatePath(int count, Part* parts, float dt, float speed) {
    for (int i = 0; i < count; ++i) StepPath(parts[i].move, dt, speed);
}
