// The chooser between the main game and the bonus chapter, opened by the
// main menu's Play. Which game the saved progress belongs to is the
// profile's CurrentGame (ECurrentGame, Save/UserInfo.h); continuing it requests
// play at once, switching goes through the warning. The bonus button works
// only once the main game is completed, and the first opening after that
// shows a glow on it. It fades in and out.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "Interface/BaseWindow.h"

namespace qrngame {
class CBaseObject;
}

class CPlayMenu : public CBaseWindow {
public:
    // Makes the glow effect from its file; null when it cannot be loaded.
    // Unset: the particle engine's effect. Tests give their own.
    using GlowFactory = std::function<std::unique_ptr<qrngame::CBaseObject>(qrngame::CGameCore*, const std::wstring&)>;
    static void SetGlowFactory(GlowFactory factory);

    explicit CPlayMenu(qrngame::CGameCore* core, qrngame::CGUIBaseObject* parent = nullptr);
    ~CPlayMenu() override;

    int LoadProperty(TiXmlElement* element, int index, unsigned long flags) override;
    int Update(float dt, qrngame::CMouseCursor* cursor) override;
    int Render() override;
    int Release(int flags) override;
    void OpenWindow() override;

    bool IsGlowing() const { return glow_; }
    qrngame::CBaseObject* GetGlowEffect() const { return glowEffect_.get(); }

protected:
    void OnAnimationStep(float e, bool opening) override;
    void OnCloseEnd() override { SetVisible(0); }

private:
    void OnMainGame();
    void OnBonusGame();

    std::unique_ptr<qrngame::CBaseObject> glowEffect_;
    bool glow_ = false;
};

// The glow's effect file.
constexpr const wchar_t* kChooserGlowEffect = L"Data\\Particles\\AMBR_PLAY_WINDOW_button";
