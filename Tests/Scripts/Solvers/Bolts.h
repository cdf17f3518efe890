// The bolts close-up (CRegion_9_2, "Back_9_reg_2.xml"): each empty hole
// gets a bolt from those lying (taken on its own pick mesh, set on the
// hole's), then the key screws every bolt standing loose, waiting out its
// busy second before the next. Holes already set or screwed on an earlier
// visit are left as they are.
#pragma once

#include "Scripts/Carry/Region_9_2.h"
#include "SolverSupport.h"

namespace solvers {

inline bool SolveBolts(CScriptHarness& h) {
    auto* bolts = dynamic_cast<CRegion_9_2*>(h.Scene());
    if (!bolts || !bolts->IsArmed() || bolts->Held() >= 0) return false;
    constexpr int kHoles = CRegion_9_2::kBolts;
    const auto lying = [&] {
        for (int b = 0; b < kHoles; ++b)
            if (bolts->Bolt(b).available) return b;
        return -1;
    };
    for (int s = 0; s < kHoles; ++s) {
        if (!bolts->Socket(s).empty) continue;
        const int bolt = lying();
        if (bolt < 0 || !ClickOn(h, bolts->Bolt(bolt).pick) || bolts->Held() != bolt) return false;
        if (!ClickOn(h, bolts->Socket(s).bolt) || bolts->Socket(s).empty) return false;
    }
    bool taken = false;
    for (int s = 0; s < kHoles; ++s) {
        if (!bolts->Socket(s).loose) continue;
        if (!taken && (!ClickOn(h, bolts->Key().pick) || bolts->Held() != CRegion_9_2::kKey)) return false;
        taken = true;
        if (!FramesUntil(h, [&] { return !bolts->IsBusy(); }, 120)) return false;
        if (!ClickOn(h, bolts->Socket(s).key) || bolts->Socket(s).loose) return false;
    }
    h.Frames(2);
    return bolts->Screwed() == kHoles && !bolts->IsArmed();  // completed: the region disarms itself
}

}  // namespace solvers
