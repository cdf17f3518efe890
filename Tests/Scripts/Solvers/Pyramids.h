// The sector ring behind its pyramids (CLevel_48_MG16, "Back_48_MG16.xml"),
// once the ring runs (the three pyramids in, or its start action run): the
// sweep let pass, then for each sector not yet right the ring place whose
// swap brings both sectors right, found from their angles by the ring's
// rule, both clicked and their turns let end.
#pragma once

#include <cmath>
#include <cstdlib>
#include <numbers>

#include "Scripts/Rotate/Level_48_MG16.h"
#include "SolverSupport.h"

namespace solvers {

// The angle a swap of ring places i and j gives the sector at i: the
// shorter way round, nine places apart being seven the other way.
inline float SectorAfterSwap(float angle, int i, int j) {
    const int k = std::abs(i - j);
    const float d = static_cast<float>(k < 9 ? k : k - 16) * CLevel_48_MG16::kStep;
    return i < j ? angle - d : angle + d;
}

inline bool SectorIsRight(float angle) {
    return std::abs(std::remainder(angle - CLevel_48_MG16::kRight, 2.0f * std::numbers::pi_v<float>)) <= 0.01f;
}

// The ring place whose swap with `i` brings both sectors right; -1 for none.
inline int SectorPartnerOf(const CLevel_48_MG16& ring, int i) {
    for (int j = 0; j < CLevel_48_MG16::kSectors; ++j)
        if (j != i && SectorIsRight(SectorAfterSwap(ring.SectorAt(i).angle, i, j)) &&
            SectorIsRight(SectorAfterSwap(ring.SectorAt(j).angle, j, i)))
            return j;
    return -1;
}

inline bool SolvePyramids(CScriptHarness& h) {
    auto* ring = dynamic_cast<CLevel_48_MG16*>(h.Level());
    if (!ring || !FramesUntil(h, [&] { return ring->IsStarted() && !ring->IsSweeping(); }, 300)) return false;
    for (int place = 0; place < CLevel_48_MG16::kSectors; ++place) {
        if (ring->SectorAt(place).locked) continue;
        const int partner = SectorPartnerOf(*ring, place);
        if (partner < 0) return false;
        const CLevel_48_MG16::SRingSector& first = ring->SectorAt(place);
        const CLevel_48_MG16::SRingSector& second = ring->SectorAt(partner);
        if (!ClickOn(h, first.hitMesh) || !ClickOn(h, second.hitMesh)) return false;
        if (!FramesUntil(h, [&] { return first.locked && second.locked; }, 120)) return false;
    }
    return FramesUntil(h, [&] { return ring->IsFinished(); }, 10);
}

}  // namespace solvers
