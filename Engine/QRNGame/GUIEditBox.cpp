/*
 * Holds one line of editable text and a caret index into it. On each update the blink clock moves
 * on; if the box has the focus, is enabled and is shown, the frame's typed characters are edited
 * into the text, and then the caret keys act on the result. Drawing reads that same text, caret
 * and clock, sliding a long line left to keep the caret visible. Setting the clock to zero
 * restarts the blink with the caret lit, which is how edits and moves show it at once.
 */
#include "QRNGame/GUIEditBox.h"

#include "QRNCore/InputSystem.h"
#include "QRNCore/XmlUtil.h"
#include "QRNGame/GameCore.h"

#include <algorithm>
#include <cmath>

namespace qrngame {

namespace {
constexpr float kBlinkPeriod = 1.0f;  // seconds: caret on for the first half
}

CGUIEditBox::CGUIEditBox(CGameCore* core, CGUIBaseObject* parent) : CGUIBaseObject(core, parent) {
    look_.align = qrncore::ETextAlign::Left;
}

long CGUIEditBox::Load(TiXmlElement* element, unsigned long flags) {
    const long result = CGUIBaseObject::Load(element, flags);
    if (result < 0) return result;
    std::wstring text;
    // Goes through SetText so that the caret starts at the end of the loaded text.
    if (ReadText(element, "Text", "NameText", text)) SetText(text);
    ReadTextLook(element, look_);
    look_.align = qrncore::ETextAlign::Left;  // the caret is placed from the left
    ReadAttribute(element, "MaxLength", maxLength_);
    ReadAttribute(element, "Allowed", allowed_);
    ReadAttribute(element, "Refused", refused_);
    ReadAttribute(element, "Padding", padding_);
    ReadAttribute(element, "ColorCaret", caretColor_);
    int focus = 0;
    if (ReadAttribute(element, "Focus", focus) && focus) SetFocus(1);
    return 0;
}

void CGUIEditBox::SetText(const std::wstring& text) {
    text_ = text;
    caret_ = static_cast<int>(text_.size());
}

bool CGUIEditBox::AcceptsChar(wchar_t c) const {
    const auto code = static_cast<uint32_t>(c);
    // Control characters, surrogate halves and non-characters.
    if (code < 0x20 || (code >= 0x7F && code < 0xA0) || (code >= 0xD800 && code < 0xE000) || code > 0x10FFFF ||
        code == 0xFFFE || code == 0xFFFF) {
        return false;
    }
    // An empty allowed list sets no limit, and a character found in both lists is refused.
    if (!allowed_.empty() && allowed_.find(c) == std::wstring::npos) return false;
    return refused_.find(c) == std::wstring::npos;
}

void CGUIEditBox::OnClick() {
    SetFocus(1);
    caret_ = static_cast<int>(text_.size());
    blink_ = 0.0f;
}

void CGUIEditBox::UpdateSelf(float dt) {
    CGUIBaseObject::UpdateSelf(dt);
    // The remainder keeps the clock below one period: 0.9 plus a step of 0.2 gives 0.1, so the
    // caret is lit again. A negative step counts as zero.
    blink_ = std::fmod(blink_ + std::max(0.0f, dt), kBlinkPeriod);
    qrncore::CInputSystem* input = GetCore() ? GetCore()->GetInput() : nullptr;
    // A box that fails these tests returns before touching the typed text, which stays there for
    // another box to take.
    if (!input || !GetFocus() || !IsEnabledInTree() || !IsShownInTree()) return;
    // Copied into a local, so the characters outlive the clearing below.
    const std::wstring typed = input->GetTypedText();
    // The characters are this box's: no other box takes them this frame.
    input->ClearTypedText();
    Type(typed);
    MoveCaret();
}

void CGUIEditBox::Type(const std::wstring& typed) {
    // Runs even when nothing was typed, so MoveCaret also starts from an index inside the text.
    caret_ = std::clamp(caret_, 0, static_cast<int>(text_.size()));
    for (wchar_t c : typed) {
        if (c == L'\b') {
            if (caret_ > 0) {
                text_.erase(static_cast<size_t>(caret_ - 1), 1);
                --caret_;
                AddEvent(GUI_EVENT_CHANGED);
            }
        } else if (c == L'\r' || c == L'\n') {
            AddEvent(GUI_EVENT_ENTER);
            RunCommand(GetCommand());
        } else if (AcceptsChar(c) && (maxLength_ <= 0 || static_cast<int>(text_.size()) < maxLength_)) {
            text_.insert(static_cast<size_t>(caret_), 1, c);
            ++caret_;
            AddEvent(GUI_EVENT_CHANGED);
        }
        blink_ = 0.0f;
    }
}

void CGUIEditBox::MoveCaret() {
    // Dereferenced unchecked: UpdateSelf calls this after it has found both the core and the input
    // system.
    qrncore::CInputSystem& input = *GetCore()->GetInput();
    const int length = static_cast<int>(text_.size());
    const auto pressed = [&](int key) { return input.IsVKey(key, qrncore::INPUT_PRESSED); };
    const int before = caret_;
    if (pressed(qrncore::VK_LEFT)) caret_ = std::max(0, caret_ - 1);
    if (pressed(qrncore::VK_RIGHT)) caret_ = std::min(length, caret_ + 1);
    if (pressed(qrncore::VK_HOME)) caret_ = 0;
    if (pressed(qrncore::VK_END)) caret_ = length;
    // Comes after the moves, so Delete removes the character at the caret's new place. The caret
    // index does not change here, hence the separate blink reset.
    if (pressed(qrncore::VK_DELETE) && caret_ < length) {
        text_.erase(static_cast<size_t>(caret_), 1);
        AddEvent(GUI_EVENT_CHANGED);
        blink_ = 0.0f;
    }
    if (caret_ != before) blink_ = 0.0f;
}

void CGUIEditBox::RenderSelf() {
    CGUIBaseObject::RenderSelf();
    const SGUIRect& r = GetLayoutRect();
    const SGUITransform place = GetWorldTransform();
    const float alpha = GetAlphaInTree();
    SGUIRect inner{r.left + padding_, r.top, r.right - padding_, r.bottom};
    // When the text is wider than the box it slides left so that the caret
    // stays in view; what leaves the box on the left is not drawn.
    const size_t caret = static_cast<size_t>(std::clamp(caret_, 0, static_cast<int>(text_.size())));
    const float caretX = beforeCaret_.Width(GetCore(), look_, std::wstring_view(text_).substr(0, caret), 0.0f);
    // Two units are kept for the caret's own width. With an inner width of 100 and the caret at
    // 130, the shift is -32 and the caret covers 98 to 100, just inside the right edge. Text that
    // fits gets no shift.
    const float shift = std::min(0.0f, inner.Width() - caretX - 2.0f);
    shown_.Draw(GetCore(), look_, text_, inner, place, alpha, CGuiText::kNoWrap, shift, inner.left);
    if (GetFocus() && IsEnabledInTree() && blink_ < kBlinkPeriod * 0.5f) {
        const float height = GuiLineHeight(GetCore(), look_);
        const float x = inner.left + caretX + shift;
        GuiDrawRect(GetCore(), {x, r.CenterY() - height * 0.5f, x + 2.0f, r.CenterY() + height * 0.5f}, place,
                    caretColor_, alpha);
    }
}

}  // namespace qrngame
