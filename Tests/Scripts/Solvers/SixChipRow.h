// The six-chip row (CRegion_44_5, "Back_44_reg_5.xml"): a shortest row of
// clicks found by the row's model, each chip clicked on its hit mesh where
// it stands, the row let rest between clicks.
#pragma once

#include <algorithm>

#include "../PermutationSearch.h"
#include "Scripts/Permutation/Region_44_5.h"
#include "SolverSupport.h"

namespace solvers {

inline bool SolveSixChipRow(CScriptHarness& h) {
    const auto& chips = CRegion_44_5::GetChips();
    const auto rest = [&] {
        return FramesUntil(h, [&] { return std::none_of(chips.begin(), chips.end(), [](const auto& c) { return c.IsMoving(); }); },
                           240);
    };
    if (!rest()) return false;
    permutation::SRow row{}, home{};
    for (int slot = 0; slot < CRegion_44_5::kChips; ++slot) row[static_cast<size_t>(slot)] = CRegion_44_5::ChipInSlot(slot) + 1;
    for (int k = 0; k < CRegion_44_5::kChips; ++k) home[static_cast<size_t>(chips[static_cast<size_t>(k)].HomeSlot)] = k + 1;
    const std::vector<int> clicks =
        permutation::ShortestSolution<permutation::SRow>(row, permutation::RowMoves, [&](const auto& r) { return r == home; });
    for (int chip : clicks)
        if (!ClickOn(h, chips[static_cast<size_t>(chip - 1)].HitMesh) || !rest()) return false;
    return CRegion_44_5::IsSolved();
}

}  // namespace solvers
