#include "QRNCore/Font/TextDraw.h"

namespace qrncore {

namespace {

// Drawing happens on the main thread only, like the rest of rendering.
TextQuadDrawer g_drawer;

}  // namespace

void SetTextQuadDrawer(TextQuadDrawer drawer) { g_drawer = std::move(drawer); }

void DrawTextQuads(const CFontAtlas& atlas, const std::vector<STextQuad>& quads) {
    if (g_drawer && !quads.empty()) g_drawer(atlas, quads);
}

STextLayout DrawTextAt(CFontResource& font, std::wstring_view text, float x, float y, const STextStyle& style) {
    STextLayout layout = LayoutText(font, text, x, y, style);
    DrawTextQuads(font.Atlas(), layout.quads);
    return layout;
}

}  // namespace qrncore
