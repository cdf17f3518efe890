// The game flow's state machine: applies the requested state once per
// rendered frame with its leaving and entering actions, dispatches each
// frame's update and render by the applied state, runs the steps of a
// display change, and handles the quit request and the exit dialog.
#include "Game.h"

#include "AppConfig.h"
#include "AppGlobals.h"
#include "GameQuitSave.h"
#include "Interface/Windows.h"
#include "LoadProgress.h"
#include "QRNCore/InputSystem.h"
#include "QRNCore/KeyCodes.h"
#include "QRNCore/Log.h"
#include "QRNCore/RenderSystem.h"
#include "QRNGame/Camera.h"
#include "QRNGame/GameSoundSystem.h"
#include "QRNGame/MouseCursor.h"
#include "QRNGame/StaticObject3D.h"
#include "Save/UserInfo.h"
#include "Save/UserList.h"
#include "StoryLogicLink.h"
#include "VideoSettings.h"

#include <algorithm>

namespace {

// The states in which Update keeps the main menu's backdrop moving under the exit dialog. Options
// and credits can be opened from two places, so g_returnGameState decides for them.
bool IsMenuOverMainMenu(int state) {
    switch (state) {
        case kGameStateMainMenu:
        case kGameStateUserList:
        case kGameStateUserNameFromList:
        case kGameStateUserNameFromPlay:
        case kGameStateUserDelete:
        case kGameStateUserExists:
        case kGameStateUserNameNoProfile:
            return true;
        case kGameStateOptions:
        case kGameStateCredits:
            return g_returnGameState == kGameStateMainMenu;
        default:
            return false;
    }
}

// The states with the story beneath them. While the exit dialog is up, Update gives these
// UpdatePausedEpisode instead of the story's normal update.
bool IsGameUnderMenu(int state) {
    if (state == kGameStateInGame || state == kGameStatePauseMenu) return true;
    return (state == kGameStateOptions || state == kGameStateCredits) && g_returnGameState == kGameStatePauseMenu;
}

// The main menu's backdrop: its intro and background, with the frame time.
void UpdateBackground(float dt) {
    if (g_mainMenu) g_mainMenu->UpdateIntro(dt, mMouseCursor);
}

// Backdrop of options, credits and display changes: the main menu, unless
// they were opened from the game.
void UpdateBackdrop(float dt) {
    if (g_returnGameState != kGameStatePauseMenu) UpdateBackground(dt);
}

// Tests the same condition as UpdateBackdrop. When the return state is the pause menu the story is
// drawn here, but UpdateBackdrop does not advance it.
void RenderBackdrop() {
    if (g_returnGameState != kGameStatePauseMenu) {
        if (g_mainMenu) g_mainMenu->Render();
    } else if (g_logic) {
        g_logic->Render();
    }
}

template <class TWindow>
void UpdateWindow(TWindow* window, float dt) {
    if (window) window->Update(dt, mMouseCursor);
}

template <class TWindow>
void RenderWindow(TWindow* window) {
    if (window) window->Render();
}

// EnterInGame stops these two loops by the same names, so a renamed sound has to change in both
// places.
void PlayMenuMusic() {
    if (!mSoundSys) return;
    mSoundSys->PlayLoop(L"MusicMenu", 0.0f, 0);
    mSoundSys->PlayLoop(L"AS_Main_menu", 1.0f, 0);
}

// Changes only the player in memory; a caller that wants the mode to last calls SavePlayer
// afterwards.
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
    // The pending mode is not always a new one: after a failed or reverted change it holds the
    // earlier mode, and that is what gets saved.
    g_videoParams = g_pendingVideoParams;
    CopyVideoIntoPlayer(g_pendingVideoParams);
    SavePlayer();
}

// The states that show one of the profile windows over the main menu.
bool IsProfileWindowState(int state) {
    // Each state listed here needs a case in ProfileWindow too, or it would show the main menu
    // with no window over it.
    switch (state) {
        case kGameStateUserList:
        case kGameStateUserNameFromList:
        case kGameStateUserNameFromPlay:
        case kGameStateUserDelete:
        case kGameStateUserExists:
        case kGameStateUserNameNoProfile:
        case kGameStateTooManyProfiles: return true;
        default: return false;
    }
}

// The window a profile state shows.
CBaseWindow* ProfileWindow(int state) {
    switch (state) {
        case kGameStateUserList: return g_userMenu;
        case kGameStateUserNameFromList:
        case kGameStateUserNameFromPlay:
        case kGameStateUserNameNoProfile: return g_userNameMenu;
        case kGameStateUserDelete: return g_userDeleteMenu;
        case kGameStateUserExists: return g_userExistMenu;
        case kGameStateTooManyProfiles: return g_userNameMenuMnogo;
        default: return nullptr;
    }
}

// Leaving a name entry: the new player takes the live volumes and video.
void LeaveNameEntry() {
    // Settings flow from the live game to the player here, the opposite way to LeaveProfileList.
    g_currentUser.SoundVolume = g_soundVolume;
    g_currentUser.MusikVolume = g_musikVolume;
    g_currentUser.EffectVolume = g_effectVolume;
    CopyVideoIntoPlayer(g_videoParams);
    SavePlayer();
    SetConfig();
}

// Leaving the profile list: the chosen player's volumes and video choice.
void LeaveProfileList() {
    // Runs from ApplyStateChange before the entering actions are chosen. A state requested here
    // therefore replaces the one about to be entered and is handled in the same call.
    g_soundVolume = g_currentUser.SoundVolume;
    g_musikVolume = g_currentUser.MusikVolume;
    g_effectVolume = g_currentUser.EffectVolume;
    if (mSoundSys) {
        mSoundSys->SetGroupVolume(qrngame::SOUND_GROUP_SOUND, g_soundVolume);
        mSoundSys->SetGroupVolume(qrngame::SOUND_GROUP_EFFECTS, g_effectVolume);
        mSoundSys->SetGroupVolume(qrngame::SOUND_GROUP_MUSIC, g_musikVolume);
    }
    const SUserInfo& user = g_currentUser;
    // A difference in full screen is settled first and always needs the full change. The pending
    // mode starts as a copy of the live one, so fields not set here keep their live values.
    if (user.FullScreen != g_videoParams.FullScreen) {
        g_pendingVideoParams = g_videoParams;
        g_pendingVideoParams.FullScreen = user.FullScreen;
        g_pendingVideoParams.Width = user.Width;
        g_pendingVideoParams.Height = user.Height;
        g_returnGameState = kGameStateMainMenu;
        g_requestedGameState = kGameStateStartFullChange;
        return;
    }
    // With the size and the full-screen choice equal, only Wide can still differ, and that matters
    // only in full screen. In a window nothing is changed.
    if (user.Width == g_videoParams.Width && user.Height == g_videoParams.Height) {
        if (g_videoParams.FullScreen && user.Wide != g_videoParams.Wide) {
            g_pendingVideoParams = g_videoParams;
            g_pendingVideoParams.Wide = user.Wide;
            g_returnGameState = kGameStateMainMenu;
            g_requestedGameState = kGameStateStartWideChange;
        }
        return;
    }
    // The size differs and the full-screen choice does not. With 1024x768 live and 1280x720
    // stored, the change starts only if FindModeIndex knows 1280x720; otherwise the player is
    // given 1024x768 below.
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
    CopyVideoIntoPlayer(g_videoParams);
    SavePlayer();
}

// Saves a step only when play or the pause menu is being left; coming from the other states there
// is no save. EnterInGame also calls this when the story fails to start, passing on the state it
// came from.
void EnterMainMenu(int oldState) {
    if ((oldState == kGameStateInGame || oldState == kGameStatePauseMenu) && g_logic) g_logic->SaveStep(0);
    if (g_mainMenu) g_mainMenu->OnShown();
    PlayMenuMusic();
}

}  // namespace

CGame::CGame() { ResetQuitSave(); }
CGame::~CGame() = default;

// Returns 1 until the quit state has been applied. Applying happens at the end of Render, so a
// quit requested here still gets that frame drawn, and a later call returns 0.
int CGame::Update(float dt) {
    // The cursor goes back to its default before anything else is updated, so whoever wants
    // another shape has to set it again every frame.
    if (mMouseCursor) {
        mMouseCursor->SetWindowsCursor(g_currentUser.UseWindowsCursor);
        mMouseCursor->SetCursor(L"cur_def", 0);
        mMouseCursor->SetVisible(1);
        mMouseCursor->UpdatePosition();
    }
    // Scales the time of everything below, the exit dialog and the cursor included. At a scale of
    // 0 the updates still run, with a step of 0.
    dt *= g_timeScale;

    // Request 2 asks through the exit dialog; other nonzero values, such as the 1 from OnClose,
    // quit without asking. The request is cleared in every case, so one that arrives while the
    // dialog is up is dropped, not kept for later.
    if (g_quitRequest != 0) {
        if (g_exitDialogShown) {
            // One dialog at a time.
        } else if (g_quitRequest == 2 && g_exitMenu) {
            g_exitDialogShown = 1;
            g_exitMenu->OpenWindow();
            g_stateUnderExitDialog = g_gameState;
        } else {
            if (g_quitRequest == 2) QRN_LOG_WARNING(L"No exit dialog: quitting without asking.");
            g_requestedGameState = kGameStateQuit;
            SaveProgressOnQuit();
        }
        g_quitRequest = 0;
    }

    // While the dialog is up, neither UpdateState nor DisplayChangeSteps runs, and Render holds
    // back state changes. Only the dialog, the backdrop or paused episode, and the cursor move.
    if (g_exitDialogShown) {
        UpdateWindow(g_exitMenu, dt);
        if (IsMenuOverMainMenu(g_gameState)) UpdateBackground(dt);
        if (IsGameUnderMenu(g_gameState) && g_logic) g_logic->UpdatePausedEpisode(dt);
        // The flag is tested again because it may have been cleared during the updates above. The
        // story is then resumed in the same frame if play was beneath the dialog, and progress is
        // saved if the answer was to quit.
        if (!g_exitDialogShown) {
            if (g_stateUnderExitDialog == kGameStateInGame && g_logic) g_logic->Resume();
            if (g_requestedGameState == kGameStateQuit) SaveProgressOnQuit();
        }
        if (mMouseCursor) mMouseCursor->Update(dt);
        return g_gameState != kGameStateQuit ? 1 : 0;
    }

    DebugTimeScale();
    if (g_gameState == kGameStateQuit) return 0;
    UpdateState(dt);
    // A quit asked for in this frame is not overridden by the next step of
    // a display change.
    if (g_requestedGameState != kGameStateQuit) DisplayChangeSteps();
    if (mMouseCursor) mMouseCursor->Update(dt);
    return g_gameState != kGameStateQuit ? 1 : 0;
}

// Dispatches by the applied state, not the requested one. The display change states fall through
// to the default, since their work is done in DisplayChangeSteps.
void CGame::UpdateState(float dt) {
    if (IsProfileWindowState(g_gameState)) {
        UpdateBackground(dt);
        UpdateWindow(ProfileWindow(g_gameState), dt);
        return;
    }
    switch (g_gameState) {
        case kGameStateMainMenu:
            UpdateBackground(dt);
            UpdateWindow(g_mainMenu, dt);
            break;
        case kGameStateOptions:
            UpdateBackdrop(dt);
            UpdateWindow(g_optionsMenu, dt);
            break;
        case kGameStateCredits:
            UpdateBackdrop(dt);
            UpdateWindow(g_creditsMenu, dt);
            break;
        case kGameStateInGame: UpdateInGame(dt); break;
        case kGameStatePauseMenu:
            UpdateWindow(g_escMenu, dt);
            // The story is still updated under the pause menu, after the menu itself.
            if (g_logic) g_logic->Update(dt, mMouseCursor);
            break;
        case kGameStateIntro:
            // Of the states handled here only loading uses the progress object, and that state is
            // over. On later frames of the intro the pointer is null, and deleting null does
            // nothing.
            delete mLoadProgress;
            mLoadProgress = nullptr;
            // A result of 0 means the intro has ended. Without a main menu there is no intro to
            // wait for, so the flow moves on at once.
            if (!g_mainMenu || g_mainMenu->UpdateIntro(dt, mMouseCursor) == 0)
                g_requestedGameState = kGameStateSettleAfterIntro;
            break;
        case kGameStateKeepVideoMode:
            UpdateBackground(dt);
            UpdateWindow(g_saveOptionsMenu, dt);
            break;
        case kGameStateLoading:
            if (mLoadProgress) mLoadProgress->PollLogo();
            break;
        default: break;
    }
}

// A visible window takes the frame and the story stands still. Visibility is read before the
// window's update, so a window that closes during it still holds the story back for that frame,
// and the input that closed it does not reach the scene as well.
void CGame::UpdateInGame(float dt) {
    bool windowUpdated = false;
    if (g_selectDifficultyMenu && g_selectDifficultyMenu->GetVisible()) {
        g_selectDifficultyMenu->Update(dt, mMouseCursor);
        windowUpdated = true;
    }
    if (g_dataWindow && g_dataWindow->GetVisible()) {
        g_dataWindow->Update(dt, mMouseCursor);
        windowUpdated = true;
    }
    if (g_extrasMenu && g_extrasMenu->GetVisible()) {
        g_extrasMenu->Update(dt, mMouseCursor);
        windowUpdated = true;
        // Matches the extras window opened over play by kGameStateExtrasOverGame: when it hides
        // during its own update, the story is resumed.
        if (!g_extrasMenu->GetVisible() && g_logic) g_logic->Resume();
    }
    if (!windowUpdated && g_logic) g_logic->Update(dt, mMouseCursor);
}

// Runs one step per frame for the applied state. Here g_displayChangeRequest is only written and
// g_displayChangeResult only read. Request 3 goes with a pending mode that holds the mode to go
// back to.
void CGame::DisplayChangeSteps() {
    switch (g_gameState) {
        case kGameStateDisplayChangeWide:
            InitCamera();
            // A wide change stays without asking: no ReInit and no question to the player, and the
            // new mode is saved to both the player and the config at once.
            g_requestedGameState = g_returnGameState;
            g_backupVideoParams = g_videoParams;
            g_videoParams = g_pendingVideoParams;
            CopyVideoIntoPlayer(g_pendingVideoParams);
            SavePlayer();
            SetConfig();
            break;
        case kGameStateDisplayChangeFull:
            // Result 1 means going back. With 1024x768 live and 1920x1080 pending, the pending
            // mode becomes 1024x768 and request 3 is made. The state does not change, so this case
            // runs again next frame; result 2 then restores and saves 1024x768.
            if (g_displayChangeResult == 1) {
                g_pendingVideoParams = g_videoParams;
                g_displayChangeRequest = 3;
            } else if (g_displayChangeResult == 2) {
                if (!ReInit()) {
                    QRN_LOG_ERROR(L"1. ReInit Game!!!");
                    g_requestedGameState = kGameStateQuit;
                    break;
                }
                InitCamera();
                g_requestedGameState = g_returnGameState;
                KeepPendingVideo();
                SetConfig();
            } else {
                if (!ReInit()) {
                    QRN_LOG_ERROR(L"2. ReInit Game!!!");
                    g_requestedGameState = kGameStateQuit;
                    break;
                }
                // The backup must be taken before the live mode is overwritten, because
                // kGameStateRevertVideoMode restores from it. The player's record is not touched
                // yet: the keep-mode window comes first.
                g_backupVideoParams = g_videoParams;
                g_videoParams = g_pendingVideoParams;
                InitCamera();
                g_requestedGameState = kGameStateKeepVideoMode;
            }
            break;
        case kGameStateRevertRunning:
            // There is no further mode to fall back to, so anything but result 2 ends the game. On
            // success the pending mode is the backup that ApplyStateChange put there, and it
            // becomes the player's again.
            if (g_displayChangeResult != 2) {
                g_requestedGameState = kGameStateQuit;
                break;
            }
            if (!ReInit()) {
                QRN_LOG_ERROR(L"3. ReInit Game!!!");
                g_requestedGameState = kGameStateQuit;
                break;
            }
            InitCamera();
            KeepPendingVideo();
            g_requestedGameState = g_returnGameState;
            break;
        default: break;
    }
}

// The order of the calls is the layering: the state's windows, the exit dialog, mWideBack in full
// screen, then the cursor on top.
int CGame::Render() {
    if (mRenderSys && mCamera) {
        mRenderSys->SetTransform(qrncore::D3DTS_VIEW, mCamera->GetViewMatrix());
        mRenderSys->SetTransform(qrncore::D3DTS_PROJECTION, mCamera->GetProjectionMatrix(1));
        mRenderSys->SetZEnable(0);
    }
    RenderState();
    if (g_exitDialogShown) RenderWindow(g_exitMenu);
    if (mWideBack && mRenderSys && mRenderSys->IsFullScreen()) mWideBack->Render();
    if (mMouseCursor) {
        if (g_gameState != kGameStateLoading) {
            if (g_currentUser.UseWindowsCursor && !mMouseCursor->GetWindowsCursor())
                mMouseCursor->RenderHint();
            else
                mMouseCursor->Render();
        }
        mMouseCursor->UpdateVisibleSysCursor();
    }
    // Requests made while the exit dialog is up wait until it closes.
    if (!g_exitDialogShown) ApplyStateChange();
    return 1;
}

// The display change states keep the options window on screen over its backdrop while
// DisplayChangeSteps does the work.
void CGame::RenderState() {
    if (IsProfileWindowState(g_gameState)) {
        RenderWindow(g_mainMenu);
        RenderWindow(ProfileWindow(g_gameState));
        return;
    }
    switch (g_gameState) {
        case kGameStateMainMenu:
        case kGameStateIntro: RenderWindow(g_mainMenu); break;
        case kGameStateOptions:
        case kGameStateDisplayChangeFull:
        case kGameStateDisplayChangeWide:
        case kGameStateRevertRunning:
            RenderBackdrop();
            RenderWindow(g_optionsMenu);
            break;
        case kGameStateCredits:
            RenderBackdrop();
            RenderWindow(g_creditsMenu);
            break;
        case kGameStateInGame:
            if (g_logic) g_logic->Render();
            RenderWindow(g_selectDifficultyMenu);
            if (g_dataWindow && g_dataWindow->GetVisible()) g_dataWindow->Render();
            RenderWindow(g_extrasMenu);
            break;
        case kGameStatePauseMenu:
            if (g_logic) g_logic->Render();
            RenderWindow(g_escMenu);
            break;
        case kGameStateKeepVideoMode:
            RenderBackdrop();
            RenderWindow(g_saveOptionsMenu);
            break;
        case kGameStateLoading:
            if (mLoadProgress) {
                // Loading advances from the drawing side, one step per rendered frame, and a
                // nonzero progress state moves on to the intro.
                mLoadProgress->Step(1);
                if (mLoadProgress->GetState() != 0) g_requestedGameState = kGameStateIntro;
            }
            break;
        default: break;
    }
}

// Leaving actions go by the old state, entering actions by the requested one, which is read only
// after leaving because LeaveProfileList may replace it. Some requests are commands rather than
// states: their case does the work and puts a lasting state in their place, which the last line
// applies.
void CGame::ApplyStateChange() {
    // Requesting the state already applied does nothing; in particular its entering actions do not
    // run again.
    if (g_requestedGameState == g_gameState) return;
    const int oldState = g_gameState;

    switch (oldState) {
        case kGameStateUserNameFromList:
        case kGameStateUserNameFromPlay:
        case kGameStateUserNameNoProfile: LeaveNameEntry(); break;
        case kGameStateUserList: LeaveProfileList(); break;
        default: break;
    }

    switch (g_requestedGameState) {
        case kGameStateMainMenu: EnterMainMenu(oldState); break;
        case kGameStateOptions:
            if (g_optionsMenu) g_optionsMenu->OpenWindow(oldState == kGameStatePauseMenu ? 1 : 0);
            break;
        case kGameStateCredits:
            if (g_creditsMenu) g_creditsMenu->OpenWindow();
            break;
        // May turn the request into the main menu when the story does not start; the assignment at
        // the end then applies that instead.
        case kGameStateInGame: EnterInGame(oldState); break;
        case kGameStatePauseMenu:
            if (g_escMenu) g_escMenu->OpenWindow();
            break;
        case kGameStateIntro:
            if (g_mainMenu) {
                g_mainMenu->OnShown();
                g_mainMenu->ResetIntro();
                g_mainMenu->UpdateIntro(0.0f, nullptr);
            }
            break;
        case kGameStateStartWideChange:
            g_requestedGameState = kGameStateDisplayChangeWide;
            g_displayChangeRequest = 2;
            break;
        case kGameStateStartFullChange:
            g_requestedGameState = kGameStateDisplayChangeFull;
            g_displayChangeRequest = 1;
            break;
        case kGameStateKeepVideoMode:
            if (g_saveOptionsMenu) g_saveOptionsMenu->OpenWindow();
            break;
        case kGameStateRevertVideoMode:
            g_pendingVideoParams = g_backupVideoParams;
            g_displayChangeRequest = 3;
            g_requestedGameState = kGameStateRevertRunning;
            break;
        // Pausing, resuming and opening the extras all end in kGameStateInGame without calling
        // EnterInGame, so StartGame is not run again. From play, kGameStateLeavePlay just pauses
        // the story and the applied state stays the same.
        case kGameStateLeavePlay:
            g_requestedGameState = kGameStateInGame;
            if (g_logic) g_logic->Pause();
            break;
        case kGameStateContinuePlay:
            g_requestedGameState = kGameStateInGame;
            if (g_logic) g_logic->Resume();
            break;
        case kGameStateSettleAfterIntro:
            CopyVideoIntoPlayer(g_videoParams);
            // The nested call enters the main menu in this same frame, with the settling state as
            // the old one, so no step is saved. It sets g_gameState itself, hence the return. The
            // live video mode was copied to the player but is not saved here.
            g_gameState = kGameStateSettleAfterIntro;
            g_requestedGameState = kGameStateMainMenu;
            ApplyStateChange();
            return;
        case kGameStateExtrasOverGame:
            g_requestedGameState = kGameStateInGame;
            if (g_extrasMenu) g_extrasMenu->OpenWindow(1);
            break;
        default:
            if (IsProfileWindowState(g_requestedGameState)) {
                if (CBaseWindow* window = ProfileWindow(g_requestedGameState)) window->OpenWindow();
            }
            break;
    }
    g_gameState = g_requestedGameState;
}

// Called before g_gameState changes. When StartGame succeeds, the caller applies kGameStateInGame.
void CGame::EnterInGame(int oldState) {
    if (g_logic) {
        if (mSoundSys) {
            mSoundSys->Stop(L"MusicMenu", 2.0f);
            mSoundSys->Stop(L"AS_Main_menu", 2.0f);
        }
        if (g_mainMenu) g_mainMenu->OnLeft();
        if (g_logic->StartGame()) return;
    }
    // A quit requested while the story was starting is kept, not replaced by the main menu.
    if (g_requestedGameState == kGameStateQuit) return;
    // Nothing to play: back to the main menu with its own entering actions,
    // so its music comes back.
    QRN_LOG_WARNING(L"The story could not start: back to the main menu.");
    g_requestedGameState = kGameStateMainMenu;
    EnterMainMenu(oldState);
}

// The dialog flag is cleared as well, because with it set Update would drop the request and Render
// would not apply the quit. The next Update then saves progress and requests the quit state.
bool CGame::OnClose() {
    g_quitRequest = 1;
    g_exitDialogShown = 0;
    return false;
}

void CGame::Activate() {
    InitCamera();
    if (g_gameState == kGameStateOptions && g_optionsMenu) g_optionsMenu->UnPause();
}

// Applies a change already requested during play at once instead of at the end of the next Render.
// With nothing requested the call returns immediately.
void CGame::Deactivate() {
    if (g_gameState == kGameStateInGame && g_logic) ApplyStateChange();
}

// Works only in debug mode with F1 held: Page Up and Page Down change the scale by 0.33 and Home
// resets it. The floor is 0: from 1.0 the steps down give 0.67, 0.34, 0.01 and then 0. Update has
// already scaled its time by then, so a new value counts from the next frame.
void CGame::DebugTimeScale() {
    if (!ConfigApp.IsDebug() || !mInputSys) return;
    if (!mInputSys->IsVKey(qrncore::VK_F1, qrncore::INPUT_HELD)) return;
    if (mInputSys->IsKey(qrncore::DIK_PRIOR, qrncore::INPUT_PRESSED)) g_timeScale += 0.33f;
    if (mInputSys->IsKey(qrncore::DIK_NEXT, qrncore::INPUT_PRESSED)) g_timeScale = std::max(0.0f, g_timeScale - 0.33f);
    if (mInputSys->IsKey(qrncore::DIK_HOME, qrncore::INPUT_PRESSED)) g_timeScale = 1.0f;
}
