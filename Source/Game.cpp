#include "Game.h"

#include "QRNCore/Log.h"
#include "VideoSettings.h"

int g_gameState = kGameStateLoading;
int g_requestedGameState = kGameStateLoading;
int g_quitRequest = 0;

CGame::CGame() = default;
CGame::~CGame() = default;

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

int CGame::Update(float) {
    if (g_quitRequest != 0) {
        g_requestedGameState = kGameStateQuit;
        g_quitRequest = 0;
    }
    return g_gameState != kGameStateQuit ? 1 : 0;
}

int CGame::Render() {
    ApplyStateChange();
    return 1;
}

void CGame::ApplyStateChange() {
    if (g_requestedGameState == g_gameState) return;
    g_gameState = g_requestedGameState;
}

int CGame::Release() { return 1; }

bool CGame::OnClose() {
    g_quitRequest = 1;
    return false;
}

void CGame::Activate() { InitCamera(); }

void CGame::Deactivate() {}

int CGame::ReInit() { return 1; }
