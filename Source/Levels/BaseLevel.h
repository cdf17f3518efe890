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

    // ---- What the episode calls besides Update and Render ------------------
    // The frame variants of entering and leaving: objects only, or objects
    // with the zoom and the panel but no picking.
    virtual int UpdateObjects3D(float dt, qrngame::CMouseCursor* cursor);
    virtual int UpdateNoPicking(float dt, qrngame::CMouseCursor* cursor);
    // Drawing under the diary or map, and while the back is entered.
    virtual int RenderWithoutInterface();
    virtual int RenderObjectsAndPanel();
    // Once after the first update that follows a change of tasks.
    virtual void AfterFirstUpdate();
    // Whether the episode draws its cover over this level while entering it.
    virtual int GetDrawEpisodeFade();
    // The hint button's search; 0 nothing to show.
    virtual int ShowHint(int flags);

    int32_t DrawEpisodeFade = 1;

    // The scene's frame, then the script's hook. The level's own frame
    // (regions, portals) joins here.
    int Update(float dt, qrngame::CMouseCursor* cursor) override;
    // The script's per-frame hook; scripts override it and call it.
    virtual int UpdateLevel(float dt, qrngame::CMouseCursor* cursor);
};
