// Phases of the motion effects' sines.
#pragma once

#include <numbers>

#include "Common/GameRandom.h"

// phase + step, less one turn when it passes a full turn.
inline float AdvancePhase(float phase, float step) {
    constexpr float kTurn = 2.0f * std::numbers::pi_v<float>;
    phase += step;
    return phase > kTurn ? phase - kTurn : phase;
}

// A random start within one period of a sine at `frequency` radians per
// second; 0 for a frequency of 0 (a still sine has no period).
inline float RandomPhaseOffset(float frequency) {
    if (frequency == 0.0f) return 0.0f;
    return Rand01() * 2.0f * std::numbers::pi_v<float> / frequency;
}
