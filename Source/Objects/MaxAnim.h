// CMaxAnim: an exported key-frame animation driving a scene object. A scene's effect file creates
// it by its type keyword and puts it in the place of a scene object; it reads its parameters from
// the entry's Properties element. Declared with the operations the scene calls; the effect's own
// work fills them.
#pragma once

#include "Objects/SceneEffect.h"

class CMaxAnim : public CSceneEffect {
public:
    explicit CMaxAnim(qrngame::CGameCore* core) : CSceneEffect(core) {}
    // The scene object the animation drives (by default its own model);
    // its SetRender2D(0) is called.
    virtual void SetObject(qrngame::CBaseObject* object) = 0;
    // 0 once, 1 looped, 2 to the end, 3 jump to the end.
    virtual void PlayByType(int n) = 0;
    // Ends the animation, first rewinding to frame 0 when always visible.
    virtual void StopAnim() = 0;
    // The truncation texture, drawn before the object the animation
    // accompanies, unless the animation has ended and is not always visible.
    virtual void RenderTruncateTexture() = 0;
};
