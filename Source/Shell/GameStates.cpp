// The rows of the game states and their actions (see GameStates.h).
#include "Shell/GameStates.h"

#include "Interface/Windows.h"
#include "QRNCore/Log.h"
#include "QRNGame/Camera.h"
#include "QRNGame/GameSoundSystem.h"
#include "Save/UserInfo.h"
#include "Save/UserList.h"
#include "Shell/AppGlobals.h"
#include "Shell/Game.h"
#include "Shell/LoadProgress.h"
#include "Shell/StoryLogic.h"
#include "Shell/VideoSettings.h"

namespace {

// --- shared pieces ----------------------------------------------------------

template <class TWindow>
void UpdateWindow(TWindow* window, float dt) {
    if (window) window->Update(dt, g_mouseCursor);
}

template <class TWindow>
void RenderWindow(TWindow* window) {
    if (window) window->Render();
}

// The main menu's backdrop: its intro and background, with the frame time.
void UpdateBackground(float dt) {
    // The result, which UpdateIntro uses to see whether the intro goes on, has no meaning for a
    // backdrop and is dropped.
    if (g_mainMenu) g_mainMenu->UpdateIntro(dt, g_mouseCursor);
}

// Backdrop of options, credits and display changes: the main menu, unless
// they were opened from the game.
void UpdateBackdrop(float dt) {
    // With a game behind, nothing under the window is updated: RenderBackdrop still draws the
    // story, but it gets no frame time, so play stands still.
    if (g_returnGameState != kGameStatePauseMenu) UpdateBackground(dt);
}

void RenderBackdrop() {
    if (g_returnGameState != kGameStatePauseMenu) {
        RenderWindow(g_mainMenu);
    } else if (g_logic) {
        g_logic->Render();
    }
}

// EnterInGame stops these two loops by the same names. A loop added here has to be stopped there
// too, as nothing else in the state actions ends it when play starts.
void PlayMenuMusic() {
    if (!g_soundSys) return;
    g_soundSys->PlayLoop(L"MusicMenu", 0.0f, 0);
    g_soundSys->PlayLoop(L"AS_Main_menu", 1.0f, 0);
}

// Changes the player in memory only. Saving is left to the caller, so LeaveNameEntry can set
// volumes and video first and write the profile once.
void CopyVideoIntoPlayer(const qrncore::SDevInitParams& params) {
    g_currentUser.Width = params.Width;
    g_currentUser.Height = params.Height;
    g_currentUser.Wide = params.Wide;
    g_currentUser.FullScreen = params.FullScreen;
}

void SavePlayer() {
    if (g_userList) g_userList->SaveCurrent(g_currentUser);
}

// A display change that stays: the new mode becomes the player's and is saved.
void KeepPendingVideo() {
    // Runs after a revert has worked. The pending parameters then describe the restored mode:
    // EnterRevertVideoMode took them from the backup, or FullChangeStep from the live mode.
    g_videoParams = g_pendingVideoParams;
    StoreVideoInCurrentPlayer(g_pendingVideoParams);
}

// The device work is not done here: the application object carries out the request while the
// passing state stays applied. FullChangeStep and RevertStep then read the outcome from
// g_displayChangeResult.
void RequestDisplayChange(EGameState passingTo, EDisplayChangeRequest request) {
    g_requestedGameState = passingTo;
    g_displayChangeRequest = request;
}

// A failed re-initialisation after a display change ends the game.
bool ReInitOrQuit(CGame& game, const wchar_t* failure) {
    // A caller must stop when this returns false, since going on would replace the quit request
    // with the state it meant to return to.
    if (game.ReInit()) return true;
    QRN_LOG_ERROR(L"%s", failure);
    g_requestedGameState = kGameStateQuit;
    return false;
}

// --- the main menu, options and credits ----------------------------------

void EnterMainMenu(CGame&, EGameState oldState) {
    // The story position is saved only when play is really being left. Coming from the intro or a
    // profile window, there is no played step to save.
    if ((oldState == kGameStateInGame || oldState == kGameStatePauseMenu) && g_logic) g_logic->SaveStep(0);
    if (g_mainMenu) g_mainMenu->OnShown();
    PlayMenuMusic();
}

void UpdateMainMenu(CGame&, float dt) {
    UpdateBackground(dt);
    UpdateWindow(g_mainMenu, dt);
}

void RenderMainMenu() { RenderWindow(g_mainMenu); }

void EnterOptions(CGame&, EGameState oldState) {
    if (g_optionsMenu) g_optionsMenu->OpenWindow(oldState == kGameStatePauseMenu ? 1 : 0);
}

void UpdateOptions(CGame&, float dt) {
    UpdateBackdrop(dt);
    UpdateWindow(g_optionsMenu, dt);
}

// Options and the display changes made from them.
void RenderOptions() {
    RenderBackdrop();
    RenderWindow(g_optionsMenu);
}

void EnterCredits(CGame&, EGameState) {
    if (g_creditsMenu) g_creditsMenu->OpenWindow();
}

void UpdateCredits(CGame&, float dt) {
    UpdateBackdrop(dt);
    UpdateWindow(g_creditsMenu, dt);
}

void RenderCredits() {
    RenderBackdrop();
    RenderWindow(g_creditsMenu);
}

// --- the profile windows over the main menu -----------------------------

// Each profile state shows one window; the functions are made per window.
template <auto& Window>
void EnterProfileWindow(CGame&, EGameState) {
    // Window is bound to the global pointer itself, not to its value at build time. The table can
    // therefore exist while the pointer is still null, and each call sees the current window.
    if (Window) Window->OpenWindow();
}

template <auto& Window>
void UpdateProfileWindow(CGame&, float dt) {
    UpdateBackground(dt);
    UpdateWindow(Window, dt);
}

template <auto& Window>
void RenderProfileWindow() {
    // The menu is drawn first so that the profile window lies on top of it.
    RenderWindow(g_mainMenu);
    RenderWindow(Window);
}

// Leaving a name entry: the new player takes the live volumes and video.
void LeaveNameEntry() {
    // The values go from the live settings into the profile, the reverse of LeaveProfileList, so a
    // new player starts with what is heard and seen at that moment.
    g_currentUser.SoundVolume = g_soundVolume;
    g_currentUser.MusikVolume = g_musikVolume;
    g_currentUser.EffectVolume = g_effectVolume;
    CopyVideoIntoPlayer(g_videoParams);
    SavePlayer();
    SetConfig();
}

// Leaving the profile list: the chosen player's volumes and video choice.
void LeaveProfileList() {
    g_soundVolume = g_currentUser.SoundVolume;
    g_musikVolume = g_currentUser.MusikVolume;
    g_effectVolume = g_currentUser.EffectVolume;
    if (g_soundSys) {
        g_soundSys->SetGroupVolume(qrngame::SOUND_GROUP_SOUND, g_soundVolume);
        g_soundSys->SetGroupVolume(qrngame::SOUND_GROUP_EFFECTS, g_effectVolume);
        g_soundSys->SetGroupVolume(qrngame::SOUND_GROUP_MUSIC, g_musikVolume);
    }
    const SUserInfo& user = g_currentUser;
    // The cases are tested in order: window against full screen, then equal sizes, then a new
    // size. With 1024x768 live in full screen and 1024x768 stored as a window, the sizes match,
    // yet the first test already asks for the full change.
    if (user.FullScreen != g_videoParams.FullScreen) {
        g_pendingVideoParams = g_videoParams;
        g_pendingVideoParams.FullScreen = user.FullScreen;
        g_pendingVideoParams.Width = user.Width;
        g_pendingVideoParams.Height = user.Height;
        // The change ends in the return state. Setting it to the main menu also makes
        // RenderBackdrop draw the menu, not a story, while the change runs.
        g_returnGameState = kGameStateMainMenu;
        g_requestedGameState = kGameStateStartFullChange;
        return;
    }
    if (user.Width == g_videoParams.Width && user.Height == g_videoParams.Height) {
        // Wide counts only in full screen; in a window a differing value starts no change. This
        // change takes the lighter way, which asks for kDisplayChangeInterfaceOnly and shows no
        // keep window.
        if (g_videoParams.FullScreen && user.Wide != g_videoParams.Wide) {
            g_pendingVideoParams = g_videoParams;
            g_pendingVideoParams.Wide = user.Wide;
            g_returnGameState = kGameStateMainMenu;
            g_requestedGameState = kGameStateStartWideChange;
        }
        return;
    }
    // Reached only when the sizes differ and FullScreen agrees. A negative index means that the
    // stored size is not among the modes, and then no change is requested.
    if (FindModeIndex(user.Width, user.Height) >= 0) {
        g_pendingVideoParams = g_videoParams;
        g_pendingVideoParams.FullScreen = user.FullScreen;
        g_pendingVideoParams.Width = user.Width;
        g_pendingVideoParams.Height = user.Height;
        g_pendingVideoParams.Wide = user.Wide;
        g_returnGameState = kGameStateMainMenu;
        g_requestedGameState = kGameStateStartFullChange;
        return;
    }
    // The stored size is not available here: keep the live mode and remember it.
    StoreVideoInCurrentPlayer(g_videoParams);
}

// --- play ----------------------------------------------------------------

void EnterInGame(CGame& game, EGameState oldState) {
    if (g_logic) {
        if (g_soundSys) {
            g_soundSys->Stop(L"MusicMenu", 2.0f);
            g_soundSys->Stop(L"AS_Main_menu", 2.0f);
        }
        // The menu gives back its device resources; its objects draw again
        // without a reload when play ends.
        if (g_mainMenu) g_mainMenu->UnLoad(2);
        // Success ends the function here. A missing story and a failed start both go on to the
        // fallback below.
        if (g_logic->StartGame()) return;
    }
    // The failed start may have led to a quit request, which the return to the main menu must not
    // overwrite.
    if (g_requestedGameState == kGameStateQuit) return;
    // Nothing to play: back to the main menu with its own entering actions,
    // so its music comes back.
    QRN_LOG_WARNING(L"The story could not start: back to the main menu.");
    g_requestedGameState = kGameStateMainMenu;
    // Handing on the state before play, not kGameStateInGame, keeps EnterMainMenu from saving a
    // step for play that never began, for example when the player came from the main menu.
    EnterMainMenu(game, oldState);
}

void UpdateInGame(CGame&, float dt) {
    // Set as soon as one of the windows was updated, even if it closed itself in that update. The
    // story then gets no update in this frame, so the press that closed the window cannot also act
    // on the scene beneath.
    bool windowUpdated = false;
    if (g_selectDifficultyMenu && g_selectDifficultyMenu->GetVisible()) {
        g_selectDifficultyMenu->Update(dt, g_mouseCursor);
        windowUpdated = true;
    }
    if (g_dataWindow && g_dataWindow->GetVisible()) {
        g_dataWindow->Update(dt, g_mouseCursor);
        windowUpdated = true;
    }
    if (g_extrasMenu && g_extrasMenu->GetVisible()) {
        g_extrasMenu->Update(dt, g_mouseCursor);
        windowUpdated = true;
        // Visibility is tested again after the update, so Resume runs in the one frame in which
        // the window closes. In the next frame the outer test fails and the story is updated as
        // usual.
        if (!g_extrasMenu->GetVisible() && g_logic) g_logic->Resume();
    }
    if (!windowUpdated && g_logic) g_logic->Update(dt, g_mouseCursor);
}

void RenderInGame() {
    // The story is drawn first and the windows over it; the extras window comes last and covers
    // the others.
    if (g_logic) g_logic->Render();
    RenderWindow(g_selectDifficultyMenu);
    if (g_dataWindow && g_dataWindow->GetVisible()) g_dataWindow->Render();
    RenderWindow(g_extrasMenu);
}

void EnterPauseMenu(CGame&, EGameState) {
    if (g_escMenu) g_escMenu->OpenWindow();
}

void UpdatePauseMenu(CGame&, float dt) {
    UpdateWindow(g_escMenu, dt);
    // Unlike the windows in UpdateInGame, the pause menu does not hold back the story's update;
    // the menu merely gets its turn first.
    if (g_logic) g_logic->Update(dt, g_mouseCursor);
}

void RenderPauseMenu() {
    if (g_logic) g_logic->Render();
    RenderWindow(g_escMenu);
}

void EnterLeavePlay(CGame&, EGameState) {
    // This state only passes through: its row has no update or render. The request is written
    // before Pause, so a state the story requests during that call would stand. EnterContinuePlay
    // keeps the same order with Resume.
    g_requestedGameState = kGameStateInGame;
    if (g_logic) g_logic->Pause();
}

void EnterContinuePlay(CGame&, EGameState) {
    g_requestedGameState = kGameStateInGame;
    if (g_logic) g_logic->Resume();
}

void EnterExtrasOverGame(CGame&, EGameState) {
    g_requestedGameState = kGameStateInGame;
    // Back in play, UpdateInGame updates this window instead of the story while it is visible, and
    // resumes the story when it closes.
    if (g_extrasMenu) g_extrasMenu->OpenWindow(1);
}

// --- loading and the intro ----------------------------------------------

void UpdateLoading(CGame&, float dt) {
    if (!g_loadProgress) return;
    g_loadProgress->SetFrameTime(dt);
    // A close that arrived during the last loading step, after which the
    // loading screen cannot finish: the same quit as a close in the game.
    if (g_loadProgress->IsAbort() && g_quitRequest == 0) {
        g_quitRequest = 1;
        return;
    }
    g_loadProgress->PollLogo();
}

void RenderLoading() {
    if (!g_loadProgress) return;
    g_loadProgress->Step(1);
    // The loading screen is not deleted here, since it is still in use during this frame.
    // UpdateIntro deletes it once the intro is the applied state.
    if (g_loadProgress->GetState() != 0) g_requestedGameState = kGameStateIntro;
}

void EnterIntro(CGame&, EGameState) {
    if (!g_mainMenu) return;
    g_mainMenu->OnShown();
    g_mainMenu->ResetIntro();
    // Runs after the reset with zero time and no cursor, so entering the state uses up none of the
    // intro and takes no press.
    g_mainMenu->UpdateIntro(0.0f, nullptr);
}

void UpdateIntro(CGame& game, float dt) {
    // Runs on every intro frame, but only the first finds an object, as deleting null does
    // nothing. The pointer must be cleared, because the load steps test it and take null as
    // success.
    delete g_loadProgress;
    g_loadProgress = nullptr;
    // What the player saw before this frame's input: the buttons in place
    // look ready, so a press on them is the menu's, not the intro's.
    const bool buttonsShown = g_mainMenu && g_mainMenu->IsPanelInPlace();
    // The intro goes on while UpdateIntro returns nonzero, unless the buttons were shown and
    // EndIntroOnPress accepts a press. With the buttons not yet shown, EndIntroOnPress is not even
    // asked. Without a main menu the state is left at once.
    if (g_mainMenu && g_mainMenu->UpdateIntro(dt, g_mouseCursor) != 0 &&
        !(buttonsShown && g_mainMenu->EndIntroOnPress()))
        return;
    g_requestedGameState = kGameStateSettleAfterIntro;
    if (!buttonsShown) return;
    // The menu is entered now and takes this frame's input: a press that
    // waited for the next frame would be cleared by the menu's entry.
    game.ApplyStateChange();
    // The pointer needs no test, because buttonsShown is true only with a main menu. The time is
    // zero since UpdateIntro already used this frame's dt; only the input is still to be handled.
    g_mainMenu->Update(0.0f, g_mouseCursor);
}

// Passes on to the main menu at once, entering it from this state.
void EnterSettleAfterIntro(CGame& game, EGameState) {
    CopyVideoIntoPlayer(g_videoParams);
    // Written by hand before the nested ApplyStateChange, so that EnterMainMenu receives this
    // state as the old one and saves no story step. When the outer call returns to UpdateIntro,
    // the menu has already been entered.
    g_gameState = kGameStateSettleAfterIntro;
    g_requestedGameState = kGameStateMainMenu;
    game.ApplyStateChange();
}

// --- display changes -----------------------------------------------------

void EnterStartWideChange(CGame&, EGameState) {
    RequestDisplayChange(kGameStateDisplayChangeWide, kDisplayChangeInterfaceOnly);
}

void EnterStartFullChange(CGame&, EGameState) { RequestDisplayChange(kGameStateDisplayChangeFull, kDisplayChangeApply); }

void EnterRevertVideoMode(CGame&, EGameState) {
    // The backup is the mode that FullChangeStep replaced. After a change from 1024x768 to
    // 1920x1080 it holds 1024x768, which becomes pending here and is made live and saved by
    // RevertStep.
    g_pendingVideoParams = g_backupVideoParams;
    RequestDisplayChange(kGameStateRevertRunning, kDisplayChangeRevert);
}

void EnterKeepVideoMode(CGame&, EGameState) {
    if (g_saveOptionsMenu) g_saveOptionsMenu->OpenWindow();
}

void UpdateKeepVideoMode(CGame&, float dt) {
    UpdateBackground(dt);
    UpdateWindow(g_saveOptionsMenu, dt);
}

void RenderKeepVideoMode() {
    RenderBackdrop();
    RenderWindow(g_saveOptionsMenu);
}

void WideChangeStep(CGame&) {
    InitCamera();
    g_requestedGameState = g_returnGameState;
    // The backup is taken before the live parameters are overwritten. There is no keep window on
    // this path, so the new mode is saved to the profile right away.
    g_backupVideoParams = g_videoParams;
    g_videoParams = g_pendingVideoParams;
    StoreVideoInCurrentPlayer(g_pendingVideoParams);
    SetConfig();
}

void FullChangeStep(CGame& game) {
    switch (g_displayChangeResult) {
    case kDisplayChangeFailed:
        // The live parameters are replaced only after a success, so they still name the last
        // working mode. The state does not change: this step handles the revert's outcome too,
        // through the kDisplayChangeReverted case.
        g_pendingVideoParams = g_videoParams;
        g_displayChangeRequest = kDisplayChangeRevert;
        break;
    case kDisplayChangeReverted:
        if (!ReInitOrQuit(game, L"1. ReInit Game!!!")) break;
        InitCamera();
        g_requestedGameState = g_returnGameState;
        // Pending was set back to the live mode when the change failed, so the profile now stores
        // the mode that works and not the one that was refused.
        KeepPendingVideo();
        SetConfig();
        break;
    default:
        if (!ReInitOrQuit(game, L"2. ReInit Game!!!")) break;
        // The order matters: going from 1024x768 to 1920x1080, the backup must take 1024x768
        // before the live parameters become 1920x1080. The profile is not written yet, as the
        // player has still to answer the keep window.
        g_backupVideoParams = g_videoParams;
        g_videoParams = g_pendingVideoParams;
        InitCamera();
        g_requestedGameState = kGameStateKeepVideoMode;
        break;
    }
}

void RevertStep(CGame& game) {
    // Any other result means that the old mode did not come back either. There is no further mode
    // to fall back on, so the game ends.
    if (g_displayChangeResult != kDisplayChangeReverted) {
        g_requestedGameState = kGameStateQuit;
        return;
    }
    if (!ReInitOrQuit(game, L"3. ReInit Game!!!")) return;
    InitCamera();
    KeepPendingVideo();
    g_requestedGameState = g_returnGameState;
}

// --- the table -----------------------------------------------------------

using enum EGameBehind;
using enum EExitDialogBackdrop;

// FindGameState searches by the state field, so the order of the rows has no meaning, but a second
// row for a state would never be found. Fields a row leaves out keep the defaults of
// SGameStateInfo. A new state shown over a running game needs its gameBehind set, because
// SaveProgressOnQuit relies on it to save the story position.
const SGameStateInfo kStates[] = {
    {.state = kGameStateMainMenu, .enter = EnterMainMenu, .update = UpdateMainMenu, .render = RenderMainMenu,
     .exitDialogBackdrop = MainMenu},
    {.state = kGameStateOptions, .enter = EnterOptions, .update = UpdateOptions, .render = RenderOptions,
     .gameBehind = FromPauseMenu, .exitDialogBackdrop = ReturnState},
    {.state = kGameStateCredits, .enter = EnterCredits, .update = UpdateCredits, .render = RenderCredits,
     .gameBehind = FromPauseMenu, .exitDialogBackdrop = ReturnState},
    {.state = kGameStateUserList, .enter = EnterProfileWindow<g_userMenu>, .leave = LeaveProfileList,
     .update = UpdateProfileWindow<g_userMenu>, .render = RenderProfileWindow<g_userMenu>,
     .exitDialogBackdrop = MainMenu},
    {.state = kGameStateUserNameFromList, .enter = EnterProfileWindow<g_userNameMenu>, .leave = LeaveNameEntry,
     .update = UpdateProfileWindow<g_userNameMenu>, .render = RenderProfileWindow<g_userNameMenu>,
     .exitDialogBackdrop = MainMenu},
    {.state = kGameStateUserNameFromPlay, .enter = EnterProfileWindow<g_userNameMenu>, .leave = LeaveNameEntry,
     .update = UpdateProfileWindow<g_userNameMenu>, .render = RenderProfileWindow<g_userNameMenu>,
     .exitDialogBackdrop = MainMenu},
    {.state = kGameStateInGame, .enter = EnterInGame, .update = UpdateInGame, .render = RenderInGame,
     .gameBehind = Always, .exitDialogBackdrop = Game},
    {.state = kGameStateQuit},
    {.state = kGameStatePauseMenu, .enter = EnterPauseMenu, .update = UpdatePauseMenu, .render = RenderPauseMenu,
     .gameBehind = Always, .exitDialogBackdrop = Game},
    {.state = kGameStateDisplayChangeFull, .displayChangeStep = FullChangeStep, .render = RenderOptions,
     .gameBehind = FromPauseMenu},
    {.state = kGameStateDisplayChangeWide, .displayChangeStep = WideChangeStep, .render = RenderOptions,
     .gameBehind = FromPauseMenu},
    {.state = kGameStateUserDelete, .enter = EnterProfileWindow<g_userDeleteMenu>,
     .update = UpdateProfileWindow<g_userDeleteMenu>, .render = RenderProfileWindow<g_userDeleteMenu>,
     .exitDialogBackdrop = MainMenu},
    {.state = kGameStateUserExists, .enter = EnterProfileWindow<g_userExistMenu>,
     .update = UpdateProfileWindow<g_userExistMenu>, .render = RenderProfileWindow<g_userExistMenu>,
     .exitDialogBackdrop = MainMenu},
    {.state = kGameStateIntro, .enter = EnterIntro, .update = UpdateIntro, .render = RenderMainMenu},
    {.state = kGameStateStartWideChange, .enter = EnterStartWideChange},
    {.state = kGameStateStartFullChange, .enter = EnterStartFullChange},
    {.state = kGameStateKeepVideoMode, .enter = EnterKeepVideoMode, .update = UpdateKeepVideoMode,
     .render = RenderKeepVideoMode, .gameBehind = FromPauseMenu},
    {.state = kGameStateRevertVideoMode, .enter = EnterRevertVideoMode},
    {.state = kGameStateRevertRunning, .displayChangeStep = RevertStep, .render = RenderOptions,
     .gameBehind = FromPauseMenu},
    {.state = kGameStateUserNameNoProfile, .enter = EnterProfileWindow<g_userNameMenu>, .leave = LeaveNameEntry,
     .update = UpdateProfileWindow<g_userNameMenu>, .render = RenderProfileWindow<g_userNameMenu>,
     .exitDialogBackdrop = MainMenu},
    {.state = kGameStateTooManyProfiles, .enter = EnterProfileWindow<g_userNameMenuMnogo>,
     .update = UpdateProfileWindow<g_userNameMenuMnogo>, .render = RenderProfileWindow<g_userNameMenuMnogo>},
    {.state = kGameStateLeavePlay, .enter = EnterLeavePlay},
    {.state = kGameStateContinuePlay, .enter = EnterContinuePlay},
    {.state = kGameStateSettleAfterIntro, .enter = EnterSettleAfterIntro},
    {.state = kGameStateLoading, .update = UpdateLoading, .render = RenderLoading},
    {.state = kGameStateExtrasOverGame, .enter = EnterExtrasOverGame},
};

}  // namespace

// Touches only the profile. The live parameters stay as they are, so callers that change the mode
// set g_videoParams themselves.
void StoreVideoInCurrentPlayer(const qrncore::SDevInitParams& params) {
    CopyVideoIntoPlayer(params);
    SavePlayer();
}

// The result points into the constant table and stays valid for the whole run. It is null for a
// state without a row, which callers must check.
const SGameStateInfo* FindGameState(EGameState state) {
    for (const SGameStateInfo& info : kStates)
        if (info.state == state) return &info;
    return nullptr;
}

// For example, options with the main menu as return state give false, and with kGameStatePauseMenu
// true. In play the answer is true whatever the return state. A state without a row counts as
// having no game behind it.
bool IsGameBehindState(EGameState state, EGameState returnState) {
    const SGameStateInfo* info = FindGameState(state);
    if (!info) return false;
    switch (info->gameBehind) {
    case EGameBehind::Always: return true;
    case EGameBehind::FromPauseMenu: return returnState == kGameStatePauseMenu;
    case EGameBehind::Never: return false;
    }
    // Reached only if gameBehind holds a value outside the three cases.
    return false;
}
