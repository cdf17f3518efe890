// The stand-in windows (see StandInWindows.h).
#include "Interface/StandInWindows.h"

#include "Interface/MainMenuWindows.h"
#include "Interface/Windows.h"

CStandInOverlay::CStandInOverlay(qrngame::CGameCore* core, qrngame::CGUIBaseObject* parent, EWindowMotion motion)
    : CBaseWindow(core, parent, motion) {
    SetVisible(0);
}

int CStandInOverlay::LoadProperty(TiXmlElement* element, int index, unsigned long flags) {
    const int result = CBaseWindow::LoadProperty(element, index, flags);
    SetVisible(0);
    return result;
}

void CStandInOverlay::OpenWindow() {
    CBaseWindow::OpenWindow();
    SetVisible(1);
}

void CStandInOverlay::OnCloseEnd() { SetVisible(0); }

CMainMenu::CMainMenu(qrngame::CGameCore* core, qrngame::CGUIBaseObject* parent) : CStandInWindow(core, parent) {
    AddCommand(L"MainBCPlay", [] {
        if (g_mainMenu) g_mainMenu->ClearState();
        MainMenuPlay();
    });
    AddCommand(L"MainBCExtras", MainMenuExtras);
}

int CMainMenu::UpdateIntro(float, qrngame::CMouseCursor*) { return 0; }

void CMainMenu::OnShown() {
    ++shownCount_;
    menuTime_ = 0.0f;
    ClearState();
    MainMenuWindowsShown();
}

int CMainMenu::Update(float dt, qrngame::CMouseCursor* cursor) {
    menuTime_ += dt;
    if (UpdateMainMenuWindows(dt, cursor)) return 0;
    return CStandInWindow::Update(dt, cursor);
}

int CMainMenu::Render() {
    CStandInWindow::Render();
    RenderMainMenuWindows(menuTime_);
    return 0;
}

void COptionsMenu::OpenWindow(int fromGame) {
    fromGame_ = fromGame;
    SetMotion(fromGame ? EWindowMotion::Drop : EWindowMotion::Dialog);
    CStandInWindow::OpenWindow();
}
