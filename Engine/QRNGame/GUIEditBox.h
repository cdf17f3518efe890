// A one-line text box. While it has the focus (a click on it, or
// SetFocus), the characters the player types arrive from the input
// system's typed text (UTF-8 from the platform, so accents and other
// scripts come whole) and are inserted at the caret; Backspace and Delete
// remove, Left, Right, Home and End move the caret, Enter reports
// GUI_EVENT_ENTER and runs the box's command. The form file sets the
// maximum length and the characters it accepts or refuses; control
// characters are never taken.
#pragma once

#include "QRNGame/GUIBaseObject.h"
#include "QRNGame/GUIDraw.h"

namespace qrngame {

class CGUIEditBox : public CGUIBaseObject {
public:
    explicit CGUIEditBox(CGameCore* core, CGUIBaseObject* parent = nullptr);

    using CGUIBaseObject::Load;
    long Load(TiXmlElement* element, unsigned long flags) override;

    // The program's text is kept as given; the caret goes to its end.
    void SetText(const std::wstring& text);
    const std::wstring& GetText() const { return text_; }
    void SetMaxLength(int length) { maxLength_ = length; }
    int GetMaxLength() const { return maxLength_; }
    // Characters typed are taken only from `allowed` (empty: any) and
    // never from `refused`.
    void SetAllowedChars(const std::wstring& allowed) { allowed_ = allowed; }
    void SetRefusedChars(const std::wstring& refused) { refused_ = refused; }
    bool AcceptsChar(wchar_t c) const;
    int GetCaret() const { return caret_; }
    SGUITextLook& GetTextLook() { return look_; }

protected:
    bool IsInteractive() const override { return true; }
    void UpdateSelf(float dt) override;
    void OnClick() override;
    void RenderSelf() override;

private:
    void Type(const std::wstring& typed);
    void MoveCaret();

    std::wstring text_;
    int caret_ = 0;
    int maxLength_ = 64;
    std::wstring allowed_;
    std::wstring refused_;
    SGUITextLook look_;
    CGuiText shown_;
    CGuiText beforeCaret_;  // the text left of the caret, measured
    float padding_ = 6.0f;
    uint32_t caretColor_ = 0xFFFFFFFFu;
    float blink_ = 0.0f;
};

}  // namespace qrngame
