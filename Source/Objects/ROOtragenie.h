// CROOtragenie: a reflection. A scene's effect file creates it by its type keyword and puts it in
// the place of a scene object; it reads its parameters from the entry's Properties element.
// Declared with the operations the scene calls; the effect's own work fills them.
#pragma once

#include "Objects/SceneEffect.h"

class CROOtragenie : public CSceneEffect {
public:
    explicit CROOtragenie(qrngame::CGameCore* core) : CSceneEffect(core) {}
};
