// CROMoveTexture: a texture that scrolls across its model. A scene's effect file creates it by its
// type keyword and puts it in the place of a scene object; it reads its parameters from the
// entry's Properties element. Declared with the operations the scene calls; the effect's own work
// fills them.
#pragma once

#include "Objects/SceneEffect.h"

class CROMoveTexture : public CSceneEffect {
public:
    explicit CROMoveTexture(qrngame::CGameCore* core) : CSceneEffect(core) {}

    // Starts the scroll from offset 0, backwards when `reverse` is not 0.
    virtual void Play(int reverse) = 0;
    // Stops the scroll.
    int Stop(int flag) override = 0;
};
