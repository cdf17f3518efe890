// The keep-video-mode question after a display change from the options:
// keep the new mode, or go back to the old one. It counts down 15 seconds
// in its text ("Text"); when nobody answers, the old mode comes back as with
// "No" (and with Esc).
#pragma once

#include <string>

#include "Interface/BaseWindow.h"

namespace qrngame {
class CGUILabel;
}

class CSaveOptionsMenu : public CBaseWindow {
public:
    static constexpr float kCountdownSeconds = 15.0f;

    CSaveOptionsMenu(qrngame::CGameCore* core, qrngame::CGUIBaseObject* parent = nullptr);

    int LoadProperty(TiXmlElement* element, int index, unsigned long flags) override;
    // While idle: the countdown, its text, the buttons and Esc.
    int Update(float dt, qrngame::CMouseCursor* cursor) override;
    void OpenWindow() override;

    // "SaveOptionsBCYes": the new mode becomes the player's and is saved.
    void Yes();
    // "SaveOptionsBCNo": the old mode comes back (state 24).
    void No();

    float GetCountdown() const { return countdown_; }
    const std::wstring& GetText() const { return shownText_; }

protected:
    void OnCancel() override { No(); }

private:
    void ShowCountdown(const wchar_t* separator);

    qrngame::CGUILabel* text_ = nullptr;
    std::wstring text1_;
    std::wstring text2_;
    std::wstring shownText_;
    float countdown_ = 0.0f;
};
