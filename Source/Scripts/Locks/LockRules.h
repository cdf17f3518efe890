// The judging rules of the locks, apart from their scenes: each compares
// what the player entered with its answer in Scripts/Answers/LockAnswers.h. The
// scripts (SymbolLock.h, Keypad.h, TogglePanel.h, TwoRows.h, DialLock.h,
// CubeLock.h, GlobeBelts.h) gather the input; these say whether it is right.
#pragma once

#include <array>
#include <cstdint>

// The five recorded button indices of a symbol lock, position by position,
// against the one sequence both symbol locks share.
bool IsTargetSequence(const std::array<int32_t, 5>& recorded);

// The six toggle buttons' up flags (1 up) against the panel's pattern.
bool IsTogglePattern(const std::array<int32_t, 6>& up);

// The press places (0 first, -1 not pressed) of L1, L2, L3, R1, R2, R3
// against the two rows' answer.
bool IsRowOrder(const std::array<int32_t, 6>& pressPlaces);

// The faces (1..4) of the four cubes against the cube lock's answer.
bool IsCubeCombination(const std::array<int32_t, 4>& faces);

// The digit a dial shows, 0..9: up from 9 gives 0, down from 0 gives 9.
class DialCounter {
public:
    int Value() const { return value_; }
    void Reset() { value_ = 0; }
    void StepUp() { value_ = value_ == 9 ? 0 : value_ + 1; }
    void StepDown() { value_ = value_ == 0 ? 9 : value_ - 1; }

private:
    int value_ = 0;
};

// A globe belt's step after a turn by `delta` (+1 or -1) among `count`
// steps, wrapping at both ends. A belt without steps stays at 0.
int StepBelt(int step, int count, int delta);
// A start step brought into [0, count) (0 when the belt has no steps).
int ClampBeltStep(int step, int count);
