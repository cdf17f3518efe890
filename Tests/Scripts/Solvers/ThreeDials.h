// The three-dial lock (CLevel_19_MG4, "Back_19_MG4.xml"): each dial turned
// the short way round to its digit of the combination, a left click a digit
// up, a right click a digit down, on the dial's hit mesh in the scene.
#pragma once

#include "QRNCore/WideFormat.h"
#include "Scripts/Answers/LockAnswers.h"
#include "Scripts/Locks/DialLock.h"
#include "SolverSupport.h"

namespace solvers {

inline bool SolveThreeDials(CScriptHarness& h) {
    auto* lock = dynamic_cast<CLevel_19_MG4*>(h.Level());
    if (!lock) return false;
    for (int dial = 0; dial < CLevel_19_MG4::kDials; ++dial) {
        const int index = h.Scene()->GetTriangleIndex(qrncore::FormatWide(L"TM_Krutilka%d", dial + 1));
        if (index < 0) return false;
        const std::optional<Vec3f> at = PointOn(h.Scene()->Objects[static_cast<size_t>(index)].HitMesh);
        if (!at) return false;
        const int up = (lockanswers::kDialCombination[static_cast<size_t>(dial)] - lock->DialValue(dial) + 10) % 10;
        const int button = up <= 5 ? 0 : 1;  // left turns up, right down
        for (int i = 0; i < (up <= 5 ? up : 10 - up); ++i) h.Click(at->x, at->z, button);
    }
    return lock->IsCombinationSet();
}

}  // namespace solvers
