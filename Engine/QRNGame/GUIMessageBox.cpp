/*
 * Shows a dialog made of child controls that are found by name or created, and sizes itself around
 * their contents. The setters store their values and then call Relayout, which measures both
 * labels through FitLabel and stacks title, text, check box and buttons from top to bottom. An
 * owner fills the box, calls VisibleBox to show it and then UpdateBox once per frame. UpdateBox
 * runs the inherited Update, during which OnClick may note a click on the body, then gathers the
 * button events and closes the box if needed. The pointers to the parts do not own them; they
 * refer to children of the form.
 */
#include "QRNGame/GUIMessageBox.h"

#include "QRNCore/XmlUtil.h"
#include "QRNGame/GUIButton.h"
#include "QRNGame/GUICheckBox.h"
#include "QRNGame/GUILabel.h"
#include "QRNGame/InterfaceKoef.h"

#include <algorithm>

namespace qrngame {

namespace {

// The order is shared: the index here is the index in buttons_ and in the captions of
// SetButtonProperty, and UpdateBox reports it as bit 1 << index, giving 1, 2 and 4 for MSGBOX_OK,
// MSGBOX_CANCEL and MSGBOX_CLOSE.
constexpr const wchar_t* kButtonNames[3] = {L"BOk", L"BCancel", L"BClose"};
constexpr uint32_t kBoxColor = 0xE01A2230u;
constexpr uint32_t kButtonColor = 0xFF3A4A66u;
constexpr uint32_t kButtonOverColor = 0xFF52678Cu;

template <class T>
T* FindOrMake(CGUIBaseObject& box, const wchar_t* name) {
    // A child of that name but of another type does not count as found, since the cast gives null.
    if (auto* found = dynamic_cast<T*>(box.GetChild(name))) return found;
    auto made = std::make_unique<T>(box.GetCore());
    made->SetName(name);
    // Ownership moves to the box; the pointer returned is for use only.
    return static_cast<T*>(box.AddChild(std::move(made)));
}

}  // namespace

CGUIMessageBox::CGUIMessageBox(CGameCore* core, CGUIBaseObject* parent) : CGUIForm(core, parent) {
    colors_[0] = kBoxColor;
    hasColor_[0] = true;
    // The parts must exist before Clear, which resets them and lays the box out; Relayout returns
    // at once without its labels. A box is thus usable without Load.
    EnsureParts();
    Clear();
    SetVisible(0);
}

CGUIMessageBox::~CGUIMessageBox() = default;

long CGUIMessageBox::Load(TiXmlElement* element, unsigned long flags) {
    const long result = CGUIForm::Load(element, flags);
    if (result < 0) return result;
    // The form's load takes only the colours the element names: a box that
    // names none keeps its own background, not none.
    if (!hasColor_[0]) {
        colors_[0] = kBoxColor;
        hasColor_[0] = true;
    }
    ReadAttribute(element, "Padding", padding_);
    ReadAttribute(element, "Spacing", spacing_);
    ReadAttribute(element, "MinWidth", minWidth_);
    ReadAttribute(element, "ButtonWidth", buttonWidth_);
    ReadAttribute(element, "ButtonHeight", buttonHeight_);
    ReadAttribute(element, "CheckHeight", checkHeight_);
    // Follows the attributes because buttons made here take the width and height just read. The
    // Clear after it lays the box out with the new padding and spacing.
    EnsureParts();
    Clear();
    // Placed at the centre of the screen until its owner places it.
    SetPosition2D({kInterfaceWidth * 0.5f, kInterfaceHeight * 0.5f, 0.0f});
    SetVisible(0);
    return 0;
}

int CGUIMessageBox::Release(int flags) {
    CGUIForm::Release(flags);
    // The children belong to the form being released, so the pointers are dropped. The other
    // methods test them for null, and Relayout does nothing from here on.
    title_ = text_ = nullptr;
    buttons_[0] = buttons_[1] = buttons_[2] = nullptr;
    check_ = nullptr;
    return 0;
}

void CGUIMessageBox::EnsureParts() {
    // Asked before FindOrMake, after which the child exists either way. The default look goes only
    // to parts that were missing, so a layout's own look is kept.
    const bool hadTitle = GetChild(L"Title") != nullptr;
    const bool hadText = GetChild(L"Text") != nullptr;
    title_ = FindOrMake<CGUILabel>(*this, L"Title");
    text_ = FindOrMake<CGUILabel>(*this, L"Text");
    if (!hadTitle) {
        title_->GetTextLook().align = qrncore::ETextAlign::Center;
        title_->GetTextLook().scale = 1.15f;
        title_->GetTextLook().color = 0xFFFFE6A0u;
    }
    if (!hadText) text_->GetTextLook().align = qrncore::ETextAlign::Center;
    // FitLabel writes a reduced scale into the label's look, so the starting scale is kept apart
    // and each fit begins from it.
    titleBlock_.baseScale = title_->GetTextLook().scale;
    textBlock_.baseScale = text_->GetTextLook().scale;
    for (int i = 0; i < 3; ++i) {
        const bool had = GetChild(kButtonNames[i]) != nullptr;
        buttons_[i] = FindOrMake<CGUIButton>(*this, kButtonNames[i]);
        if (!had) {
            // A plain look for a layout that does not draw its own buttons.
            buttons_[i]->SetLayoutRect({0.0f, 0.0f, buttonWidth_, buttonHeight_});
            buttons_[i]->SetBackColor(0, kButtonColor);
            buttons_[i]->SetBackColor(1, kButtonOverColor);
        }
    }
    check_ = FindOrMake<CGUICheckBox>(*this, L"Check");
}

// Wrap, maximum width and font are left as they were last set; only the texts, captions, tick and
// visibility are reset.
void CGUIMessageBox::Clear() {
    titleBlock_.text.clear();
    textBlock_.text.clear();
    for (CGUIButton* button : buttons_) {
        if (button) {
            button->SetText(L"");
            button->SetVisible(0);
        }
    }
    checkPresent_ = false;
    if (check_) {
        check_->SetCheck(0);
        check_->SetVisible(0);
    }
    Relayout();
}

void CGUIMessageBox::SetText(const std::wstring& text, int wrap, const std::wstring& font, float maxWidth, int) {
    textBlock_.text = text;
    textBlock_.wrap = wrap != 0;
    textBlock_.maxWidth = maxWidth;
    // The font is set before Relayout because the label is measured with it. An empty name leaves
    // the label's font alone.
    if (text_ && !font.empty()) text_->SetFont(font);
    Relayout();
}

void CGUIMessageBox::SetTitle(const std::wstring& title, int wrap, const std::wstring& font, float maxWidth, int) {
    titleBlock_.text = title;
    titleBlock_.wrap = wrap != 0;
    titleBlock_.maxWidth = maxWidth;
    if (title_ && !font.empty()) title_->SetFont(font);
    Relayout();
}

void CGUIMessageBox::SetButtonProperty(const std::wstring& ok, const std::wstring& cancel, const std::wstring& close) {
    const std::wstring* captions[3] = {&ok, &cancel, &close};
    for (int i = 0; i < 3; ++i) {
        if (!buttons_[i]) continue;
        buttons_[i]->SetText(*captions[i]);
        // Visibility has to be settled before Relayout, which gives no room to hidden buttons.
        buttons_[i]->SetVisible(captions[i]->empty() ? 0 : 1);
    }
    Relayout();
}

void CGUIMessageBox::SetCheckProperty(int present, const std::wstring& text) {
    checkPresent_ = present != 0;
    if (check_) {
        check_->SetText(text);
        check_->SetVisible(checkPresent_ ? 1 : 0);
    }
    Relayout();
}

// An absent check box reads as 0 whatever its control holds.
int CGUIMessageBox::GetCheck() const { return check_ && checkPresent_ ? check_->GetCheck() : 0; }

void CGUIMessageBox::FitLabel(CGUILabel& label, const STextBlock& block, float& width, float& height) {
    SGUITextLook& look = label.GetTextLook();
    // Undoes the shrinking of an earlier fit; otherwise a long text followed by a short one would
    // leave the short one small.
    look.scale = block.baseScale;
    label.SetText(block.text);
    label.SetWrap(0);
    width = height = 0.0f;
    // A height of 0 tells Relayout to give this label no row, so no spacing is spent on it.
    if (block.text.empty()) return;
    // A maximum width of 0 or less means practically no limit.
    const float maxWidth = block.maxWidth > 0.0f ? block.maxWidth : 1.0e6f;
    int lines = 1;
    if (block.wrap) {
        // The label breaks its lines at its own rectangle, so the width must be in place before
        // GetLines. The height of 1 is provisional; Relayout sets the final rectangle.
        label.SetLayoutRect({0.0f, 0.0f, maxWidth, 1.0f});
        label.SetWrap(1);
        const std::vector<std::wstring> wrapped = label.GetLines();
        lines = std::max<int>(1, static_cast<int>(wrapped.size()));
        for (const std::wstring& line : wrapped) width = std::max(width, GuiTextWidth(GetCore(), look, line));
        // Wrapping within the width the widest line took keeps the same lines.
    } else {
        width = label.GetTextLenght();
        lines = std::max<int>(1, static_cast<int>(label.GetLines().size()));
        if (width > maxWidth) {
            // Shrinks in proportion: a text 500 wide with a limit of 400 and base scale 1 is
            // written at 0.8 and counted as 400 wide.
            look.scale = block.baseScale * maxWidth / width;
            width = maxWidth;
        }
    }
    // Taken after any shrinking, so the line height is that of the scale really used.
    height = static_cast<float>(lines) * GuiLineHeight(GetCore(), look);
}

void CGUIMessageBox::Relayout() {
    if (!title_ || !text_) return;
    float titleW = 0.0f, titleH = 0.0f, textW = 0.0f, textH = 0.0f;
    FitLabel(*title_, titleBlock_, titleW, titleH);
    FitLabel(*text_, textBlock_, textW, textH);

    int buttonCount = 0;
    for (CGUIButton* button : buttons_) buttonCount += button && button->GetVisible();
    float buttonsW = 0.0f, buttonsH = 0.0f;
    for (CGUIButton* button : buttons_) {
        if (!button || !button->GetVisible()) continue;
        buttonsW += button->GetLayoutRect().Width();
        buttonsH = std::max(buttonsH, button->GetLayoutRect().Height());
    }
    // Gaps lie between buttons only: three of 120 with spacing 12 take 3 * 120 + 2 * 12 = 384.
    if (buttonCount > 1) buttonsW += spacing_ * static_cast<float>(buttonCount - 1);
    float checkW = 0.0f;
    if (checkPresent_ && check_) {
        // The tick square is as wide as the row is high, followed by a gap of 8 and the caption,
        // measured in a default text look.
        checkW = checkHeight_ + 8.0f + GuiTextWidth(GetCore(), SGUITextLook{}, check_->GetText());
    }

    const float contentW = std::max({titleW, textW, buttonsW, checkW});
    // With padding 20, contents of 384 give a box of 424, while contents of 100 would give 140 and
    // are raised to the minimum of 200.
    const float boxW = std::max(minWidth_, contentW + 2.0f * padding_);
    const float innerLeft = padding_;
    const float innerRight = boxW - padding_;
    float y = padding_;
    // Hands out the top of the next row and moves y past it and one spacing, so the calls must
    // come in the order the rows appear.
    const auto row = [&](float height) {
        const float top = y;
        y += height + spacing_;
        return top;
    };
    if (titleH > 0.0f) {
        const float top = row(titleH);
        title_->SetLayoutRect({innerLeft, top, innerRight, top + titleH});
    }
    if (textH > 0.0f) {
        const float top = row(textH);
        text_->SetLayoutRect({innerLeft, top, innerRight, top + textH});
        if (textBlock_.wrap) text_->SetWrap(1);
    }
    title_->SetWrap(titleBlock_.wrap && titleH > 0.0f ? 1 : 0);
    if (checkPresent_ && check_) {
        const float top = row(checkHeight_);
        const float left = (boxW - checkW) * 0.5f;
        check_->SetLayoutRect({left, top, left + checkW, top + checkHeight_});
    }
    if (buttonCount > 0) {
        const float top = row(buttonsH);
        float left = (boxW - buttonsW) * 0.5f;
        for (CGUIButton* button : buttons_) {
            if (!button || !button->GetVisible()) continue;
            const float w = button->GetLayoutRect().Width();
            const float h = button->GetLayoutRect().Height();
            // Keeps the button's own size and centres it in the row: a button 36 high in a row of
            // 40 runs from 2 to 38 below the top.
            button->SetLayoutRect({left, top + (buttonsH - h) * 0.5f, left + w, top + (buttonsH + h) * 0.5f});
            left += w + spacing_;
        }
    }
    // The last row left one spacing too many in y, which is taken off before the bottom padding.
    // With no rows, padding 20 and spacing 12 would give 28, so the height is held at 40.
    const float boxH = std::max(y - spacing_ + padding_, 2.0f * padding_);
    SetLayoutRect({0.0f, 0.0f, boxW, boxH});
}

void CGUIMessageBox::VisibleBox(int horizontal, int vertical) {
    // Values other than the two edges fall to the centre, here and for the vertical side.
    const float rx = horizontal == 0 ? 0.0f : (horizontal == 2 ? 1.0f : 0.5f);
    const float ry = vertical == 0 ? 0.0f : (vertical == 8 ? 1.0f : 0.5f);
    // The position stays where the owner put it; the box moves around it.
    const qrnmath::Vec3f position = GetPosition2D();
    SetAnchorRelative(rx, ry);
    SetPosition2D(position);
    ClearState();
    clickedBody_ = false;
    SetVisible(1);
}

// The body answers clicks only when no button is shown; otherwise a click beside the buttons would
// close the box.
bool CGUIMessageBox::IsInteractive() const {
    for (CGUIButton* button : buttons_) {
        if (button && button->GetVisible()) return false;
    }
    return true;
}

void CGUIMessageBox::OnClick() { clickedBody_ = true; }

int CGUIMessageBox::UpdateBox(float dt, CMouseCursor* cursor) {
    if (!GetVisible()) return 0;
    // Sampled before Update, which is where the player's click can change the tick; the comparison
    // below finds the change.
    const int checked = GetCheck();
    clickedBody_ = false;
    Update(dt, cursor);
    int result = 0;
    for (int i = 0; i < 3; ++i) {
        if (buttons_[i] && buttons_[i]->GetVisible() && (buttons_[i]->GetEvent() & GUI_EVENT_CLICK)) result |= 1 << i;
    }
    if (GetCheck() != checked) result |= MSGBOX_CHECK_CHANGED;
    // The bits are gathered before CloseBox clears the state. A click on Ok returns 0x81; a
    // changed tick alone returns 0x08 and leaves the box open.
    if ((result & (MSGBOX_OK | MSGBOX_CANCEL | MSGBOX_CLOSE)) || clickedBody_) {
        CloseBox();
        result |= MSGBOX_CLOSED;
    }
    return result;
}

// Called directly, it reports nothing: the next UpdateBox finds the box hidden and returns 0.
void CGUIMessageBox::CloseBox() {
    SetVisible(0);
    ClearState();
    clickedBody_ = false;
}

SGUIRect CGUIMessageBox::GetRectRender() const {
    const SGUIRect& r = GetLayoutRect();
    return {r.left * GetKW(), r.top * GetKH(), r.right * GetKW(), r.bottom * GetKH()};
}

}  // namespace qrngame
