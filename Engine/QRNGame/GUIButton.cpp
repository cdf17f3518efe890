/*
 * Adds a caption to the base element: loading reads its text, look and per-state colours once the
 * common attributes succeed, and drawing lays it over whatever the base class has drawn.
 */
#include "QRNGame/GUIButton.h"

#include "QRNCore/XmlUtil.h"

namespace qrngame {

CGUIButton::CGUIButton(CGameCore* core, CGUIBaseObject* parent) : CGUIBaseObject(core, parent) {}

long CGUIButton::Load(TiXmlElement* element, unsigned long flags) {
    const long result = CGUIBaseObject::Load(element, flags);
    if (result < 0) return result;
    ReadText(element, "Text", "NameText", text_);
    ReadTextLook(element, look_);
    hasTextColor_[1] = ReadAttribute(element, "ColorTextOver", textColors_[1]);
    hasTextColor_[2] = ReadAttribute(element, "ColorTextPressed", textColors_[2]);
    hasTextColor_[3] = ReadAttribute(element, "ColorTextDisable", textColors_[3]);
    return 0;
}

void CGUIButton::RenderSelf() {
    CGUIBaseObject::RenderSelf();
    if (text_.empty()) return;
    SGUITextLook look = look_;
    int state = LookState();
    // Pressed without a colour of its own borrows the hover colour; if that is missing too, the
    // look's colour stays.
    if (!hasTextColor_[state] && state == 2) state = 1;
    if (hasTextColor_[state]) look.color = textColors_[state];
    shown_.Draw(GetCore(), look, text_, GetLayoutRect(), GetWorldTransform(), GetAlphaInTree());
}

}  // namespace qrngame
