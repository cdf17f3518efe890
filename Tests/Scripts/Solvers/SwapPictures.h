// The swap pictures (CSwapPuzzle: "Back_17_MG3.xml", "Back_29_MG10.xml",
// "Back_45_MG3.xml", "Back_45_MG4.xml", "Back_45_MG8.xml"): the start
// places undone by swaps. For each piece off its place, the piece standing
// there is clicked, then the misplaced one; both fly, and the next swap
// waits until they have landed. Places and targets are the loaded script's.
#pragma once

#include <functional>

#include "QRNGame/BaseGeometryObject.h"
#include "Scripts/Swap/SwapPuzzle.h"
#include "SolverSupport.h"

namespace solvers {

// `beforeSwap` and `afterClicks` run around each swap's two clicks (the
// tests read the sounds of each swap); false when the scene is no swap
// puzzle or it did not complete.
inline bool PlaySwaps(CScriptHarness& h, const std::function<void()>& beforeSwap,
                      const std::function<void()>& afterClicks) {
    auto* puzzle = dynamic_cast<CSwapPuzzle*>(h.Level());
    if (!puzzle) return false;
    const auto& pieces = puzzle->Board().pieces;
    const auto at = [&](size_t n) { return pieces[n].object ? pieces[n].object->GetPosition3D() : Vec3f{}; };
    const auto click = [&](size_t n) { h.Click(at(n).x, at(n).z); };
    for (size_t piece = 0; piece < pieces.size(); ++piece) {
        if (!pieces[piece].object || at(piece) == pieces[piece].target) continue;
        size_t onHome = 0;
        while (onHome < pieces.size() && !(pieces[onHome].object && at(onHome) == pieces[piece].target)) ++onHome;
        if (onHome == pieces.size()) return false;
        if (beforeSwap) beforeSwap();
        click(onHome);
        click(piece);
        if (afterClicks) afterClicks();
        FramesUntil(h, [&] { return !pieces[piece].moving && !pieces[onHome].moving; }, 180);
        h.Frames(2);
    }
    FramesUntil(h, [&] { return puzzle->IsCompleted(); }, 10);
    return puzzle->IsCompleted();
}

inline bool SolveSwapPuzzle(CScriptHarness& h) { return PlaySwaps(h, {}, {}); }

}  // namespace solvers
