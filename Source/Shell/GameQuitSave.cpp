// Saving when the program leaves (see GameQuitSave.h).
#include "Shell/GameQuitSave.h"

#include <cstdio>

#include "QRNCore/Utf.h"
#include "Save/UserInfo.h"
#include "Save/UserList.h"
#include "Shell/AppGlobals.h"
#include "Shell/Game.h"
#include "Shell/StoryLogic.h"

namespace {
bool quitSaveDone = false;
}

void SaveProgressOnQuit() {
    // Leaving here without a list or a named player does not set the flag, so a later call can
    // still save.
    if (quitSaveDone || !g_userList || g_currentUser.Name.empty()) return;
    // Set before the save is tried, so the calls from CGame::Release and CGame::SaveWithoutDisplay
    // return at once after an earlier one, even when the profile could not be written.
    quitSaveDone = true;
    if (g_logic && IsGameBehindState(g_gameState, g_returnGameState)) g_logic->SaveStep(0);
    if (g_userList->SaveCurrent(g_currentUser)) return;
    // No notice can be shown any more: the terminal says it.
    const SSaveFailure& failure = g_userList->GetLastSaveFailure();
    std::fprintf(stderr, "AmberHarborTale: the progress of %s could not be saved in %s: %s.\n",
                 qrncore::WideToUtf8(g_currentUser.Name).c_str(), qrncore::WideToUtf8(failure.Folder).c_str(),
                 qrncore::WideToUtf8(DescribeSaveFault(failure)).c_str());
}

void ResetQuitSave() { quitSaveDone = false; }

bool IsQuitSaveDone() { return quitSaveDone; }
