// The manipulator arm close-up (CRegion_54_3, "Back_54_reg_3.xml"): the
// arm's rule as a table of (button, position) to the new position, a
// shortest row of presses from where the arm stands to its last pose found
// by search over it, and each press a click on the button's hit mesh where
// the scene has it, its pressed look (half a second) waited out before the
// next.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "../PermutationSearch.h"
#include "../PuzzlePlay.h"
#include "Scripts/Animated/Region_54_3.h"

namespace solvers {

// The arm's position after `button` at `at`; a pair the rule does not list only clicks.
inline int ArmNext(int button, int at) {
    using Arm = CRegion_54_3;
    static const struct {
        int button, at, next;
    } kRule[] = {{Arm::kUp, 0, 1},   {Arm::kUp, 1, 2},    {Arm::kDown, 1, 0},  {Arm::kDown, 2, 1}, {Arm::kRight, 2, 3},
                 {Arm::kRight, 3, 4}, {Arm::kLeft, 3, 2}, {Arm::kLeft, 4, 3}, {Arm::kOk, 4, 5}};
    for (const auto& row : kRule)
        if (row.button == button && row.at == at) return row.next;
    return at;
}

// A shortest row of buttons from position `from` to `to`.
inline std::vector<int> ArmPresses(int from, int to) {
    return permutation::ShortestSolution<int>(
        from,
        [](const int& at) {
            std::vector<std::pair<int, int>> next;
            for (int button = 0; button < CRegion_54_3::kButtons; ++button)
                if (ArmNext(button, at) != at) next.emplace_back(button, ArmNext(button, at));
            return next;
        },
        [to](const int& at) { return at == to; });
}

inline bool SolveManipulatorArm(scripttest::CScriptHarness& h) {
    auto* arm = dynamic_cast<CRegion_54_3*>(h.Scene());
    if (!arm) return false;
    for (int button : ArmPresses(arm->Position(), CRegion_54_3::kFinalPosition)) {
        scripttest::ClickHit(h, std::wstring(CRegion_54_3::ButtonStem(button)) + L"_T");
        h.Frames(31);
    }
    return arm->Position() == CRegion_54_3::kFinalPosition;
}

}  // namespace solvers
