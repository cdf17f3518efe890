// The memory game (CLevel_15_MG_14, "Back_15_MG_14.xml") played as a player
// with a perfect memory plays it, from what the scene shows, never from the
// script's partner table: two tiles pair when their faces show the same
// flag (each face's picture in the scene). Each pair is opened in turn, the
// first tile left to turn up before its partner is clicked and the pair
// left to settle.
#pragma once

#include <string>
#include <vector>

#include "QRNGame/StaticObject3D.h"
#include "Scripts/Toggle/Level_15_MG_14.h"
#include "SolverSupport.h"

namespace solvers {

// The picture on a tile's face; empty when it has none.
inline std::wstring FacePicture(const CLevel_15_MG_14& game, int chip) {
    const auto* face = dynamic_cast<const qrngame::CStaticObject3D*>(game.Chip(chip).sign);
    return face ? face->GetMesh()->GetTextureName(0, 0) : std::wstring();
}

inline bool SolveMemory(CScriptHarness& h) {
    auto* game = dynamic_cast<CLevel_15_MG_14*>(h.Level());
    if (!game) return false;
    std::vector<bool> paired(CLevel_15_MG_14::kChips, false);
    for (int chip = 0; chip < CLevel_15_MG_14::kChips; ++chip) {
        if (paired[static_cast<size_t>(chip)] || !game->Chip(chip).hitMesh) continue;
        const std::wstring picture = FacePicture(*game, chip);
        int partner = -1;
        for (int other = chip + 1; other < CLevel_15_MG_14::kChips && partner < 0; ++other)
            if (!paired[static_cast<size_t>(other)] && game->Chip(other).hitMesh && FacePicture(*game, other) == picture)
                partner = other;
        if (picture.empty() || partner < 0) return false;
        paired[static_cast<size_t>(chip)] = paired[static_cast<size_t>(partner)] = true;
        if (!ClickOn(h, game->Chip(chip).hitMesh) || !FramesUntil(h, [&] { return game->Chip(chip).open; }, 120))
            return false;
        if (!ClickOn(h, game->Chip(partner).hitMesh) ||
            !FramesUntil(h, [&] { return game->FirstChip() < 0 && !game->IsBusy(); }, 240))
            return false;
    }
    return game->PairsFound() == CLevel_15_MG_14::kPairs;
}

}  // namespace solvers
