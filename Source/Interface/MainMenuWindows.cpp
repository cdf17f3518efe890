// The windows over the main menu (see MainMenuWindows.h).
#include "Interface/MainMenuWindows.h"

#include "AppGlobals.h"
#include "Game.h"
#include "Interface/Windows.h"
#include "QRNGame/GameCore.h"
#include "QRNGame/GameSoundSystem.h"
#include "Save/UserInfo.h"
#include "Save/UserList.h"

namespace {

bool g_noSoundCheckPending = true;

template <class TWindow>
bool Shown(const TWindow* window) {
    return window && window->GetVisible();
}

// The first visible window of the order takes the frame.
template <class TWindow>
bool Take(TWindow* window, float dt, qrngame::CMouseCursor* cursor) {
    if (!Shown(window)) return false;
    window->Update(dt, cursor);
    return true;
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

void MainMenuWindowsShown() {
    if (g_currentUser.BonusUnlockCount == 1) {
        if (g_playMenu) g_playMenu->OpenWindow();
        if (g_winMenu) g_winMenu->OpenWindow();
    }
    if (g_noSoundCheckPending && g_noSoundMenu && g_gameCore && g_gameCore->GetSound() &&
        g_gameCore->GetSound()->IsNoSound())
        g_noSoundMenu->Open();
    g_noSoundCheckPending = false;
}

bool UpdateMainMenuWindows(float dt, qrngame::CMouseCursor* cursor) {
    if (Shown(g_extrasMenu)) {
        // The extras button is not left hovered under the extras.
        if (g_mainMenu)
            if (qrngame::CGUIBaseObject* extras = g_mainMenu->GetChild(L"B_extras")) extras->SetActiv(0);
        g_extrasMenu->Update(dt, cursor);
        return true;
    }
    if (Take(g_winMenu, dt, cursor) || Take(g_playMenu, dt, cursor) || Take(g_bonusDisableMenu, dt, cursor))
        return true;
    if (Shown(g_userDestroyMenu)) {
        g_userDestroyMenu->Update(dt, cursor);
        // Closed by the player this frame: the next one may follow. The
        // file itself was set aside at load and is left alone.
        if (!g_userDestroyMenu->GetVisible() && g_userList) g_userList->DismissFirstUnreadable();
        return true;
    }
    // The next profile file that could not be played, if any, is told of
    // (the frame goes on).
    if (g_userDestroyMenu && g_userList && g_userList->HasUnreadable())
        g_userDestroyMenu->Open(g_userList->GetFirstUnreadableNotice());
    return Take(g_noSoundMenu, dt, cursor);
}

void RenderMainMenuWindows(float menuTime) {
    if (Shown(g_extrasMenu)) g_extrasMenu->Render();
    if (Shown(g_playMenu)) g_playMenu->Render();
    if (Shown(g_winMenu) && menuTime > kWinNoticeDelay) g_winMenu->Render();
    if (Shown(g_userDestroyMenu)) g_userDestroyMenu->Render();
    if (Shown(g_bonusDisableMenu)) g_bonusDisableMenu->Render();
    if (Shown(g_noSoundMenu)) g_noSoundMenu->Render();
}
