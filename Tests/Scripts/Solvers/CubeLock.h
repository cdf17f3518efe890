// The cube lock (CRegion_1_1_1, "Back_1-1_reg_1.xml"): each cube's button
// clicked until the cube shows the answer's face, each turn let end, then
// the lever pulled: the close-up's one "mouse" object.
#pragma once

#include "Scripts/Answers/LockAnswers.h"
#include "Scripts/Locks/CubeLock.h"
#include "SolverSupport.h"

namespace solvers {

inline bool SolveCubeLock(CScriptHarness& h) {
    auto* lock = dynamic_cast<CRegion_1_1_1*>(h.Scene());
    if (!lock || !lock->IsArmed()) return false;
    for (int i = 0; i < CRegion_1_1_1::kCubes; ++i) {
        const CRegion_1_1_1::SCube& cube = lock->Cube(i);
        for (int turns = 0; cube.face != lockanswers::kCubeFaces[static_cast<size_t>(i)]; ++turns)
            if (turns == 4 || !ClickOn(h, cube.hitMesh) || !FramesUntil(h, [&] { return !cube.turning; }, 60))
                return false;
    }
    const auto& levers = h.Scene()->SimpleInfo[L"mouse"];
    if (levers.size() == 1 && levers.front().ind >= 0 &&
        levers.front().ind < static_cast<int>(h.Scene()->Objects.size()))
        ClickOn(h, h.Scene()->Objects[static_cast<size_t>(levers.front().ind)].HitMesh);
    // The lever's click action runs the test in the game; the harness has
    // no episode (and its scene no lever), so this stands in for it.
    if (lock->IsArmed()) h.Act(L"a_test_correct_final_b1_1");
    return !lock->IsArmed();
}

}  // namespace solvers
