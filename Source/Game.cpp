// The game flow's state machine. For now it knows three states (loading,
// the main menu as the running state, quit), which keep the frame loop and
// its shutdown honest; the other states and their windows come with the
// menus.
#include "Game.h"

#include "QRNCore/Log.h"
#include "VideoSettings.h"

CGame::CGame() = default;
CGame::~CGame() = default;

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

bool CGame::OnClose() {
    g_quitRequest = 1;
    return false;
}

void CGame::Activate() { InitCamera(); }

void CGame::Deactivate() {}
