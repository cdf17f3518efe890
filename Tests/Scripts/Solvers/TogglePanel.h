// The toggle panel (CRegion_26_1, "Back_26_reg_1.xml"): every switch the
// answer wants down and that stands up clicked once, on its hit mesh.
#pragma once

#include "Scripts/Answers/LockAnswers.h"
#include "Scripts/Locks/TogglePanel.h"
#include "SolverSupport.h"

namespace solvers {

inline bool SolveTogglePanel(CScriptHarness& h) {
    auto* panel = dynamic_cast<CRegion_26_1*>(h.Scene());
    if (!panel || !panel->IsArmed()) return false;
    // The episode enables the end at every opening with the start; the
    // harness has no episode, so this stands in for it (no input).
    h.Act(L"a_enable_end_simvoly_b26r1");
    for (int i = 0; i < CRegion_26_1::kButtons; ++i)
        if (panel->Button(i).up != lockanswers::kTogglePattern[static_cast<size_t>(i)] &&
            !ClickOn(h, panel->Button(i).hitMesh))
            return false;
    return panel->IsSolved();
}

}  // namespace solvers
