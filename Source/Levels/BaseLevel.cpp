#include "Levels/BaseLevel.h"

#include "AppGlobals.h"

CBaseLevel::CBaseLevel() : CBaseLevel(mGameCore) {}

CBaseLevel::CBaseLevel(qrngame::CGameCore* core) : CBaseBack(core) {}

int CBaseLevel::UpdateLevel(float, qrngame::CMouseCursor*) { return 0; }
