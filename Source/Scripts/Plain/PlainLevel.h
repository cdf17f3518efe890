// What several plain level scripts share: a scene record named
// "Model_Name" that stays undrawn (a placeholder the scene tools leave in
// some scenes), and scenes whose objects are not updated by the level's
// object pass (their effects are driven by the script instead).
#pragma once

#include "Scripts/ScriptFrame.h"

struct SPlainLevelTraits {
    bool hidesModelName = false;    // "Model_Name" is never drawn
    bool skipsObjectUpdate = false; // UpdateObjects3D does nothing
};

class CPlainLevel : public CScriptLevel {
public:
    CPlainLevel(qrngame::CGameCore* core, SPlainLevelTraits traits) : CScriptLevel(core), traits_(traits) {}

    void RenderObject(SBackObject& record, int topPass) override;
    int UpdateObjects3D(float dt, qrngame::CMouseCursor* cursor) override;

private:
    SPlainLevelTraits traits_;
};
