// What tells the five swap puzzles apart: names, where they arm and finish,
// their targets and start places, glows, sounds, what a landing shows and
// how the pieces are drawn. One script (SwapPuzzle.h) plays them all.
#pragma once

#include <vector>

#include "QRNMath/Vec3.h"
#include "Scripts/Swap/SwapBoard.h"

struct SSwapTraits {
    // What a piece landing on its target shows besides the board's count.
    enum class ELanding {
        Nothing,
        ChipLights,  // the board's chips: a light or a green segment, then a sound
        Sound,       // `landSound`
    };
    // How the anchor record draws the pieces.
    enum class EDraw {
        Chips,     // draw order; placed chips as a bright overlay; the anchor on top
        Blocks,    // draw order; placed blocks with a shadow
        Pictures,  // index order with shadows, then flying pieces again on top
    };

    const wchar_t* objectFormat;  // "%.2d" from 1
    const wchar_t* hitFormat;
    int count;
    // The action that arms the board ("a_back_start" for one armed at every start).
    const wchar_t* armAction;
    const wchar_t* anchor;      // the record that draws the pieces
    const wchar_t* completion;  // the scene's completion action
    // Fixed targets (count of them), or empty: read from the pieces at the start.
    std::vector<qrnmath::Vec3f> fixedTargets;
    std::vector<SSwapMove> startMoves;  // 0-based
    float hoverGlow;
    float glowDecay;  // per second
    const wchar_t* selectSound;
    const wchar_t* deselectSound;
    const wchar_t* secondSound;
    const wchar_t* finalSwapSound;   // at the click of the last swap; "" none
    const wchar_t* solveSound;       // when a skip sends every piece home
    const wchar_t* completionSound;  // "" none
    ELanding landing;
    const wchar_t* landSound;  // "" none
    EDraw draw;
    // The draw order follows the swaps (the pictures draw in index order).
    bool keepsOrder;
    // The placed count returns to 0 at the completion.
    bool clearsPlacedOnCompletion;
};

// The traits of each swap scene's script, by class.
const SSwapTraits& SwapTraits17MG3();
const SSwapTraits& SwapTraits29MG10();
const SSwapTraits& SwapTraits45MG3();
const SSwapTraits& SwapTraits45MG4();
const SSwapTraits& SwapTraits45MG8();

// The start moves of 1-based pairs (a goes to b's target and b to a's) and
// 1-based single moves (piece to the target of piece).
std::vector<SSwapMove> SwapMovesFromPairs(std::initializer_list<std::pair<int, int>> pairs,
                                          std::initializer_list<std::pair<int, int>> singles = {});
