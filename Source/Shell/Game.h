// The game flow, CGame: one object for the whole run, driven by the
// application shell. Its state lives in the globals below and in
// GameStateIds.h (the states). Everyone else
// only requests a game state; the flow applies the request once per
// rendered frame, with leaving and entering actions, and dispatches each
// frame's update and render by the applied state (Game.cpp) through the
// table of states (GameStates.cpp). Before the
// first frame it loads everything behind the loading screen, and at the end
// it saves and releases it (GameLoad.cpp).
#pragma once

#include <memory>

#include "Common/GameContext.h"
#include "Shell/GameFlowLink.h"
#include "Shell/GameStateIds.h"

class CMenuBackdrop;
class CPlayWindows;

// What the game flow asks of the frame loop (g_displayChangeRequest).
enum EDisplayChangeRequest : int {
    kDisplayChangeNone = 0,
    // Apply the pending video parameters.
    kDisplayChangeApply = 1,
    // Recompute the interface's space only (the wide flag changed).
    kDisplayChangeInterfaceOnly = 2,
    // Go back to the pending parameters, which the game flow set to the backup.
    kDisplayChangeRevert = 3,
};

// What the frame loop answers (g_displayChangeResult).
enum EDisplayChangeResult : int {
    kDisplayChangeDone = 0,  // done, or nothing was asked
    kDisplayChangeFailed = 1,
    kDisplayChangeReverted = 2,
};

// The state a window requests when its closing animation ends.
extern EGameState g_pendingGameState;
// Where options, credits and display changes return: kGameStateMainMenu or
// kGameStatePauseMenu (with the game behind it).
extern EGameState g_returnGameState;
// The applied state when the exit dialog opened.
extern EGameState g_stateUnderExitDialog;
// 0 none; 1 quit now (window closed); 2 ask with the exit dialog.
extern int g_quitRequest;
// 1 while the exit dialog is open.
extern int g_exitDialogShown;
// Factor on the frame time of every update.
extern float g_timeScale;
// The live volumes of sound groups 0, 1 and 2.
extern float g_soundVolume;
extern float g_musikVolume;
extern float g_effectVolume;

class CGame {
public:
    CGame();
    virtual ~CGame();
    CGame(const CGame&) = delete;
    CGame& operator=(const CGame&) = delete;

    // --- Loading and release (GameLoad.cpp) ---
    // Before the first frame: profiles, then the loading state. 1 on success.
    int Init();
    // Loads the game behind the loading screen and chooses the current
    // player; 0 ends the program.
    int StartGame();
    int LoadSound();
    int LoadParticleInfo();
    int LoadInterface();
    // The per-sound callback of the sound loader.
    void OnSoundLoaded();
    // Re-initialises every window after a display change; 0 when the story
    // logic or a required window failed.
    int ReInit();
    // Saves what must survive and deletes everything. Always 1.
    int Release();
    // The saving part of Release alone (the story position, the profiles and
    // the game keys of the settings file), for when the display is gone and
    // nothing may be drawn or released any more.
    void SaveWithoutDisplay();

    // --- The state machine (Game.cpp) ---
    // 0 once the quit state is applied: the frame loop ends.
    int Update(float dt);
    // Draws the applied state, then applies the requested one. Always 1.
    int Render();
    // The requested state becomes the applied one, with the leaving and
    // entering actions.
    void ApplyStateChange();
    // The user closed the window: records the quit request. Always false.
    bool OnClose();
    void Activate();
    void Deactivate();

    // The game's context (Common/GameContext.h): made when the game starts
    // (StartGame), handed to the story controller, given the interface's
    // views as the interface is loaded and losing them before it goes.
    const SGameContext& Context() const { return context_; }

private:
    // Developer aid: F1 held with Page Up, Page Down or Home changes
    // g_timeScale (only with the configuration's debug flag).
    void DebugTimeScale();
    // The interface's views into the context, and out of it again.
    void AttachInterface();
    void DetachInterface();

    int soundsLoaded_ = 0;
    SGameContext context_;
    CGameFlowLink flow_;
    std::unique_ptr<CPlayWindows> playWindows_;
    std::unique_ptr<CMenuBackdrop> menus_;
};
