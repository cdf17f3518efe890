// The windows over the main menu (see MainMenuWindows.h).
#include "Interface/MainMenuWindows.h"

#include "AppGlobals.h"
#include "Game.h"
#include "Interface/Windows.h"
#include "QRNGame/GameCore.h"
#include "QRNGame/GameSoundSystem.h"
#include "Save/UserInfo.h"

namespace {

bool g_noSoundCheckPending = true;

template <class TWindow>
bool Shown(const TWindow* window) {
    return window && window->GetVisible();
}

}  // namespace

void ResetMainMenuWindows() { g_noSoundCheckPending = true; }

void MainMenuPlay() {
    if (g_currentUser.Name.empty()) {
        g_requestedGameState = kGameStateUserNameFromPlay;
        return;
    }
    if (g_playMenu) g_playMenu->OpenWindow();
}

void MainMenuExtras() {
    if (g_currentUser.GameCompleted) {
        if (g_extrasMenu) g_extrasMenu->OpenWindow(0);
        return;
    }
    if (g_bonusDisableMenu) g_bonusDisableMenu->OpenWindow();
}

void MainMenuWindowsShown() {
    if (g_playMenu) g_playMenu->SetVisible(0);
    if (g_currentUser.BonusUnlockCount == 1) {
        if (g_playMenu) g_playMenu->OpenWindow();
        if (g_winMenu) g_winMenu->OpenWindow();
    }
    if (g_noSoundCheckPending && g_noSoundMenu && mGameCore && mGameCore->GetSound() &&
        mGameCore->GetSound()->IsNoSound())
        g_noSoundMenu->Open();
    g_noSoundCheckPending = false;
}

bool UpdateMainMenuWindows(float dt, qrngame::CMouseCursor* cursor) {
    // The first visible one takes the frame, in this order.
    if (Shown(g_extrasMenu)) return g_extrasMenu->Update(dt, cursor), true;
    if (Shown(g_winMenu)) return g_winMenu->Update(dt, cursor), true;
    if (Shown(g_playMenu)) return g_playMenu->Update(dt, cursor), true;
    if (Shown(g_bonusDisableMenu)) return g_bonusDisableMenu->Update(dt, cursor), true;
    if (Shown(g_noSoundMenu)) return g_noSoundMenu->Update(dt, cursor), true;
    return false;
}

void RenderMainMenuWindows(float menuTime) {
    if (Shown(g_extrasMenu)) g_extrasMenu->Render();
    if (Shown(g_playMenu)) g_playMenu->Render();
    if (Shown(g_winMenu) && menuTime > kWinNoticeDelay) g_winMenu->Render();
    if (Shown(g_bonusDisableMenu)) g_bonusDisableMenu->Render();
    if (Shown(g_noSoundMenu)) g_noSoundMenu->Render();
}
