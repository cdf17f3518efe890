// A value rule of a value track (see PPMoveSystemTimeOld.h): a value that
// is fixed (constant), drawn at random between Min and Max, ramped up from
// Min by a phase, or swept from Min to Max by a phase, kept per channel.
// Random draws come from Rand01 (0..1): the original scaled the C library's
// rand() by 1/32767, which on this platform would reach 65,536.
#pragma once

#include <cstddef>
#include <vector>

#include "Common/GameRandom.h"

namespace qrngame {

template <class T>
class CPPValue {
public:
    CPPValue() {
        values.reserve(10);
        phases.reserve(10);
    }

    // Speed 0 and Random 0: always Min, one entry shared by every channel.
    bool IsConstant() const { return Speed == T{} && Random == 0; }

    // The value last drawn for channel `k`; Min for a constant rule or a
    // channel it has no entry for.
    T ValueFor(int k) const {
        if (IsConstant() || k < 0 || static_cast<size_t>(k) >= values.size()) return Min;
        return values[static_cast<size_t>(k)];
    }

    // A new channel's entry (a constant rule keeps its single one).
    void AddChannel() {
        if (IsConstant() && !values.empty()) return;
        values.push_back(Min);
        phases.push_back(T{});
    }

    // The phase back to 0 before a draw, when the rule asks for it.
    void ResetPhase(int k) {
        if (ResetPhaseOn == 0 || phases.empty()) return;
        if (IsConstant()) {
            phases[0] = T{};
        } else if (Valid(k)) {
            phases[static_cast<size_t>(k)] = T{};
        }
    }

    void Draw(int k) {
        if (phases.empty()) return;
        if (IsConstant()) {
            values[0] = Min;
            return;
        }
        if (!Valid(k)) return;
        T& value = values[static_cast<size_t>(k)];
        T& phase = phases[static_cast<size_t>(k)];
        if (Speed == T{}) {
            value = Min + (Max - Min) * static_cast<T>(Rand01());
        } else if (Random != 0) {
            value = Min * (1 - phase) + Max * phase;
            phase += Speed;
            if (phase > 1) phase = T{};
        } else {
            value = Min + phase;
            phase += Speed;
        }
    }

    std::vector<T> values;  // per channel
    std::vector<T> phases;  // per channel
    T Min{};
    T Max{};
    T Speed{};              // phase step per draw; 0: no phase
    int Random = 0;
    int ResetPhaseOn = 1;   // the phase is set back to 0 before every draw

private:
    bool Valid(int k) const {
        return k >= 0 && static_cast<size_t>(k) < values.size() && static_cast<size_t>(k) < phases.size();
    }
};

}  // namespace qrngame
