// The game flow's globals (see Game.h).
#include "Game.h"

int g_gameState = kGameStateLoading;
int g_requestedGameState = kGameStateLoading;
// CBaseWindow::OnCloseEnd copies this into g_requestedGameState, so a window has to set it before
// its close animation ends.
int g_pendingGameState = kGameStateMainMenu;
int g_returnGameState = kGameStateMainMenu;
int g_stateUnderExitDialog = kGameStateMainMenu;
int g_quitRequest = 0;
int g_exitDialogShown = 0;
float g_timeScale = 1.0f;
float g_soundVolume = 1.0f;
float g_musikVolume = 1.0f;
float g_effectVolume = 1.0f;
