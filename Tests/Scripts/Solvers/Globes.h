// The two globes (CGlobeBelts, "Back_42_reg_1.xml" and "Back_42_reg_2.xml"):
// each belt clicked home the short way, left clicks forward and right
// clicks back, on its hit mesh.
#pragma once

#include "Scripts/Locks/GlobeBelts.h"
#include "SolverSupport.h"

namespace solvers {

inline bool SolveGlobe(CScriptHarness& h) {
    auto* globe = dynamic_cast<CGlobeBelts*>(h.Scene());
    if (!globe || !globe->IsArmed()) return false;
    for (int i = 0; i < CGlobeBelts::kBelts; ++i) {
        const CGlobeBelts::SBelt& belt = globe->Belt(i);
        const std::optional<Vec3f> at = PointOn(belt.hitMesh);
        if (belt.step == belt.target) continue;
        if (!at) return false;
        const bool forward = belt.count - belt.step < belt.step;
        const int button = forward ? 0 : 1;
        for (int clicks = forward ? belt.count - belt.step : belt.step; clicks > 0; --clicks) h.Click(at->x, at->z, button);
    }
    return FramesUntil(h, [&] { return !globe->IsArmed(); }, 10);
}

}  // namespace solvers
