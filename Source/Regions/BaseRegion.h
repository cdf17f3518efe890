// CBaseRegion, a close-up region: a small scene opened over its level (the
// parent, ParentBack, set when the level attaches it). The story logic makes
// one per entry of the region list through the region factory, as this
// class or as the script class named for the region file. So far it is the
// scene class as it stands; opening, closing and the region's frame join
// here.
#pragma once

#include "Levels/BaseBack.h"

class CBaseRegion : public CBaseBack {
public:
    // Script classes are made by their default constructor: the game core
    // is the process's one (mGameCore).
    CBaseRegion();
    explicit CBaseRegion(qrngame::CGameCore* core);

    // The level the region belongs to; null until attached.
    CBaseBack* GetParentBack() const { return ParentBack; }
};
