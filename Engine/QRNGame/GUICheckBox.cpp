/*
 * Adds a tick state, a caption and an optional mark picture to the base element. A click flips the
 * state before the bound command runs, and drawing builds up from the background through picture
 * or plain box and mark to the caption.
 */
#include "QRNGame/GUICheckBox.h"

#include "QRNCore/XmlUtil.h"
#include "QRNGame/StaticObject3D.h"

#include <algorithm>

namespace qrngame {

CGUICheckBox::CGUICheckBox(CGameCore* core, CGUIBaseObject* parent) : CGUIBaseObject(core, parent) {
    look_.align = qrncore::ETextAlign::Left;
}

CGUICheckBox::~CGUICheckBox() = default;

long CGUICheckBox::Load(TiXmlElement* element, unsigned long flags) {
    const long result = CGUIBaseObject::Load(element, flags);
    if (result < 0) return result;
    ReadAttribute(element, "Checked", checked_);
    ReadAttribute(element, "CommandDisable", commandDisable_);
    ReadText(element, "Text", "NameText", text_);
    ReadTextLook(element, look_);
    ReadAttribute(element, "ColorCheck", markColor_);
    ReadAttribute(element, "ColorBox", boxColor_);
    markPicture_ = LoadNamedPicture(element, "NameModelCheck", flags);
    return 0;
}

int CGUICheckBox::Load(unsigned long flags) {
    // The mark is held outside the child list, so the base class cannot reach it and it is handled
    // here.
    if (markPicture_) markPicture_->Load(flags);
    return CGUIBaseObject::Load(flags);
}

int CGUICheckBox::UnLoad(unsigned long flags) {
    if (markPicture_) markPicture_->UnLoad(flags);
    return CGUIBaseObject::UnLoad(flags);
}

int CGUICheckBox::Release(int flags) {
    markPicture_.reset();
    return CGUIBaseObject::Release(flags);
}

void CGUICheckBox::OnClick() {
    // Flipped before the base call, which runs the command, so a command that asks GetCheck gets
    // the new state.
    checked_ = !checked_;
    AddEvent(GUI_EVENT_CHANGED);
    CGUIBaseObject::OnClick();
}

void CGUICheckBox::OnDisabledClick() { RunCommand(commandDisable_); }

SGUIRect CGUICheckBox::BoxRect() const {
    const SGUIRect& r = GetLayoutRect();
    const float side = std::min(r.Width(), r.Height());
    // A square of the shorter side at the left edge, centred vertically: a 200 x 24 layout at (10,
    // 100) gives 10..34 by 100..124.
    return {r.left, r.CenterY() - side * 0.5f, r.left + side, r.CenterY() + side * 0.5f};
}

void CGUICheckBox::RenderSelf() {
    const float alpha = GetAlphaInTree();
    DrawBackground(GetLayoutRect(), alpha);
    DrawPicture(alpha);
    const SGUITransform place = GetWorldTransform();
    if (!HasPicture()) {
        const SGUIRect box = BoxRect();
        GuiDrawRect(GetCore(), box, place, boxColor_, alpha);
        if (checked_ && !markPicture_) {
            // A quarter off each side leaves a mark half as wide as the box: 24 units give an
            // inset of 6 and a mark of 12.
            const float inset = box.Width() * 0.25f;
            GuiDrawRect(GetCore(), {box.left + inset, box.top + inset, box.right - inset, box.bottom - inset}, place,
                        markColor_, alpha);
        }
    }
    if (checked_) DrawOwnPicture(markPicture_.get(), alpha);
    if (!text_.empty()) {
        SGUIRect textRect = GetLayoutRect();
        textRect.left = BoxRect().right + 8.0f;
        shown_.Draw(GetCore(), look_, text_, textRect, place, alpha);
    }
}

}  // namespace qrngame
