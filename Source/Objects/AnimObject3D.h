// CAnimObject3D: a model animation played from the object's own settings. A scene's effect file
// creates it by its type keyword and puts it in the place of a scene object; it reads its
// parameters from the entry's Properties element. Declared with the operations the scene calls;
// the effect's own work fills them.
#pragma once

#include "Objects/SceneEffect.h"

class CAnimObject3D : public CSceneEffect {
public:
    explicit CAnimObject3D(qrngame::CGameCore* core) : CSceneEffect(core) {}

    // The animation the object's own settings name (looping or once,
    // blended or not).
    virtual void Start() = 0;
    // The configured animation once, looped, once blended, looped blended.
    virtual void Play() = 0;
    virtual void PlayLoop() = 0;
    virtual void PlayBlend() = 0;
    virtual void PlayBlendLoop() = 0;
    // Stops it when `flag` is 1, or when it is 0 and the animation does
    // not loop.
    int Stop(int flag) override = 0;
};
