/*
 * Shows a text inside the label's rectangle. Measuring, line splitting and normal drawing share
 * one cached layout and the same wrapping width, while RenderSymbol bypasses that cache and places
 * a single letter by measuring the text directly.
 */
#include "QRNGame/GUILabel.h"

#include "QRNCore/Font/TextLayout.h"
#include "QRNCore/XmlUtil.h"

namespace qrngame {

CGUILabel::CGUILabel(CGameCore* core, CGUIBaseObject* parent) : CGUIBaseObject(core, parent) {
    look_.align = qrncore::ETextAlign::Left;
}

long CGUILabel::Load(TiXmlElement* element, unsigned long flags) {
    const long result = CGUIBaseObject::Load(element, flags);
    if (result < 0) return result;
    ReadText(element, "Text", "NameText", text_);
    ReadTextLook(element, look_);
    ReadAttribute(element, "Wrap", wrap_);
    return 0;
}

void CGUILabel::SetText(const std::wstring& text) { text_ = text; }

void CGUILabel::SetText(int value) { text_ = std::to_wstring(value); }

// Zero makes the layout break lines at "\n" alone.
float CGUILabel::WrapWidth() const { return wrap_ ? GetLayoutRect().Width() : 0.0f; }

// The layout's width does not include the control's scale: 120 units at a scale of 0.5 give 60.
float CGUILabel::GetTextLenght() const { return shown_.Width(GetCore(), look_, text_, WrapWidth()) * GetScaleX(); }

const std::vector<std::wstring>& CGUILabel::GetLines() const {
    return shown_.Lines(GetCore(), look_, text_, WrapWidth());
}

void CGUILabel::RenderSelf() {
    CGUIBaseObject::RenderSelf();
    if (text_.empty()) return;
    // Without wrapping the text is drawn as it stands, so no lines need to be built for it.
    shown_.Draw(GetCore(), look_, text_, GetLayoutRect(), GetWorldTransform(), GetAlphaInTree(),
                wrap_ ? WrapWidth() : CGuiText::kNoWrap);
}

int CGUILabel::RenderSymbol(int k) {
    if (k < 0 || static_cast<size_t>(k) >= text_.size()) return 0;
    const SGUIRect rect = GetLayoutRect();
    const float whole = GuiTextWidth(GetCore(), look_, text_);
    float start = rect.left;
    if (look_.align == qrncore::ETextAlign::Center) start = rect.CenterX() - whole / 2.0f;
    if (look_.align == qrncore::ETextAlign::Right) start = rect.right - whole;
    // The letter laid out alone from the left, moved by the width of the
    // letters before it.
    SGUITextLook look = look_;
    look.align = qrncore::ETextAlign::Left;
    const float before = GuiTextWidth(GetCore(), look_, std::wstring_view(text_).substr(0, static_cast<size_t>(k)));
    // In a rectangle from 0 to 200, a centred text 80 wide starts at 60; with 30 units of letters
    // before it, the letter is drawn at offset 90.
    GuiDrawText(GetCore(), look, std::wstring_view(text_).substr(static_cast<size_t>(k), 1), rect,
                GetWorldTransform(), GetAlphaInTree(), start - rect.left + before);
    return 0;
}

}  // namespace qrngame
