// The memory game solved by real input: each pair of the partner table
// opened in turn, the first tile left to turn up before its partner is
// clicked and the pair left to settle. Places come from the loaded scene's
// hit meshes, so the same function solves the demo's scene.
#pragma once

#include "Scripts/PuzzlePlay.h"
#include "Scripts/SceneBinder.h"
#include "Scripts/ScriptFixture.h"
#include "Scripts/Toggle/Level_15_MG_14.h"

namespace scripttest {

inline void SolveMemory(CScriptHarness& harness) {
    auto* game = dynamic_cast<CLevel_15_MG_14*>(harness.Scene());
    if (!game) return;
    const auto settle = [&](auto done) {
        for (int frames = 0; frames < 240 && !done(); ++frames) harness.Frame();
    };
    for (int chip = 0; chip < CLevel_15_MG_14::kChips; ++chip) {
        const int partner = CLevel_15_MG_14::kPartners[static_cast<size_t>(chip)];
        if (partner < chip || !game->Chip(chip).hitMesh) continue;
        ClickHit(harness, NumberedName(L"T_Znaki_%.2d", chip + 1));
        settle([&] { return game->Chip(chip).open; });
        ClickHit(harness, NumberedName(L"T_Znaki_%.2d", partner + 1));
        settle([&] { return game->FirstChip() < 0 && !game->IsBusy(); });
    }
    harness.Frame();
}

}  // namespace scripttest
