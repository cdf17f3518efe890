// The secret settings of the two jumper-switch close-ups of the loft: for
// each of the four groups, the outer jumper's state (1-4) and the inner
// jumper's (1-3) that solve it. The demo generator reads this file for the
// diagram hung beside the close-ups, so it is the one place they live.
//
// Each target is one the group can reach from its start (the six states
// (1,1) (2,1) (2,2) (3,2) (3,3) (4,3)) and differs from its start.
#pragma once

#include <array>

struct SJumperTarget {
    int outer;
    int inner;
};

inline constexpr std::array<SJumperTarget, 4> g_jumperTargets28_1 = {{{1, 1}, {3, 2}, {4, 3}, {2, 2}}};
inline constexpr std::array<SJumperTarget, 4> g_jumperTargets28_2 = {{{3, 3}, {1, 1}, {2, 1}, {4, 3}}};
