// The main menu. Until the real menu is built it is a stand-in: its form
// ("Data\Interface\MainMenu.xml") with a title over the menu video and its
// sounds (see MenuBackdrop.h), and the showcase of the engine's particle
// effects, model animations and path groups drawn over it (see
// MainMenuShowcase.h). The game flow drives it through the intro and
// greeting operations below.
#pragma once

#include <memory>

#include "Interface/MainMenuShowcase.h"
#include "Interface/MenuBackdrop.h"
#include "Interface/StandInWindows.h"

class CMainMenu : public CStandInWindow {
public:
    explicit CMainMenu(qrngame::CGameCore* core, qrngame::CGUIBaseObject* parent = nullptr);
    ~CMainMenu() override;

    // The form, then the showcase.
    int LoadProperty(TiXmlElement* element, int index, unsigned long flags) override;
    int Update(float dt, qrngame::CMouseCursor* cursor) override;
    int Render() override;
    int Release(int flags) override;

    // The click-to-continue intro: 1 while it runs. The stand-in has none.
    virtual int UpdateIntro(float dt, qrngame::CMouseCursor* cursor);
    // Each time the menu is entered: the menu video and its sounds start
    // (they go on when they already play).
    virtual void OnShown();
    // The game is entered: the menu video goes and its sounds fade out.
    virtual void OnLeft();
    virtual void ResetIntro() {}
    virtual void UpdateGreeting() {}
    int GetShownCount() const { return shownCount_; }

    CMainMenuShowcase* GetShowcase() { return showcase_.get(); }
    CMenuBackdrop* GetBackdrop() { return backdrop_.get(); }

private:
    int shownCount_ = 0;
    std::unique_ptr<CMainMenuShowcase> showcase_;
    std::unique_ptr<CMenuBackdrop> backdrop_;
};
