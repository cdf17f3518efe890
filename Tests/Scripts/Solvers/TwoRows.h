// The two rows of buttons (CLevel_50, "Back_50.xml"): the buttons not yet
// down pressed in the answer's order, each on the hit mesh the script bound.
#pragma once

#include "Scripts/Answers/LockAnswers.h"
#include "Scripts/Locks/TwoRows.h"
#include "SolverSupport.h"

namespace solvers {

inline bool SolveTwoRows(CScriptHarness& h) {
    auto* rows = dynamic_cast<CLevel_50*>(h.Level());
    if (!rows) return false;
    for (int place = 0; place < CLevel_50::kButtons; ++place)
        for (int button = 0; button < CLevel_50::kButtons; ++button) {
            if (lockanswers::kRowPressPlaces[static_cast<size_t>(button)] != place) continue;
            const CLevel_50::SButton& pressed = rows->Button(button);
            if (pressed.place == place) continue;  // down already, in its turn
            if (pressed.place >= 0 || !ClickOn(h, pressed.hitMesh)) return false;
        }
    return rows->PressCount() == CLevel_50::kButtons;
}

}  // namespace solvers
