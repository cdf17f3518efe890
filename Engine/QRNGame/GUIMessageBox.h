// A message box: a title, a text, up to three buttons (Ok, Cancel, Close)
// and an optional check box, laid out around the texts it is given and
// shown at a point with a chosen side. Its layout element (the children
// "Title", "Text", "BOk", "BCancel", "BClose" and "Check", each made with a
// plain look when the element lacks it, plus any further controls) comes
// from the file of its owner. UpdateBox reports the buttons clicked and
// whether the box closed in that frame.
#pragma once

#include "QRNGame/GUIForm.h"

namespace qrngame {

class CGUIButton;
class CGUICheckBox;
class CGUILabel;

// Bits of CGUIMessageBox::UpdateBox.
enum EMessageBoxResult : int {
    MSGBOX_OK = 0x01,
    MSGBOX_CANCEL = 0x02,
    MSGBOX_CLOSE = 0x04,
    MSGBOX_CHECK_CHANGED = 0x08,
    MSGBOX_CLOSED = 0x80,  // the box closed in this frame
};

class CGUIMessageBox : public CGUIForm {
public:
    explicit CGUIMessageBox(CGameCore* core, CGUIBaseObject* parent = nullptr);
    ~CGUIMessageBox() override;

    using CGUIForm::Load;
    // Builds the box from its layout element; it starts hidden.
    long Load(TiXmlElement* element, unsigned long flags) override;
    int Release(int flags) override;

    // Empties both texts, hides the buttons and the check box (unticked).
    void Clear();
    // `wrap` not 0: lines are broken between words at `maxWidth` interface
    // units; 0: lines break at "\n" only and a line wider than `maxWidth` is
    // written smaller to fit. `font` (empty: the layout's) names a font of
    // the font manager. `relayout` is accepted as callers pass it (1): the
    // box is laid out again in any case.
    void SetText(const std::wstring& text, int wrap, const std::wstring& font, float maxWidth, int relayout = 1);
    void SetTitle(const std::wstring& title, int wrap, const std::wstring& font, float maxWidth, int relayout = 1);
    // A button is shown with its caption when the caption is not empty.
    void SetButtonProperty(const std::wstring& ok, const std::wstring& cancel, const std::wstring& close);
    void SetCheckProperty(int present, const std::wstring& text);
    int GetCheck() const;

    // Shows the box with its side at the position (SetPosition2D or
    // SetPosition3D): horizontal 0 its left edge, 1 its centre, 2 its right
    // edge; vertical 0 its top, 4 its middle, 8 its bottom.
    void VisibleBox(int horizontal, int vertical);
    // The box's update while shown: the bits of EMessageBoxResult; 0 while
    // hidden. A button click closes the box; a box without buttons closes
    // on a click on it.
    int UpdateBox(float dt, CMouseCursor* cursor);
    // Hides the box at once.
    void CloseBox();
    int IsShown() const { return GetVisible(); }

    // The box's rectangle in back-buffer pixels before its placement;
    // moved by the translation of GetTempMatrix2D it is where the box is.
    SGUIRect GetRectRender() const;
    // The group of the text keys of the box's owner file (GroupText).
    std::wstring GetDefaultKeyText() const { return GetDefaultGroupText(); }

    CGUILabel* GetTitleLabel() const { return title_; }
    CGUILabel* GetTextLabel() const { return text_; }
    CGUIButton* GetButton(int index) const { return index >= 0 && index < 3 ? buttons_[index] : nullptr; }
    CGUICheckBox* GetCheckBox() const { return check_; }

protected:
    bool IsInteractive() const override;
    void OnClick() override;

private:
    struct STextBlock {
        std::wstring text;
        bool wrap = false;
        float maxWidth = 400.0f;
        float baseScale = 1.0f;
    };
    void EnsureParts();
    void Relayout();
    // Sizes the label for its block; returns its width and height.
    void FitLabel(CGUILabel& label, const STextBlock& block, float& width, float& height);

    CGUILabel* title_ = nullptr;
    CGUILabel* text_ = nullptr;
    CGUIButton* buttons_[3] = {nullptr, nullptr, nullptr};
    CGUICheckBox* check_ = nullptr;
    STextBlock titleBlock_;
    STextBlock textBlock_;
    bool checkPresent_ = false;
    bool clickedBody_ = false;
    float padding_ = 20.0f;
    float spacing_ = 12.0f;
    float minWidth_ = 200.0f;
    float buttonWidth_ = 120.0f;
    float buttonHeight_ = 36.0f;
    float checkHeight_ = 26.0f;
};

}  // namespace qrngame
