// The one place text reaches the renderer: a list of textured quads over a
// font atlas. The render system installs the drawer (uploading the atlas as
// a texture when its revision changes); without one (headless runs, tests)
// drawing does nothing.
#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "QRNCore/Font/TextLayout.h"

namespace qrncore {

using TextQuadDrawer = std::function<void(const CFontAtlas& atlas, const std::vector<STextQuad>& quads)>;

// Null removes the drawer.
void SetTextQuadDrawer(TextQuadDrawer drawer);

void DrawTextQuads(const CFontAtlas& atlas, const std::vector<STextQuad>& quads);
// Lays the text out and draws it; returns the layout (for its block size).
STextLayout DrawTextAt(CFontResource& font, std::wstring_view text, float x, float y, const STextStyle& style);

}  // namespace qrncore
