/*
 * Forwards the story's calls to the shell's globals. Where the profile list or the loading screen
 * is absent, SaveProfile and LoadStep report success and LoadAborted says no, so the story carries
 * on without them.
 */
#include "Shell/GameFlowLink.h"

#include "Save/UserList.h"
#include "Shell/AppConfig.h"
#include "Shell/AppGlobals.h"
#include "Shell/GameStateIds.h"
#include "Shell/LoadProgress.h"

// A later request in the same frame replaces this one, because only one value is kept.
void CGameFlowLink::RequestState(EGameState state) { g_requestedGameState = state; }

bool CGameFlowLink::IsInGame() const { return g_gameState == kGameStateInGame; }

bool CGameFlowLink::IsDebug() const { return ConfigApp.IsDebug() != 0; }

bool CGameFlowLink::KeepsProfiles() const { return g_userList != nullptr; }

bool CGameFlowLink::SaveProfile(const SUserInfo& player) { return !g_userList || g_userList->SaveCurrent(player); }

void CGameFlowLink::KeepBeforeStoryRestart(const SUserInfo& player) {
    if (g_userList) g_userList->KeepBeforeStoryRestart(player);
}

bool CGameFlowLink::LoadStep() { return !g_loadProgress || g_loadProgress->Step(0) != 0; }

bool CGameFlowLink::LoadAborted() const { return g_loadProgress && g_loadProgress->IsAbort(); }
