// The game states as one table: per state number, its entering and leaving
// actions, its update (and, for the states of a display change, the step
// that follows the frame loop's work), its drawing, and what runs behind it
// (the main menu or a game). The state machine (Game.cpp) applies requests
// and dispatches every frame through this table; a state without a row
// does nothing in update and render. Adding a state is one row.
#pragma once

#include "Common/GameFlowView.h"

class CGame;

// Whether a game runs behind the state.
enum class EGameBehind {
    Never,
    Always,
    // Only when the state was opened from the pause menu (g_returnGameState kGameStatePauseMenu).
    FromPauseMenu,
};

// What the exit dialog keeps moving behind itself while it is open.
enum class EExitDialogBackdrop {
    None,
    MainMenu,     // the main menu's background
    Game,         // the paused episode
    ReturnState,  // the main menu or the paused episode, by g_returnGameState
};

struct SGameStateInfo {
    EGameState state = kGameStateMainMenu;
    // Entering: runs before the state becomes current; it may change the
    // request (a passing state forwards it), and the request is what becomes
    // current.
    void (*enter)(CGame& game, EGameState oldState) = nullptr;
    void (*leave)() = nullptr;
    void (*update)(CGame& game, float dt) = nullptr;
    // After the update, unless a quit was asked for in the frame.
    void (*displayChangeStep)(CGame& game) = nullptr;
    void (*render)() = nullptr;
    EGameBehind gameBehind = EGameBehind::Never;
    EExitDialogBackdrop exitDialogBackdrop = EExitDialogBackdrop::None;
};

// The row of a state; null for a number without one.
const SGameStateInfo* FindGameState(EGameState state);

namespace qrncore {
struct SDevInitParams;
}

// The video mode becomes the current player's choice and the player is saved.
void StoreVideoInCurrentPlayer(const qrncore::SDevInitParams& params);

// True when a game runs behind the state (`returnState` is g_returnGameState).
bool IsGameBehindState(EGameState state, EGameState returnState);
