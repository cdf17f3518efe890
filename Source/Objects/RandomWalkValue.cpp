// The wandering value (see RandomWalkValue.h).
#include "Objects/RandomWalkValue.h"

#include "Common/GameRandom.h"

void CRandomWalkValue::SetLimits(float minimum, float range, float minDuration, float durationRange) {
    minimum_ = minimum;
    range_ = range;
    minDuration_ = minDuration;
    durationRange_ = durationRange;
}

void CRandomWalkValue::Update(float dt) {
    if (phase_ < 1.0f) {
        // A duration of 0 or less finishes the leg at once and avoids the division.
        phase_ = duration_ > 0.0f ? phase_ + dt / duration_ : 1.0f;
        value_ = (1.0f - phase_) * start_ + phase_ * target_;
        return;
    }
    phase_ = 0.0f;
    // The new leg starts from the present value, so the walk does not jump when the target
    // changes.
    start_ = value_;
    target_ = minimum_ + range_ * Rand01();
    duration_ = minDuration_ + durationRange_ * Rand01();
}
