// Saving when the program leaves (see GameQuitSave.h).
#include "GameQuitSave.h"

#include "Game.h"
#include "Save/UserInfo.h"
#include "Save/UserList.h"
#include "StoryLogicLink.h"

namespace {
bool quitSaveDone = false;
}

void SaveProgressOnQuit() {
    // Without a user list or a named user nothing is saved and the flag stays clear, so a later
    // call can still save.
    if (quitSaveDone || !g_userList || g_currentUser.Name.empty()) return;
    quitSaveDone = true;
    if (g_logic && IsGameBehindState(g_gameState, g_returnGameState)) g_logic->SaveStep(0);
    g_userList->SaveCurrent(g_currentUser);
}

void ResetQuitSave() { quitSaveDone = false; }

bool IsQuitSaveDone() { return quitSaveDone; }
