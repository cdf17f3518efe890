// The memory game (CLevel_15_MG_14, "Back_15_MG_14.xml"): each pair of the
// partner table opened in turn, the first tile left to turn up before its
// partner is clicked and the pair left to settle.
#pragma once

#include "Scripts/Toggle/Level_15_MG_14.h"
#include "SolverSupport.h"

namespace solvers {

inline bool SolveMemory(CScriptHarness& h) {
    auto* game = dynamic_cast<CLevel_15_MG_14*>(h.Level());
    if (!game) return false;
    for (int chip = 0; chip < CLevel_15_MG_14::kChips; ++chip) {
        const int partner = CLevel_15_MG_14::kPartners[static_cast<size_t>(chip)];
        if (partner < chip || !game->Chip(chip).hitMesh) continue;
        if (!ClickOn(h, game->Chip(chip).hitMesh) || !FramesUntil(h, [&] { return game->Chip(chip).open; }, 120))
            return false;
        if (!ClickOn(h, game->Chip(partner).hitMesh) ||
            !FramesUntil(h, [&] { return game->FirstChip() < 0 && !game->IsBusy(); }, 240))
            return false;
    }
    return game->PairsFound() == CLevel_15_MG_14::kPairs;
}

}  // namespace solvers
