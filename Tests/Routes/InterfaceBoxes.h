// Where the game's draws land on screen, for the route tests that look at
// the panel's boxes: a draw's box in the 1024 x 768 interface space, and the
// plain text boxes (a box drawn without picture, then its text) of a frame.
#pragma once

#include <algorithm>
#include <vector>

#include "QRNCore/RenderSystem.h"
#include "Shell/AppGlobals.h"

namespace routetest {

struct SBox {
    float x1 = 1e9f, y1 = 1e9f, x2 = -1e9f, y2 = -1e9f;
};

// A draw's vertices' box through its transforms.
inline SBox InterfaceBox(const qrncore::SDrawRecord& draw) {
    SBox box;
    const qrnmath::Mat4f m = draw.world * draw.view * draw.projection;
    for (int corner = 0; corner < 8; ++corner) {
        const qrnmath::Vec3f p{corner & 1 ? draw.boundsMax.x : draw.boundsMin.x,
                               corner & 2 ? draw.boundsMax.y : draw.boundsMin.y,
                               corner & 4 ? draw.boundsMax.z : draw.boundsMin.z};
        const qrnmath::Vec3f ndc = m.TransformPoint(p);
        const float x = 512.0f + ndc.x * 512.0f * g_renderSys->GetWideKoefX();
        const float y = 384.0f - ndc.y * 384.0f * g_renderSys->GetWideKoefY();
        box.x1 = std::min(box.x1, x), box.x2 = std::max(box.x2, x);
        box.y1 = std::min(box.y1, y), box.y2 = std::max(box.y2, y);
    }
    return box;
}

inline bool Overlap(const SBox& a, const SBox& b) { return a.x1 < b.x2 && b.x1 < a.x2 && a.y1 < b.y2 && b.y1 < a.y2; }

// The boxes of the last frame drawn plain, without picture, that hold a text.
inline std::vector<SBox> TextBoxes() {
    std::vector<SBox> boxes;
    const std::vector<qrncore::SDrawRecord>& draws = g_renderSys->GetDrawRecord();
    for (size_t i = 0; i + 1 < draws.size(); ++i)
        if (draws[i].what.str().empty() && draws[i].texture.empty() && draws[i + 1].what.str() == L"text")
            boxes.push_back(InterfaceBox(draws[i]));
    return boxes;
}

}  // namespace routetest
