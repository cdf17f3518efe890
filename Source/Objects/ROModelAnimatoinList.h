// CROModelAnimatoinList: a list of model animations played at random. A scene's effect file
// creates it by its type keyword and puts it in the place of a scene object; it reads its
// parameters from the entry's Properties element. Declared with the operations the scene calls;
// the effect's own work fills them.
#pragma once

#include "Objects/SceneEffect.h"

class CROModelAnimatoinList : public CSceneEffect {
public:
    explicit CROModelAnimatoinList(qrngame::CGameCore* core) : CSceneEffect(core) {}

    // Plays the default animation and restarts the random timer.
    virtual void PlayDefault() = 0;
};
