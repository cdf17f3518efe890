#include "Regions/BaseRegion.h"

#include "AppGlobals.h"

CBaseRegion::CBaseRegion() : CBaseRegion(mGameCore) {}

CBaseRegion::CBaseRegion(qrngame::CGameCore* core) : CBaseBack(core) {}
