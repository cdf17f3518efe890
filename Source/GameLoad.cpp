// Loading of the game flow before the first frame, re-initialisation after a
// display change, and release at the end. For now the loaders are empty and
// the flow goes from loading straight to the main menu.
#include "Game.h"

#include "QRNCore/Log.h"

int CGame::Init() {
    g_quitRequest = 0;
    g_gameState = g_requestedGameState = kGameStateLoading;
    return 1;
}

int CGame::StartGame() {
    g_gameState = kGameStateLoading;
    g_requestedGameState = kGameStateMainMenu;
    QRN_LOG_INFO(L"StartGame OK");
    return 1;
}

int CGame::LoadSound() { return 1; }
int CGame::LoadParticleInfo() { return 1; }
int CGame::LoadInterface() { return 1; }
void CGame::OnSoundLoaded() { ++soundsLoaded_; }
int CGame::ReInit() { return 1; }
int CGame::Release() { return 1; }
