/*
 * Compares entered values with the stored answers and keeps belt steps in range, holding no state
 * of its own.
 */
#include "Scripts/Locks/LockRules.h"

#include <algorithm>

#include "Scripts/Answers/LockAnswers.h"

namespace {

template <typename Entered, typename Answer>
bool SameValues(const Entered& entered, const Answer& answer) {
    // With both ends given, std::equal returns false for different lengths instead of reading past
    // the shorter one.
    return std::equal(entered.begin(), entered.end(), answer.begin(), answer.end());
}

}  // namespace

bool IsTargetSequence(const std::array<int32_t, 5>& recorded) {
    return SameValues(recorded, lockanswers::kSymbolSequence);
}

bool IsTogglePattern(const std::array<int32_t, 6>& up) { return SameValues(up, lockanswers::kTogglePattern); }

bool IsRowOrder(const std::array<int32_t, 6>& pressPlaces) {
    return SameValues(pressPlaces, lockanswers::kRowPressPlaces);
}

bool IsCubeCombination(const std::array<int32_t, 4>& faces) { return SameValues(faces, lockanswers::kCubeFaces); }

// With eight steps, one on from 7 gives 0 and one back from 0 gives 7.
int StepBelt(int step, int count, int delta) {
    if (count <= 0) return 0;
    step += delta;
    if (step >= count) return 0;
    if (step < 0) return count - 1;
    return step;
}

int ClampBeltStep(int step, int count) {
    // Tested first because std::clamp needs a lower bound that is not above the upper one.
    if (count <= 0) return 0;
    return std::clamp(step, 0, count - 1);
}
