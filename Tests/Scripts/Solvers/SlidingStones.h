// The sliding stones (CLevel_49_MG10, "Back_49_MG10.xml"): a shortest row of
// clicks found by the stones' model, each stone clicked on its hit mesh
// where it lies, the stones let rest between clicks.
#pragma once

#include <algorithm>

#include "../PermutationSearch.h"
#include "Scripts/Permutation/Level_49_MG10.h"
#include "SolverSupport.h"

namespace solvers {

inline bool SolveSlidingStones(CScriptHarness& h) {
    auto* stones = dynamic_cast<CLevel_49_MG10*>(h.Level());
    if (!stones) return false;
    const auto rest = [&] {
        return FramesUntil(h, [&] {
            const auto& all = stones->GetStones();
            return std::all_of(all.begin(), all.end(), [](const auto& s) { return s.T <= 0.0f && s.Bump <= 0.0f; });
        }, 240);
    };
    if (!rest()) return false;
    permutation::SStones places{};
    for (const auto& node : stones->GetNodes()) places[static_cast<size_t>(node.Id)] = node.Stone ? node.Stone->Id : -1;
    const auto solved = [](const permutation::SStones& p) {
        for (int place = 0; place < CLevel_49_MG10::kCentre; ++place)
            if (p[static_cast<size_t>(place)] != place) return false;
        return true;
    };
    const std::vector<int> clicks = permutation::ShortestSolution<permutation::SStones>(places, permutation::StoneMoves, solved);
    for (size_t i = 0; i < clicks.size(); ++i) {
        if (!ClickOn(h, stones->GetStones()[static_cast<size_t>(clicks[i])].HitMesh)) return false;
        // The last slide wins at its click, and the scene is left at once.
        if (i + 1 < clicks.size() && !rest()) return false;
    }
    return CLevel_49_MG10::IsDone();
}

}  // namespace solvers
