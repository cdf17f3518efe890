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

}  // namespace qrngame
