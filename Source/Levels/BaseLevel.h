// CBaseLevel, a level: a scene the player walks into, which owns its
// close-up regions. The story logic makes one per entry of the level list
// through the scene factory, as this class or as the script class named for
// the scene file. So far it is the scene class as it stands; the level's own
// work (its regions, portals and frame) joins here.
#pragma once

#include "Levels/BaseBack.h"

class CBaseLevel : public CBaseBack {
public:
    // Script classes are made by their default constructor: the game core
    // is the process's one (mGameCore).
    CBaseLevel();
    explicit CBaseLevel(qrngame::CGameCore* core);

    // The script's per-frame hook; scripts override it and call it.
    virtual int UpdateLevel(float dt, qrngame::CMouseCursor* cursor);
};
