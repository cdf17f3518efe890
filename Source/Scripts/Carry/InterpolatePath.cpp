/*
 * Advances one carried piece's eased flight by a frame, leaving a resting piece alone and landing
 * it one call after progress reaches 1.
 */
#include "Scripts/Carry/InterpolatePath.h"

#include "Scripts/ScriptMath.h"

void StepPath(SPathMove& move, float dt, float speed) {
    if (move.progress <= 0.0f) return;
    if (move.progress < 1.0f) {
        move.progress += dt * speed;
        const float e = EaseInOut(move.progress);
        move.position = move.from * (1.0f - e) + move.to * e;
    } else {
        move.position = move.to;
        move.progress = 0.0f;
    }
}
