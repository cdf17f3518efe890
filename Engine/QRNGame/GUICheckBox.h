// A check box: a box that a click ticks or clears, with an optional caption
// beside it. A disabled check box reports nothing, but a click on it runs
// its "click while disabled" command (CommandDisable), so a window can
// tell the player why it cannot be changed.
#pragma once

#include "QRNGame/GUIBaseObject.h"
#include "QRNGame/GUIDraw.h"

namespace qrngame {

class CGUICheckBox : public CGUIBaseObject {
public:
    explicit CGUICheckBox(CGameCore* core, CGUIBaseObject* parent = nullptr);
    ~CGUICheckBox() override;

    using CGUIBaseObject::Load;
    long Load(TiXmlElement* element, unsigned long flags) override;
    int Load(unsigned long flags) override;
    int UnLoad(unsigned long flags) override;
    int Release(int flags) override;

    void SetCheck(int checked) { checked_ = checked != 0; }
    int GetCheck() const { return checked_ ? 1 : 0; }
    void SetText(const std::wstring& text) { text_ = text; }
    const std::wstring& GetText() const { return text_; }

protected:
    bool IsInteractive() const override { return true; }
    void OnClick() override;
    void OnDisabledClick() override;
    void RenderSelf() override;

private:
    SGUIRect BoxRect() const;

    bool checked_ = false;
    std::wstring text_;
    std::wstring commandDisable_;
    SGUITextLook look_;
    CGuiText shown_;
    uint32_t markColor_ = 0xFFFFFFFFu;
    uint32_t boxColor_ = 0xFF404040u;
    std::unique_ptr<CStaticObject3D> markPicture_;
};

}  // namespace qrngame
