// A part of the back buffer, in fractions of its size, that draws are kept
// to (CRenderSystem::SetClipToPicture).
#pragma once

namespace qrncore {

// 0 is the left or top edge, 1 the right or bottom one.
struct SClipRect {
    float left = 0.0f;
    float top = 0.0f;
    float right = 1.0f;
    float bottom = 1.0f;
};

}  // namespace qrncore
