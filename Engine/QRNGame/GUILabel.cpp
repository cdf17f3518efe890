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

float CGUILabel::GetTextLenght() const {
    float widest = 0.0f;
    for (const std::wstring& line : GetLines()) widest = std::max(widest, GuiTextWidth(GetCore(), look_, line));
    return widest * GetScaleX();
}

std::vector<std::wstring> CGUILabel::GetLines() const {
    qrncore::CFontResource* font = GuiFont(GetCore(), look_.font);
    if (!font || text_.empty()) return text_.empty() ? std::vector<std::wstring>{} : std::vector<std::wstring>{text_};
    const float width = wrap_ ? GetLayoutRect().Width() : 0.0f;
    return qrncore::WrapText(*font, text_, width, GuiTextStyle(look_, 1.0f));
}

void CGUILabel::RenderSelf() {
    CGUIBaseObject::RenderSelf();
    if (text_.empty()) return;
    if (!wrap_) {
        GuiDrawText(GetCore(), look_, text_, GetLayoutRect(), GetWorldTransform(), GetAlphaInTree());
        return;
    }
    std::wstring joined;
    for (const std::wstring& line : GetLines()) {
        if (!joined.empty()) joined += L'\n';
        joined += line;
    }
    GuiDrawText(GetCore(), look_, joined, GetLayoutRect(), GetWorldTransform(), GetAlphaInTree());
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
    GuiDrawText(GetCore(), look, std::wstring_view(text_).substr(static_cast<size_t>(k), 1), rect,
                GetWorldTransform(), GetAlphaInTree(), start - rect.left + before);
    return 0;
}

}  // namespace qrngame
