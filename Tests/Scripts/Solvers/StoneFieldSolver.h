// The stone field solved by real input: the stone nearest the pyramid's
// centre, while one lies within 100 of it, is pressed and pulled 20
// straight away from the centre (a throw), and the field is left to settle;
// then, where the scene has the pyramid's find ("TF_B46Piramida"), it is
// clicked. Stone places are read from the loaded script, the centre is the
// script's own.
#pragma once

#include <algorithm>
#include <cmath>

#include "Scripts/PuzzlePlay.h"
#include "Scripts/ScriptFixture.h"
#include "Scripts/Sliding/Level_46_1.h"

namespace scripttest {

// False when the scene is no stone field or the centre was not cleared in
// `throws` throws.
inline bool SolveStoneField(CScriptHarness& harness, int throws = 200) {
    auto* field = dynamic_cast<CLevel_46_1*>(harness.Level());
    if (!field) return false;
    const qrnmath::Vec3f centre = CLevel_46_1::kPyramidCentre;
    const auto fromCentre = [&](const qrnmath::Vec3f& p) { return std::hypot(p.x - centre.x, p.z - centre.z); };
    for (int thrown = 0;; ++thrown) {
        int nearest = -1;
        for (int k = 0; k < CLevel_46_1::kStones; ++k) {
            const CLevel_46_1::SStone& stone = field->GetStones()[static_cast<size_t>(k)];
            if (!stone.stone || fromCentre(stone.position) >= 100.0f) continue;
            if (nearest < 0 || fromCentre(stone.position) < fromCentre(field->GetStones()[static_cast<size_t>(nearest)].position))
                nearest = k;
        }
        if (nearest < 0) break;
        if (thrown == throws) return false;
        const qrnmath::Vec3f at = field->GetStones()[static_cast<size_t>(nearest)].position;
        qrnmath::Vec3f out{at.x - centre.x, 0.0f, at.z - centre.z};
        out *= 20.0f / std::max(1.0f, std::hypot(out.x, out.z));
        harness.Drag(at, at + out, 2);
        harness.Frames(120);
    }
    if (harness.Scene()->GetTriangleIndex(L"TF_B46Piramida") >= 0) ClickHit(harness, L"TF_B46Piramida");
    harness.Frames(2);
    return true;
}

}  // namespace scripttest

namespace solvers {

// The play-script writer's entry (WorkshopPuzzles.h).
inline bool SolveStoneField(scripttest::CScriptHarness& h) { return scripttest::SolveStoneField(h); }

}  // namespace solvers
