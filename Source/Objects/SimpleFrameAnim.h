// CSimpleFrameAnim: a frame animation over scene models. A scene's effect file creates it by its
// type keyword and puts it in the place of a scene object; it reads its parameters from the
// entry's Properties element. Declared with the operations the scene calls; the effect's own work
// fills them.
#pragma once

#include "Objects/SceneEffect.h"

class CSimpleFrameAnim : public CSceneEffect {
public:
    explicit CSimpleFrameAnim(qrngame::CGameCore* core) : CSceneEffect(core) {}

    // Forward once from the start; backward once from the end; looped from
    // where it is; forward and backward in turn; forward from where it is.
    virtual void Play() = 0;
    virtual void PlayBack() = 0;
    virtual void PlayLoop() = 0;
    virtual void PlayLoopUpDown() = 0;
    virtual void Resume() = 0;
    // 1 stops at the end, 2 at the start, anything else where it is.
    virtual void StopByType(int n) = 0;
};
