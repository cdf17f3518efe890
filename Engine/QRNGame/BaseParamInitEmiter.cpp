/*
 * Fills, resets and clears the parameter set that describes one emitter to start; the fields are
 * public, and these methods keep the dependent ones in step.
 */
#include "QRNGame/BaseParamInitEmiter.h"

#include <cmath>

namespace qrngame {

void SEmiterRect::Set(float x1, float y1, float x2, float y2) {
    left = x1;
    top = y1;
    right = x2;
    bottom = y2;
    // Corners may come in any order and are stored as given: (10,5) and (4,9) give width 6 and
    // height 4, with left still 10.
    width = std::abs(x2 - x1);
    height = std::abs(y2 - y1);
}

CBaseParamInitEmiter::CBaseParamInitEmiter() = default;

// Virtual calls made here run this class's versions, as any derived part is already destroyed.
CBaseParamInitEmiter::~CBaseParamInitEmiter() {
    ClearPointsA();
    ClearPointsB();
    texture.Release();
    region.Clear();
}

void CBaseParamInitEmiter::Reset() {
    renderName.clear();
    for (auto& name : names2) name.clear();
    for (auto& name : names6) name.clear();
    typeName.clear();
    stateName.clear();
    textureIndex = -1;
    for (float& v : position) v = 0.0f;
    floats2[0] = floats2[1] = 0.0f;
    scale1[0] = scale2[0] = 1.0f;
    scale1[1] = scale2[1] = 0.0f;
    mode = 0;
    handle = -1;
    kind = 0;
    flags[0] = 0;
    flags[1] = 0;
    flags[2] = 1;
    flags[3] = 0;
    ClearPointsA();
    ClearPointsB();
}

void CBaseParamInitEmiter::AddPointA(const SEmiterPoint& point) { pointsA.push_back(point); }
void CBaseParamInitEmiter::AddPointB(const SEmiterPoint& point) { pointsB.push_back(point); }
void CBaseParamInitEmiter::ClearPointsA() { pointsA.clear(); }
void CBaseParamInitEmiter::ClearPointsB() { pointsB.clear(); }

}  // namespace qrngame
