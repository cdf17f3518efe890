// The three-ring dial (CLevel_41_MG2, "Back_41_MG2.xml"): each ring dragged
// round the dial's centre the short way to its right notch, grabbed where
// its own hit mesh alone lies, and let snap before the next.
#pragma once

#include <numbers>

#include "Common/MathHelpers.h"
#include "Scripts/Rotary/Level_41_MG2.h"
#include "SolverSupport.h"

namespace solvers {

inline bool SolveRingDial(CScriptHarness& h) {
    auto* dial = dynamic_cast<CLevel_41_MG2*>(h.Level());
    if (!dial) return false;
    const std::vector<const qrngame::CTriangleObject3D*> meshes = {dial->Ring(0).hitMesh, dial->Ring(1).hitMesh,
                                                                   dial->Ring(2).hitMesh};
    constexpr float kFrom = 0.3f;
    for (size_t n = 0; n < meshes.size(); ++n) {
        const CLevel_41_MG2::SRing& ring = dial->Ring(static_cast<int>(n));
        const std::optional<float> radius = GrabRadius(meshes, n, ring.centre, kFrom);
        if (!radius) return false;
        // The notch at 0 is also the full turn back (-2π): either way.
        DragRound(h, ring.centre, *radius, kFrom, Wrap(ring.rightAngle - ring.current), 5.0f);
        // The last snap completes the dial, which then stops its rings.
        FramesUntil(h, [&] { return !ring.snapping; }, 120);
    }
    return true;
}

}  // namespace solvers
