// The main menu's buttons, its greeting, and its frame (see MainMenu.h).
#include "Interface/MainMenu.h"

#include <algorithm>

#include "Interface/MainMenuWindows.h"
#include "Interface/NoticeMenus.h"
#include "Interface/Windows.h"
#include "ParticleEngine/ParticleEffect.h"
#include "QRNGame/GUILabel.h"
#include "Save/UserInfo.h"
#include "Shell/AppGlobals.h"
#include "Shell/Game.h"

namespace {

// The menu's own state is cleared before a command acts.
void ClearMainMenu() {
    if (g_mainMenu) g_mainMenu->ClearMenuState();
}

}  // namespace

int CMainMenu::ClearMenuState() {
    ClearState();
    return 1;
}

void CMainMenu::OnPlay() {
    ClearMainMenu();
    MainMenuPlay();
}

void CMainMenu::OnOptions() {
    ClearMainMenu();
    g_returnGameState = kGameStateMainMenu;
    g_requestedGameState = kGameStateOptions;
}

void CMainMenu::OnChange() {
    ClearMainMenu();
    g_requestedGameState = g_currentUser.Name.empty() ? kGameStateUserNameNoProfile : kGameStateUserList;
}

void CMainMenu::OnExit() {
    ClearMainMenu();
    g_quitRequest = 2;
}

void CMainMenu::OnExtras() {
    if (g_currentUser.GameCompleted) {
        if (g_extrasMenu) g_extrasMenu->OpenWindow(0);
        return;
    }
    CMainMenu* menu = g_mainMenu;
    if (menu && menu->effects_[kButtons]) menu->effects_[kButtons]->Start();
    if (g_bonusDisableMenu) g_bonusDisableMenu->OpenWindow();
    if (!menu) return;
    menu->ClearState();
    menu->Update(0.0f, nullptr);
}

void CMainMenu::UpdateGreeting() {
    const std::wstring& name = g_currentUser.Name;
    if (auto* label = dynamic_cast<qrngame::CGUILabel*>(GetChild(L"NameUser"))) label->SetText(name);
    if (qrngame::CGUIBaseObject* hello = GetChild(L"Privet")) hello->SetVisible(name.empty() ? 0 : 1);
}

void CMainMenu::OnShown() {
    ++shownCount_;
    // The chooser opened together with the win notice stays while the
    // notice is up: after loading, the menu is shown for its intro and
    // again as the intro gives way to it, and the unlock opens the pair only
    // once (the chooser's opening moves BonusUnlockCount past 1), so hiding
    // it here would leave the notice over no chooser.
    const bool unlockPairUp = g_winMenu && g_winMenu->GetVisible() && g_winMenu->IsOpened();
    if (g_playMenu && !unlockPairUp) g_playMenu->SetVisible(0);
    ClearMenuState();
    UpdateGreeting();
    musicStarted_ = 0;
    MainMenuWindowsShown();
}

int CMainMenu::Update(float dt, qrngame::CMouseCursor* cursor) {
    // 1. The buttons' glows rise while hovered and sink after.
    for (int b = 0; b < kButtons; ++b) {
        if (b == kButtons - 1 && !effects_[static_cast<size_t>(b)]) continue;
        float& h = highlight_[static_cast<size_t>(b)];
        h = hovered_[static_cast<size_t>(b)] ? std::min(h + 3.0f * dt, 1.0f) : std::max(h - dt, 0.0f);
    }
    // 2.-4. A window over the menu takes the frame.
    if (UpdateMainMenuWindows(dt, cursor)) return 0;
    // 5. The buttons, and Esc.
    return CBaseWindow::Update(dt, cursor);
}
