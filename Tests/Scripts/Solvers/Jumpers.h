// The jumper close-ups (CRegion_28_1, CRegion_28_2): each group brought to
// its target by the fewest presses, found over the script's turn tables,
// each press on its bar's button, waiting out the turn before the next.
#pragma once

#include <algorithm>
#include <deque>
#include <map>
#include <utility>
#include <vector>

#include "Scripts/Rotate/JumperRegion.h"
#include "SolverSupport.h"

namespace solvers {

// The presses (true: the outer bar) from `from` to `to` (outer, inner), fewest first; empty when none.
inline std::vector<bool> JumperPresses(std::pair<int, int> from, std::pair<int, int> to) {
    using State = std::pair<int, int>;
    std::map<State, std::pair<State, bool>> came{{from, {from, false}}};
    std::deque<State> open = {from};
    while (!open.empty() && !came.count(to)) {
        const State at = open.front();
        open.pop_front();
        const State next[2] = {{CJumperRegion::NextOuter(at.first, at.second), at.second},
                               {at.first, CJumperRegion::NextInner(at.second, at.first)}};
        for (int press = 0; press < 2; ++press)
            if (!came.count(next[press])) {
                came[next[press]] = {at, press == 0};
                open.push_back(next[press]);
            }
    }
    std::vector<bool> presses;
    if (!came.count(to)) return presses;
    for (State at = to; at != from; at = came[at].first) presses.push_back(came[at].second);
    std::reverse(presses.begin(), presses.end());
    return presses;
}

inline bool SolveJumpers(CScriptHarness& h) {
    auto* jumpers = dynamic_cast<CJumperRegion*>(h.Scene());
    if (!jumpers || !jumpers->IsArmed() || !jumpers->Group(0)) return false;
    for (int g = 0; g < 4; ++g) {
        const CJumperRegion::SGroup& group = *jumpers->Group(g);
        const auto resting = [&] { return !group.outer->moving && !group.inner->moving; };
        for (bool outer : JumperPresses({group.outer->state, group.inner->state},
                                        {group.target.outer, group.target.inner})) {
            if (!ClickOn(h, outer ? group.outer->trigger : group.inner->trigger)) return false;
            h.Frame();
            if (!FramesUntil(h, resting, 120)) return false;
        }
    }
    h.Frames(2);
    return !jumpers->IsArmed();  // completed: the region disarms itself
}

}  // namespace solvers
