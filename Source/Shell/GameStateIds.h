// The game states, and the two values of them the game flow keeps: the
// applied state and the requested one. Everyone but the game flow (Game.h)
// only requests a state; the flow applies the request once per rendered
// frame. The windows request states from here, the story through its
// context (Common/GameFlowView.h, where the states are named).
#pragma once

#include "Common/GameFlowView.h"

// The applied state; update and render dispatch on it.
extern EGameState g_gameState;
// The requested state; it becomes the applied one in CGame::ApplyStateChange.
extern EGameState g_requestedGameState;
