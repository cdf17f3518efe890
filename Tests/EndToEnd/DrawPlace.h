// Where a recorded draw lands in the 1024 x 768 interface space, for tests
// that look at the draws of a frame (CRenderSystem::GetDrawRecord).
#pragma once

#include "QRNCore/RenderSystem.h"
#include "Shell/AppGlobals.h"

namespace endtoend {

// A point of the drawn model (its own coordinates) through the draw's
// transforms; y is 0.
inline qrnmath::Vec3f InterfacePoint(const qrncore::SDrawRecord& draw, const qrnmath::Vec3f& local) {
    const qrnmath::Vec3f ndc = (draw.world * draw.view * draw.projection).TransformPoint(local);
    return {512.0f + ndc.x * 512.0f * g_renderSys->GetWideKoefX(), 0.0f,
            384.0f - ndc.y * 384.0f * g_renderSys->GetWideKoefY()};
}

// The middle of the draw's vertices' box.
inline qrnmath::Vec3f InterfacePoint(const qrncore::SDrawRecord& draw) {
    return InterfacePoint(draw, (draw.boundsMin + draw.boundsMax) * 0.5f);
}

}  // namespace endtoend
