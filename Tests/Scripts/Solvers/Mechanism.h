// The mechanism (CLevel_24_MG5, "Back_24_MG5.xml"): parts 1 to 9 each taken
// where it lies and dropped on its place, its landing waited out before
// the next.
#pragma once

#include "Scripts/Carry/Level_24_MG5.h"
#include "SolverSupport.h"

namespace solvers {

inline bool SolveMechanism(CScriptHarness& h) {
    auto* mechanism = dynamic_cast<CLevel_24_MG5*>(h.Level());
    if (!mechanism) return false;
    for (int n = 0; n < CLevel_24_MG5::kParts; ++n) {
        const CLevel_24_MG5::SCarriedPart& part = mechanism->Part(n);
        if (!ClickOn(h, part.bodyHit) || !ClickOn(h, part.placeHit)) return false;
        if (!FramesUntil(h, [&] { return !part.move.IsMoving(); }, 120)) return false;
    }
    return mechanism->FixedCount() == CLevel_24_MG5::kParts;
}

}  // namespace solvers
