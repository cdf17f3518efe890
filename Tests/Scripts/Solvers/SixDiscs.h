// The six discs (CLevel_3_MG1, "Back_03_MG1.xml"): from the innermost out,
// each disc dragged round the centre back to its facing as loaded, so that
// each is fixed beside the one before; grabbed where its own hit mesh alone
// lies.
#pragma once

#include "QRNGame/StaticObject3D.h"
#include "Scripts/Rotary/Level_3_MG1.h"
#include "Scripts/ScriptMath.h"
#include "SolverSupport.h"

namespace solvers {

inline bool SolveSixDiscs(CScriptHarness& h) {
    auto* discs = dynamic_cast<CLevel_3_MG1*>(h.Level());
    if (!discs) return false;
    std::vector<const qrngame::CTriangleObject3D*> meshes;
    for (int i = 0; i < CLevel_3_MG1::kDiscs; ++i) meshes.push_back(discs->Disc(i).hitMesh);
    constexpr float kFrom = 0.3f;
    for (int i = 0; i < CLevel_3_MG1::kDiscs; ++i) {
        const CLevel_3_MG1::SDisc& disc = discs->Disc(i);
        const std::optional<float> radius = GrabRadius(meshes, static_cast<size_t>(i), CLevel_3_MG1::kCentre, kFrom);
        if (!radius) return false;
        const float turn = Wrap(AngleOf(disc.target) - AngleOf(disc.object->GetDirection3D()));
        DragRound(h, CLevel_3_MG1::kCentre, *radius, kFrom, turn, 5.0f);
        if (disc.free) return false;
    }
    return discs->FixedCount() == CLevel_3_MG1::kDiscs;
}

}  // namespace solvers
