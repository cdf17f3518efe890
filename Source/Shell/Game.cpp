// The game flow's state machine: applies the requested state once per
// rendered frame with its leaving and entering actions, dispatches each
// frame's update and render through the table of states (GameStates.cpp),
// and handles the quit request and the exit dialog.
#include "Shell/Game.h"

#include "Interface/PlayWindows.h"
#include "Interface/Windows.h"
#include "QRNCore/InputSystem.h"
#include "QRNCore/KeyCodes.h"
#include "QRNCore/Log.h"
#include "QRNCore/RenderSystem.h"
#include "QRNGame/Camera.h"
#include "QRNGame/MouseCursor.h"
#include "QRNGame/StaticObject3D.h"
#include "Save/UserInfo.h"
#include "Shell/AppConfig.h"
#include "Shell/AppGlobals.h"
#include "Shell/GameQuitSave.h"
#include "Shell/GameStates.h"
#include "Shell/MenuBackdrop.h"
#include "Shell/SaveNotice.h"
#include "Shell/StoryLogic.h"
#include "Shell/VideoSettings.h"

#include <algorithm>

namespace {

// What moves behind the open exit dialog.
void UpdateExitDialogBackdrop(float dt) {
    const SGameStateInfo* info = FindGameState(g_gameState);
    EExitDialogBackdrop backdrop = info ? info->exitDialogBackdrop : EExitDialogBackdrop::None;
    // Here the backdrop follows the menu that will be returned to: the pause menu has the paused
    // episode behind it, any other value means the main menu.
    if (backdrop == EExitDialogBackdrop::ReturnState)
        backdrop = g_returnGameState == kGameStatePauseMenu ? EExitDialogBackdrop::Game
                                                             : EExitDialogBackdrop::MainMenu;
    if (backdrop == EExitDialogBackdrop::MainMenu && g_mainMenu) g_mainMenu->UpdateIntro(dt, g_mouseCursor);
    if (backdrop == EExitDialogBackdrop::Game && g_logic) g_logic->UpdatePausedEpisode(dt);
}

}  // namespace

CGame::CGame() { ResetQuitSave(); }
CGame::~CGame() = default;

int CGame::Update(float dt) {
    if (g_mouseCursor) {
        g_mouseCursor->SetWindowsCursor(g_currentUser.UseWindowsCursor);
        // A name made once: a frame allocates nothing for it.
        static const std::wstring kDefaultCursor = L"cur_def";
        g_mouseCursor->SetCursor(kDefaultCursor, 0);
        g_mouseCursor->SetVisible(1);
        g_mouseCursor->UpdatePosition();
    }
    // From here on dt is scaled, so the dialog, the notice, the state update and the cursor's own
    // update slow down or stop together.
    dt *= g_timeScale;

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
            // The quit state is only requested here; Render applies it and a later Update then
            // returns 0. Progress is saved now, ahead of the leaving action.
            SaveProgressOnQuit();
        }
        // Cleared in every case, so a request made while the dialog is already open is dropped
        // instead of opening it again later.
        g_quitRequest = 0;
    }

    if (g_exitDialogShown) {
        if (g_exitMenu) g_exitMenu->Update(dt, g_mouseCursor);
        UpdateExitDialogBackdrop(dt);
        // The flag was set a few lines up, so finding it clear means the dialog closed during this
        // update. A covered game resumes, and a choice to quit saves progress here, since this
        // branch returns before the normal update.
        if (!g_exitDialogShown) {
            if (g_stateUnderExitDialog == kGameStateInGame && g_logic) g_logic->Resume();
            if (g_requestedGameState == kGameStateQuit) SaveProgressOnQuit();
        }
        if (g_mouseCursor) g_mouseCursor->Update(dt);
        return g_gameState != kGameStateQuit ? 1 : 0;
    }

    // While the notice returns true it takes over the update: the state's update and its display
    // steps wait. Once the quit state is applied the notice is passed over, so it cannot hold up
    // the end.
    if (g_gameState != kGameStateQuit && UpdateSaveFailedNotice(dt)) {
        if (g_mouseCursor) g_mouseCursor->Update(dt);
        return 1;
    }

    DebugTimeScale();
    if (g_gameState == kGameStateQuit) return 0;
    const SGameStateInfo* state = FindGameState(g_gameState);
    if (state && state->update) state->update(*this, dt);
    // A quit asked for in this frame is not overridden by the next step of
    // a display change.
    if (state && state->displayChangeStep && g_requestedGameState != kGameStateQuit) state->displayChangeStep(*this);
    if (g_mouseCursor) g_mouseCursor->Update(dt);
    return g_gameState != kGameStateQuit ? 1 : 0;
}

int CGame::Render() {
    if (g_renderSys && g_camera) {
        g_renderSys->SetTransform(qrncore::D3DTS_VIEW, g_camera->GetViewMatrix());
        g_renderSys->SetTransform(qrncore::D3DTS_PROJECTION, g_camera->GetProjectionMatrix(1));
        g_renderSys->SetZEnable(0);
    }
    if (const SGameStateInfo* state = FindGameState(g_gameState); state && state->render) state->render();
    RenderSaveFailedNotice();
    if (g_exitDialogShown && g_exitMenu) g_exitMenu->Render();
    if (g_wideBack && g_renderSys && g_renderSys->IsFullScreen()) g_wideBack->Render();
    if (g_mouseCursor) {
        if (g_gameState != kGameStateLoading) {
            if (g_currentUser.UseWindowsCursor && !g_mouseCursor->GetWindowsCursor())
                g_mouseCursor->RenderHint();
            else
                g_mouseCursor->Render();
        }
        g_mouseCursor->UpdateVisibleSysCursor();
    }
    // Requests made while the exit dialog is up wait until it closes.
    if (!g_exitDialogShown) ApplyStateChange();
    return 1;
}

void CGame::ApplyStateChange() {
    if (g_requestedGameState == g_gameState) return;
    const EGameState oldState = g_gameState;
    if (const SGameStateInfo* leaving = FindGameState(oldState); leaving && leaving->leave) leaving->leave();
    // The leaving action may have changed the request.
    if (const SGameStateInfo* entering = FindGameState(g_requestedGameState); entering && entering->enter)
        entering->enter(*this, oldState);
    // g_gameState changes last, so the leaving and entering actions both run while it still holds
    // the old state.
    g_gameState = g_requestedGameState;
}

bool CGame::OnClose() {
    // Both assignments are needed: with the dialog still marked open, Update would take its empty
    // branch and then clear the request unanswered.
    g_quitRequest = 1;
    g_exitDialogShown = 0;
    return false;
}

void CGame::Activate() {
    InitCamera();
    if (g_gameState == kGameStateOptions && g_optionsMenu) g_optionsMenu->UnPause();
}

void CGame::Deactivate() {
    // Render normally applies requests, but frames can stop while the application is inactive, so
    // one pending in the game is applied now.
    if (g_gameState == kGameStateInGame && g_logic) ApplyStateChange();
}

void CGame::DebugTimeScale() {
    if (!ConfigApp.IsDebug() || !g_inputSys) return;
    if (!g_inputSys->IsVKey(qrncore::VK_F1, qrncore::INPUT_HELD)) return;
    if (g_inputSys->IsKey(qrncore::DIK_PRIOR, qrncore::INPUT_PRESSED)) g_timeScale += 0.33f;
    // Clamped so that time can stand still but never run backwards: from 1.0, three presses give
    // about 0.01 and the fourth gives 0.
    if (g_inputSys->IsKey(qrncore::DIK_NEXT, qrncore::INPUT_PRESSED)) g_timeScale = std::max(0.0f, g_timeScale - 0.33f);
    if (g_inputSys->IsKey(qrncore::DIK_HOME, qrncore::INPUT_PRESSED)) g_timeScale = 1.0f;
}
