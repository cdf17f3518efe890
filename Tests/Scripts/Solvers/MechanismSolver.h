// The mechanism solved by real input: parts 1 to 9 each taken from where it
// lies and dropped on its place, the landing waited out before the next.
// Places come from the loaded scene's hit meshes, so the same function
// solves the demo's scene.
#pragma once

#include "Scripts/Carry/Level_24_MG5.h"
#include "Scripts/PuzzlePlay.h"
#include "Scripts/SceneBinder.h"
#include "Scripts/ScriptFixture.h"

namespace scripttest {

inline void SolveMechanism(CScriptHarness& harness) {
    auto* mechanism = dynamic_cast<CLevel_24_MG5*>(harness.Scene());
    if (!mechanism) return;
    for (int n = 1; n <= CLevel_24_MG5::kParts; ++n) {
        ClickHit(harness, NumberedName(L"TK_B_%.2d", n));
        ClickHit(harness, NumberedName(L"TK_F_%.2d", n));
        harness.Frames(10);
    }
    harness.Frame();
}

}  // namespace scripttest
