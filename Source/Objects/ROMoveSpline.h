// CROMoveSpline: scene objects moving along a spline. A scene's effect file creates it by its type
// keyword and puts it in the place of a scene object; it reads its parameters from the entry's
// Properties element. Declared with the operations the scene calls; the effect's own work fills
// them.
#pragma once

#include "Objects/SceneEffect.h"

class CROMoveSpline : public CSceneEffect {
public:
    explicit CROMoveSpline(qrngame::CGameCore* core) : CSceneEffect(core) {}

    // The scene object the spline moves; its SetRender2D(0) is called.
    virtual void SetObject(qrngame::CBaseObject* object) = 0;
    // 1 restarts the motion, 2 stops it after the current pass, anything
    // else stops it.
    virtual void Command(int n) = 0;
    int Stop(int flag) override = 0;
};
