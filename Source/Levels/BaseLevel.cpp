#include "Levels/BaseLevel.h"

#include "AppGlobals.h"
#include "Interface/GamePanel.h"

CBaseLevel::CBaseLevel() : CBaseLevel(mGameCore) {}

CBaseLevel::CBaseLevel(qrngame::CGameCore* core) : CBaseBack(core) {}

int CBaseLevel::UpdateObjects3D(float dt, qrngame::CMouseCursor* /*cursor*/) {
    UpdateObjects(dt);
    return 0;
}

int CBaseLevel::UpdateNoPicking(float dt, qrngame::CMouseCursor* cursor) {
    UpdateObjects(dt);
    UpdateZoom(dt, 1);
    if (g_gamePanel) g_gamePanel->UpdateInScene(dt, cursor);
    return 0;
}

int CBaseLevel::RenderWithoutInterface() {
    Render();
    return 0;
}

int CBaseLevel::RenderObjectsAndPanel() {
    RenderObjects(0);
    if (g_gamePanel) g_gamePanel->Render();
    return 0;
}

void CBaseLevel::AfterFirstUpdate() {}

int CBaseLevel::GetDrawEpisodeFade() { return DrawEpisodeFade; }

int CBaseLevel::ShowHint(int /*flags*/) { return 0; }

int CBaseLevel::Update(float dt, qrngame::CMouseCursor* cursor) {
    const int result = CBaseBack::Update(dt, cursor);
    UpdateLevel(dt, cursor);
    return result;
}

int CBaseLevel::UpdateLevel(float, qrngame::CMouseCursor*) { return 0; }
