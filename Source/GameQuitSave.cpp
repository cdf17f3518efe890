// Saving when the program leaves (see GameQuitSave.h).
#include "GameQuitSave.h"

#include "Game.h"
#include "Save/UserInfo.h"
#include "Save/UserList.h"
#include "StoryLogicLink.h"

namespace {
bool quitSaveDone = false;
}

bool IsGameBehindState(int state, int returnState) {
    switch (state) {
        case kGameStateInGame:
        case kGameStatePauseMenu: return true;
        case kGameStateOptions:
        case kGameStateCredits:
        case kGameStateDisplayChangeFull:
        case kGameStateDisplayChangeWide:
        case kGameStateKeepVideoMode:
        case kGameStateRevertRunning: return returnState == kGameStatePauseMenu;
        default: return false;
    }
}

void SaveProgressOnQuit() {
    if (quitSaveDone || !g_userList || g_currentUser.Name.empty()) return;
    quitSaveDone = true;
    if (g_logic && IsGameBehindState(g_gameState, g_returnGameState)) g_logic->SaveStep(0);
    g_userList->SaveCurrent(g_currentUser);
}

void ResetQuitSave() { quitSaveDone = false; }

bool IsQuitSaveDone() { return quitSaveDone; }
