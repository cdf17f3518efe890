// The game flow's globals (see Game.h).
#include "Shell/Game.h"

EGameState g_gameState = kGameStateLoading;
EGameState g_requestedGameState = kGameStateLoading;
EGameState g_pendingGameState = kGameStateMainMenu;
// Starts as something other than kGameStatePauseMenu, because that value makes options, credits
// and the display changes count as opened over a game.
EGameState g_returnGameState = kGameStateMainMenu;
EGameState g_stateUnderExitDialog = kGameStateMainMenu;
int g_quitRequest = 0;
int g_exitDialogShown = 0;
float g_timeScale = 1.0f;
float g_soundVolume = 1.0f;
float g_musikVolume = 1.0f;
float g_effectVolume = 1.0f;
