// Drawing for the GUI controls: plain rectangles through the render system
// (the "XYZDiffuseTex1" declaration in the interface's orthographic
// projection) and text through the font layer, both placed by a control's
// 2D placement and faded by its opacity. Nothing is drawn outside a frame
// (Begin / End) or without a render system.
#pragma once

#include "QRNCore/Font/TextLayout.h"
#include "QRNGame/GUITypes.h"

#include <string>
#include <string_view>
#include <vector>

namespace qrncore {
class CFontResource;
}

namespace qrngame {

class CGameCore;

// How a control writes its text, as the form file sets it.
struct SGUITextLook {
    std::wstring font;  // a font of the font manager; empty or unknown: the default font
    float scale = 1.0f;
    float spacing = 0.0f;
    float lineSpacing = 0.0f;
    uint32_t color = 0xFFFFFFFFu;
    qrncore::ETextAlign align = qrncore::ETextAlign::Center;
    qrncore::ETextVAlign valign = qrncore::ETextVAlign::Center;
    bool shadow = true;  // the font's own shadow, when it has one
};

// The named font, else the default one; null without a core.
qrncore::CFontResource* GuiFont(CGameCore* core, const std::wstring& name);
qrncore::STextStyle GuiTextStyle(const SGUITextLook& look, float alpha);
float GuiTextWidth(CGameCore* core, const SGUITextLook& look, std::wstring_view text);
float GuiLineHeight(CGameCore* core, const SGUITextLook& look);

// True while the render system takes draws (inside Begin / End).
bool GuiCanDraw(CGameCore* core);

void GuiDrawRect(CGameCore* core, const SGUIRect& rect, const SGUITransform& place, uint32_t color,
                 float alpha);
// The text aligned in `rect` by the look's alignment (lines split at
// "\n"). Quads whose left edge falls left of clipLeft (layout units) are
// left out, so a long line in an edit box shows its end. Returns the width
// of the text block in layout units.
float GuiDrawText(CGameCore* core, const SGUITextLook& look, std::wstring_view text, const SGUIRect& rect,
                  const SGUITransform& place, float alpha, float offsetX = 0.0f,
                  float clipLeft = -1.0e9f);

// A control's text as GuiDrawText draws it, laid out once and kept: the
// wrapped lines and the glyph quads are made again only when the text, its
// font (or the font's atlas), its look (colour aside), its box or the
// wrapping width changed. Colour and opacity are applied as it is drawn, and
// the quads drawn are built in a buffer kept between frames, so a frame
// whose text did not change lays out nothing and allocates nothing for it.
class CGuiText {
public:
    // Draw's wrapping width for a text drawn as it is.
    static constexpr float kNoWrap = -1.0f;

    // The lines of `text` wrapped at `wrapWidth` (0 or less: split at "\n" only).
    const std::vector<std::wstring>& Lines(CGameCore* core, const SGUITextLook& look, std::wstring_view text,
                                           float wrapWidth);
    // The width of its widest line at the look's scale (as GuiTextWidth).
    float Width(CGameCore* core, const SGUITextLook& look, std::wstring_view text, float wrapWidth);
    // As GuiDrawText; unless `wrapWidth` is kNoWrap, the text drawn is its
    // Lines at that width, joined by "\n".
    float Draw(CGameCore* core, const SGUITextLook& look, std::wstring_view text, const SGUIRect& rect,
               const SGUITransform& place, float alpha, float wrapWidth = kNoWrap, float offsetX = 0.0f,
               float clipLeft = -1.0e9f);

private:
    // What a layout depends on besides the text.
    struct SKey {
        const qrncore::CFontResource* font = nullptr;
        uint64_t atlasRevision = 0;
        float scale = 0.0f, spacing = 0.0f, lineSpacing = 0.0f;
        qrncore::ETextAlign align = qrncore::ETextAlign::Left;
        qrncore::ETextVAlign valign = qrncore::ETextVAlign::Top;
        bool shadow = false;
        float wrapWidth = 0.0f;
        bool operator==(const SKey&) const = default;
    };
    static SKey KeyOf(qrncore::CFontResource& font, const SGUITextLook& look, float wrapWidth);
    // The lines kept for `text` and `key`, wrapped again when either changed.
    void FitLines(qrncore::CFontResource& font, const SGUITextLook& look, std::wstring_view text, float wrapWidth);

    bool linesValid_ = false;
    SKey linesKey_;
    std::wstring linesText_;
    std::vector<std::wstring> lines_;
    std::wstring joined_;  // the lines joined by "\n", as drawn
    float width_ = 0.0f;

    bool layoutValid_ = false;
    SKey layoutKey_;
    std::wstring layoutText_;
    float layoutX_ = 0.0f, layoutY_ = 0.0f;
    qrncore::STextLayout layout_;
    std::vector<qrncore::STextQuad> drawn_;
};

}  // namespace qrngame
