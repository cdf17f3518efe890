// The constellation (CLevel_27_MG8, "Back_27_MG8.xml"): every star whose
// state differs from the pattern clicked on its place, each left to rest
// before the next. It completes once started (the chart hung in the loft,
// or its start action run).
#pragma once

#include "Scripts/Answers/ConstellationPattern.h"
#include "Scripts/Toggle/Level_27_MG8.h"
#include "SolverSupport.h"

namespace solvers {

inline bool SolveConstellation(CScriptHarness& h) {
    auto* sky = dynamic_cast<CLevel_27_MG8*>(h.Level());
    if (!sky) return false;
    for (int i = 0; i < CLevel_27_MG8::kStars; ++i) {
        const CLevel_27_MG8::SStar& star = sky->Star(i);
        if (star.open == (g_starPattern[static_cast<size_t>(i)] != 0)) continue;
        if (!ClickOn(h, star.hitMesh) || !FramesUntil(h, [&] { return star.IsIdle(); }, 120)) return false;
    }
    return FramesUntil(h, [&] { return sky->IsDone(); }, 10);
}

}  // namespace solvers
