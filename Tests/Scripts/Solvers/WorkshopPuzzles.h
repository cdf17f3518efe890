// The puzzles of Greta's Workshop that Demo/Play/workshop.play solves, in
// the order it plays them (Tests/PlayWriter writes the script). A line per
// puzzle: its scene file, the start action the episode runs when the scene
// is entered (empty: none), the action its script runs once solved, and its
// solver (one file of this folder). Where it hangs, its room and its door
// or cabinet, comes from the episode.
#pragma once

#include "LatchBoxSolver.h"
#include "Planets.h"
#include "RingDial.h"
#include "SixChipRow.h"
#include "SixDiscs.h"
#include "SlidingBlocksSolver.h"
#include "SlidingStones.h"
#include "StoneFieldSolver.h"
#include "SwapPictures.h"

namespace solvers {

struct SWorkshopPuzzle {
    const wchar_t* scene;
    const wchar_t* start;
    const wchar_t* completion;
    bool (*solve)(CScriptHarness&);
};

inline const SWorkshopPuzzle kWorkshopPuzzles[] = {
    {L"Back_44_reg_5.xml", L"", L"a_cod_rightB44R5", SolveSixChipRow},
    {L"Back_49_MG10.xml", L"", L"a_Back_49_MG10_complete", SolveSlidingStones},
    {L"Back_41_MG2.xml", L"a_start_b41mg2", L"a_final_effect_b41mg2", SolveRingDial},
    {L"Back_03_MG1.xml", L"a_start_minigame_b3_mg1", L"a_final_b3_mg1", SolveSixDiscs},
    {L"Back_33_MG11.xml", L"", L"Back33_MG11_is_end", SolvePlanets},
    {L"Back_51_MG11.xml", L"", L"a_b51_mg11_complete", SolveLatchBox},
    {L"Back_29_MG2.xml", L"", L"a_end_B29_MG2", SolveSlidingBlocks},
    {L"Back_46-1.xml", L"", L"a_b46_1_can_take_pyramid", SolveStoneField},  // then the pyramid taken: the episode's find
    {L"Back_45_MG3.xml", L"a_start_minigame_b45mg3", L"a_final_b45mg3", SolveSwapPuzzle},
    {L"Back_45_MG4.xml", L"a_start_minigame_b45mg4", L"a_final_b45mg4", SolveSwapPuzzle},
    {L"Back_45_MG8.xml", L"a_start_minigame_b45mg8", L"a_final_b45mg8", SolveSwapPuzzle},
    {L"Back_17_MG3.xml", L"", L"a_end_minigame_back17", SolveSwapPuzzle},
    {L"Back_29_MG10.xml", L"a_enable_mini_game_back29", L"a_final_effect_b29mg10", SolveSwapPuzzle},
};

}  // namespace solvers
