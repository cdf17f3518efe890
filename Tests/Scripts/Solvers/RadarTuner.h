// The radar wave tuner (CLevel_10_MG9, "Back_10_MG9.xml"), once started
// (its chip put in): each runner dragged from where its hit mesh stands to
// 40 right of it, which silences its wave component; the completion comes a
// frame after the wave lies flat.
#pragma once

#include <string>

#include "../PuzzlePlay.h"
#include "Scripts/Animated/Level_10_MG9.h"

namespace solvers {

inline bool SolveRadarTuner(scripttest::CScriptHarness& h) {
    auto* radar = dynamic_cast<CLevel_10_MG9*>(h.Level());
    if (!radar || !radar->IsStarted()) return false;
    for (const wchar_t* colour : {L"Green", L"Blue", L"Viol"}) {
        const qrnmath::Vec3f at = scripttest::HitAt(h, std::wstring(L"TM_B10MG9Begynok") + colour);
        h.Drag(at, at + qrnmath::Vec3f{40.0f, 0.0f, 0.0f}, 10);
    }
    h.Frames(2);
    return radar->WinState() == CLevel_10_MG9::kFinished;
}

}  // namespace solvers
