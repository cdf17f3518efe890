// The game states, and the two values of them the game flow keeps: the
// applied state and the requested one. Everyone but the game flow (Game.h)
// only requests a state; the flow applies the request once per rendered
// frame. The story controller and the windows request states from here.
#pragma once

// The game states. Any other value does nothing in update and render.
enum EGameState : int {
    kGameStateMainMenu = 0,
    kGameStateOptions = 2,
    kGameStateCredits = 4,
    kGameStateUserList = 5,
    kGameStateUserNameFromList = 6,
    kGameStateUserNameFromPlay = 7,
    kGameStateInGame = 8,
    kGameStateQuit = 9,
    kGameStatePauseMenu = 10,
    kGameStateDisplayChangeFull = 11,
    kGameStateDisplayChangeWide = 12,
    kGameStateUserDelete = 13,
    kGameStateUserExists = 14,
    kGameStateIntro = 16,
    kGameStateStartWideChange = 21,
    kGameStateStartFullChange = 22,
    kGameStateKeepVideoMode = 23,
    kGameStateRevertVideoMode = 24,
    kGameStateRevertRunning = 25,
    kGameStateUserNameNoProfile = 28,
    kGameStateTooManyProfiles = 29,
    kGameStateLeavePlay = 95,
    kGameStateContinuePlay = 96,
    kGameStateSettleAfterIntro = 99,
    kGameStateLoading = 100,
    kGameStateExtrasOverGame = 102,
};

// The applied state; update and render dispatch on it.
extern int g_gameState;
// The requested state; it becomes the applied one in CGame::ApplyStateChange.
extern int g_requestedGameState;
