// The constellation solved by real input: every star whose state differs
// from the pattern is clicked, each left to rest before the next. Places
// come from the loaded scene's hit meshes, so the same function solves the
// demo's scene. The puzzle completes only once started (the chart hung in
// the loft before the visit, or its start action run).
#pragma once

#include "Scripts/ConstellationPattern.h"
#include "Scripts/PuzzlePlay.h"
#include "Scripts/SceneBinder.h"
#include "Scripts/ScriptFixture.h"
#include "Scripts/Toggle/Level_27_MG8.h"

namespace scripttest {

inline void SolveConstellation(CScriptHarness& harness) {
    auto* sky = dynamic_cast<CLevel_27_MG8*>(harness.Scene());
    if (!sky) return;
    for (int i = 0; i < CLevel_27_MG8::kStars; ++i) {
        if (sky->Star(i).open == (g_starPattern[static_cast<size_t>(i)] != 0)) continue;
        ClickHit(harness, NumberedName(L"T_Position_%.2d", i + 1));
        for (int frames = 0; frames < 120 && !sky->Star(i).IsIdle(); ++frames) harness.Frame();
    }
    harness.Frame();
}

}  // namespace scripttest
