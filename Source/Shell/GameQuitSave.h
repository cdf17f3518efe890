// What is saved when the program leaves: the story position whenever a game
// is behind the applied state, and the current player. The quit request and
// the release at the end follow the same rule, and the first of them that
// saves is the only one, so leaving saves exactly once.
#pragma once

#include "Shell/GameStates.h"

// Saves the story position (when a game is behind the applied state) and
// the current player; does nothing when there is no named player or when it
// already saved in this run.
void SaveProgressOnQuit();
// A new run: the next SaveProgressOnQuit saves again.
void ResetQuitSave();
// True once SaveProgressOnQuit saved in this run.
bool IsQuitSaveDone();
