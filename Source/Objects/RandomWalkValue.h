// CRandomWalkValue: a value that wanders from one random target to the next,
// each leg of a random length (scene scripts use it for flickering light).
// A new walk stands at 0 and its first leg rises to 1 over one second,
// whatever the limits: a light it drives warms up from nothing.
#pragma once

class CRandomWalkValue {
public:
    CRandomWalkValue() = default;
    // Targets are minimum + range x r, leg durations minDuration +
    // durationRange x r (r from 0 to 1).
    void SetLimits(float minimum, float range, float minDuration, float durationRange);
    // Moves the value along the current leg; a finished leg starts the next
    // one instead (the value then holds for that call). A leg of no length
    // ends at once.
    void Update(float dt);
    float GetValue() const { return value_; }

private:
    float phase_ = 0.0f;
    float duration_ = 1.0f;
    float value_ = 0.0f;
    float start_ = 0.0f;
    float target_ = 1.0f;
    float minimum_ = 0.2f;
    float minDuration_ = 0.05f;
    float range_ = 0.5f;
    float durationRange_ = 0.13f;
};
