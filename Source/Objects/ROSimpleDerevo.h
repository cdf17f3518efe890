// CROSimpleDerevo: an object that sways (the KACHANIE effect). A scene's effect file creates it by
// its type keyword and puts it in the place of a scene object; it reads its parameters from the
// entry's Properties element. Declared with the operations the scene calls; the effect's own work
// fills them.
#pragma once

#include "Objects/SceneEffect.h"

class CROSimpleDerevo : public CSceneEffect {
public:
    explicit CROSimpleDerevo(qrngame::CGameCore* core) : CSceneEffect(core) {}
};
