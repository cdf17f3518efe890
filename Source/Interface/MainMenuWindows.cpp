// The windows over the main menu (see MainMenuWindows.h).
#include "Interface/MainMenuWindows.h"

#include "Interface/Windows.h"
#include "QRNCore/InputSystem.h"
#include "QRNGame/GameCore.h"
#include "QRNGame/GameSoundSystem.h"
#include "Save/UserInfo.h"
#include "Save/UserList.h"
#include "Shell/AppGlobals.h"
#include "Shell/Game.h"

namespace {

bool g_noSoundCheckPending = true;
// The no-sound notice opens by itself, not at the player's click. It opens
// at alpha 0 and fades in with the menu's frames; until a frame has drawn
// it so that it can be seen the player cannot know it is there, and the
// input goes to what is drawn (the buttons). A press made before that ends
// where it began: a button's click fires on the release.
bool g_noSoundWaits = false;
bool g_noSoundDrawn = false;
// Below this opacity nothing of the notice can be told from the menu.
constexpr float kNoticeSeenAlpha = 0.1f;

template <class TWindow>
bool Shown(const TWindow* window) {
    return window && window->GetVisible();
}

// Whether this frame still goes to the menu under the no-sound notice.
bool NoSoundNoticeWaits() {
    if (!g_noSoundWaits || !Shown(g_noSoundMenu)) return false;
    if (!g_noSoundDrawn) return true;
    const qrncore::CInputSystem* input = g_gameCore ? g_gameCore->GetInput() : nullptr;
    const bool pressGoesOn = input && !input->IsButton(qrncore::MOUSE_LEFT, qrncore::INPUT_PRESSED) &&
                             (input->IsButton(qrncore::MOUSE_LEFT, qrncore::INPUT_HELD) ||
                              input->IsButton(qrncore::MOUSE_LEFT, qrncore::INPUT_RELEASED));
    if (!pressGoesOn) g_noSoundWaits = false;
    return g_noSoundWaits;
}

// The first visible window of the order takes the frame.
template <class TWindow>
bool Take(TWindow* window, float dt, qrngame::CMouseCursor* cursor) {
    if (!Shown(window)) return false;
    window->Update(dt, cursor);
    return true;
}

}  // namespace

void ResetMainMenuWindows() {
    g_noSoundCheckPending = true;
    g_noSoundWaits = false;
    g_noSoundDrawn = false;
}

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
    const bool noSound = g_noSoundCheckPending && g_noSoundMenu && g_gameCore && g_gameCore->GetSound() &&
                         g_gameCore->GetSound()->IsNoSound();
    // Left unseen when the player went on from the menu: it fades in anew
    // when the menu is next shown.
    if (noSound || (g_noSoundWaits && Shown(g_noSoundMenu))) {
        g_noSoundMenu->Open();
        g_noSoundWaits = true;
        g_noSoundDrawn = false;
    }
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
    // The no-sound notice not seen yet goes on opening, and the frame goes
    // on to the menu.
    if (NoSoundNoticeWaits()) {
        g_noSoundMenu->Animate(dt);
        return false;
    }
    return Take(g_noSoundMenu, dt, cursor);
}

void RenderMainMenuWindows(float menuTime) {
    if (Shown(g_extrasMenu)) g_extrasMenu->Render();
    if (Shown(g_playMenu)) g_playMenu->Render();
    if (Shown(g_winMenu) && menuTime > kWinNoticeDelay) g_winMenu->Render();
    if (Shown(g_userDestroyMenu)) g_userDestroyMenu->Render();
    if (Shown(g_bonusDisableMenu)) g_bonusDisableMenu->Render();
    if (Shown(g_noSoundMenu)) {
        g_noSoundMenu->Render();
        if (g_noSoundMenu->GetAlphaInTree() >= kNoticeSeenAlpha) g_noSoundDrawn = true;
    }
}
