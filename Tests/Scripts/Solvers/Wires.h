// The wire board (CLevel_9_MG2, "Back_9_MG2.xml"): each wire joined by a
// click on its first end and then on its second, the ends found by the
// hit meshes the script bound.
#pragma once

#include "Scripts/Wires/Level_9_MG2.h"
#include "SolverSupport.h"

namespace solvers {

inline bool SolveWires(CScriptHarness& h) {
    auto* wires = dynamic_cast<CLevel_9_MG2*>(h.Level());
    if (!wires) return false;
    const CWireBoard& board = wires->Board();
    for (const auto& ends : board.ends) {
        if (!ends[0].active) continue;  // joined already
        if (!ClickOn(h, ends[0].hitMesh) || !ClickOn(h, ends[1].hitMesh)) return false;
    }
    return board.connected == CWireBoard::kWires;
}

}  // namespace solvers
