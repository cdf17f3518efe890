#include "MiniGame/BaseMiniGame.h"

long CBaseMiniGame::Init(unsigned long /*flags*/) { return 0; }

int CBaseMiniGame::Load(unsigned long flags) {
    loadFlags_ = flags;
    return 1;
}

int CBaseMiniGame::Begin() { return 0; }
bool CBaseMiniGame::IsBusy() { return true; }
bool CBaseMiniGame::IsSolved() { return false; }
bool CBaseMiniGame::PausesBack() { return false; }
bool CBaseMiniGame::IsDone() { return done_ && windowState_ == 1; }

void CBaseMiniGame::Finish() {
    done_ = true;
    windowState_ = 2;
}

int CBaseMiniGame::UpdateWindow(float /*dt*/, qrngame::CMouseCursor* /*cursor*/) { return 0; }
int CBaseMiniGame::RenderWindow() { return 0; }
int CBaseMiniGame::UnLoad(unsigned long /*flags*/) { return 1; }
