// A push button: a picture or a coloured rectangle per state with an
// optional caption. A click runs the command the form file binds to it.
#pragma once

#include "QRNGame/GUIBaseObject.h"
#include "QRNGame/GUIDraw.h"

namespace qrngame {

class CGUIButton : public CGUIBaseObject {
public:
    explicit CGUIButton(CGameCore* core, CGUIBaseObject* parent = nullptr);

    using CGUIBaseObject::Load;
    long Load(TiXmlElement* element, unsigned long flags) override;

    void SetText(const std::wstring& text) { text_ = text; }
    const std::wstring& GetText() const { return text_; }
    SGUITextLook& GetTextLook() { return look_; }

protected:
    bool IsInteractive() const override { return true; }
    void RenderSelf() override;

private:
    std::wstring text_;
    SGUITextLook look_;
    uint32_t textColors_[4] = {0, 0, 0, 0};
    bool hasTextColor_[4] = {false, false, false, false};
    CGuiText shown_;
};

}  // namespace qrngame
