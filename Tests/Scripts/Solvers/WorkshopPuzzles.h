// The puzzles of Greta's Workshop that Demo/Play/workshop.play solves, in
// the order it plays them (Tests/PlayWriter writes the script). A line per
// puzzle: its scene file, the start actions the episode runs when the scene
// is entered (empty: none; several are separated by spaces and run in
// order), the action its script runs once solved, and its
// solver (one file of this folder). Where it hangs, its room and its door
// or cabinet, comes from the episode.
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "AsteroidsSolver.h"
#include "Bolts.h"
#include "Constellation.h"
#include "CubeLock.h"
#include "GeneratorSolver.h"
#include "Globes.h"
#include "Jumpers.h"
#include "LatchBoxSolver.h"
#include "ManipulatorArm.h"
#include "Mechanism.h"
#include "Memory.h"
#include "NestedWeights.h"
#include "Planets.h"
#include "Pyramids.h"
#include "RadarTuner.h"
#include "RingDial.h"
#include "SixChipRow.h"
#include "SixDiscs.h"
#include "SlidingBlocksSolver.h"
#include "SlidingStones.h"
#include "StoneFieldSolver.h"
#include "SwapPictures.h"
#include "SymbolLocks.h"
#include "SymbolRingsSolver.h"
#include "ThreeDials.h"
#include "TogglePanel.h"
#include "TwoRows.h"
#include "WheelsSolver.h"
#include "Wires.h"

namespace solvers {

struct SWorkshopPuzzle {
    const wchar_t* scene;
    const wchar_t* start;
    const wchar_t* completion;
    bool (*solve)(CScriptHarness&);
};

// The puzzle's start actions, in the order the episode runs them.
inline std::vector<std::wstring> StartActions(const SWorkshopPuzzle& puzzle) {
    std::wistringstream names(puzzle.start);
    std::vector<std::wstring> actions;
    for (std::wstring name; names >> name;) actions.push_back(name);
    return actions;
}

// Runs the puzzle's start actions in the harness, as the episode does.
inline void RunStart(CScriptHarness& h, const SWorkshopPuzzle& puzzle) {
    for (const std::wstring& name : StartActions(puzzle)) h.Act(name);
}

inline const SWorkshopPuzzle kWorkshopPuzzles[] = {
    {L"Back_44_reg_5.xml", L"", L"a_cod_rightB44R5", SolveSixChipRow},
    {L"Back_49_MG10.xml", L"", L"a_Back_49_MG10_complete", SolveSlidingStones},
    {L"Back_41_MG2.xml", L"a_start_b41mg2", L"a_final_effect_b41mg2", SolveRingDial},
    {L"Back_03_MG1.xml", L"a_start_minigame_b3_mg1", L"a_final_b3_mg1", SolveSixDiscs},
    {L"Back_33_MG11.xml", L"", L"Back33_MG11_is_end", SolvePlanets},
    {L"Back_27_MG8.xml", L"a_b27_mg8_start_minigame", L"a_b27_mg_complete", SolveConstellation},
    {L"Back_15_MG_14.xml", L"", L"a_final_effect_b15mg14", SolveMemory},
    {L"Back_24_MG5.xml", L"", L"a_b24mg5_minigame_end", SolveMechanism},
    {L"Back_51_MG11.xml", L"", L"a_b51_mg11_complete", SolveLatchBox},
    {L"Back_29_MG2.xml", L"", L"a_end_B29_MG2", SolveSlidingBlocks},
    {L"Back_18_MG_7.xml", L"", L"a_b18_mg7_complete", SolveAsteroids},
    {L"Back_46-1.xml", L"", L"a_b46_1_can_take_pyramid", SolveStoneField},  // then the pyramid taken: the episode's find
    {L"Back_54_reg_3.xml", L"", L"a_mainipulyator_B54R3_end", SolveManipulatorArm},
    {L"Back_10_MG9.xml", L"a_startMG9", L"a_endMG9", SolveRadarTuner},
    {L"Back_41-1.xml", L"a_start_game_generator_41_1", L"a_final_effect_b41_generator", SolveGenerator},
    {L"Back_54_MG15.xml", L"a_b54_mg15_start_mg", L"a_b54_mg15_complete", SolveSymbolRings},
    {L"Back_43_MG14.xml", L"B55MG19Start", L"a_Back_43_MG14_complete", SolveWheels},
    {L"Back_47_MG7.xml", L"a_start_minigame_b47mg7", L"a_Back_47_MG7_complete", SolveNestedWeights},  // once its items are in
    {L"Back_9_MG2.xml", L"a_start_minigame_b9_mg2", L"a_final_b9_mg2", SolveWires},
    {L"Back_19_MG4.xml", L"", L"End_mini_game_back19MG4", SolveThreeDials},
    {L"Back_50.xml", L"a_start_buttons_b50", L"a_all_down_test_b50", SolveTwoRows},
    {L"Back_7_reg_5.xml", L"a_buttons_go_go_b7r5", L"a_final_buttons_b7r5", SolveSymbolLock7},
    {L"Back_44_reg_4.xml", L"a_buttons_go_go_b44r4", L"a_final_buttons_b44r4", SolveSymbolLock44},
    {L"Back_26_reg_1.xml", L"a_start_simvoly_b26r1", L"a_final_effect_b26r1", SolveTogglePanel},
    {L"Back_1-1_reg_1.xml", L"a_start_kubiki_b1_1", L"a_kubiki_final_b_1_1", SolveCubeLock},  // its lever pulled last
    {L"Back_42_reg_1.xml", L"a_start_globus_b42r1", L"a_final_globus_b42r1", SolveGlobe},
    {L"Back_42_reg_2.xml", L"a_start_globus_b42r2", L"a_final_globus_b42r2", SolveGlobe},
    {L"Back_45_MG3.xml", L"a_start_minigame_b45mg3", L"a_final_b45mg3", SolveSwapPuzzle},
    {L"Back_45_MG4.xml", L"a_start_minigame_b45mg4", L"a_final_b45mg4", SolveSwapPuzzle},
    {L"Back_45_MG8.xml", L"a_start_minigame_b45mg8", L"a_final_b45mg8", SolveSwapPuzzle},
    {L"Back_17_MG3.xml", L"", L"a_end_minigame_back17", SolveSwapPuzzle},
    {L"Back_29_MG10.xml", L"a_enable_mini_game_back29", L"a_final_effect_b29mg10", SolveSwapPuzzle},
    {L"Back_28_reg_1.xml", L"a_start_B28R1", L"a_end_B28R1", SolveJumpers},
    {L"Back_28_reg_2.xml", L"a_start_B28R2", L"a_end_B28R2", SolveJumpers},
    {L"Back_48_MG16.xml", L"a_b48_mg16_mg_started", L"a_b48_mg16_complete", SolvePyramids},  // once its pyramids are in
    // the state actions of a first visit: every bolt lying, no hole set
    {L"Back_9_reg_2.xml",
     L"a_bolt_lejit_b9_r2_1 a_bolt_lejit_b9_r2_2 a_bolt_lejit_b9_r2_3 a_bolt_lejit_b9_r2_4 a_bolti_b9_r2_start",
     L"a_bolti_final_b9_r2", SolveBolts},
};

// The items a puzzle needs found in its room and put into it (its push
// tasks) before it starts, in the order they are found and put in: the
// script clicks each one's find in the room before the puzzle's door, and
// in the puzzle takes each from the bag onto its push place. The harness
// runs no episode: there the puzzle's start action stands for them.
struct SFoundItem {
    const wchar_t* scene;
    const wchar_t* item;
};

inline const SFoundItem kFoundItems[] = {
    {L"Back_10_MG9.xml", L"B9Chip"},
    {L"Back_54_MG15.xml", L"B54Knopka"},
    {L"Back_43_MG14.xml", L"B55KrygCentr"},
    {L"Back_47_MG7.xml", L"B47Gruzik1"},
    {L"Back_47_MG7.xml", L"B47Gruzik2"},
    {L"Back_48_MG16.xml", L"B48Piramidka1"},
    {L"Back_48_MG16.xml", L"B48Piramidka2"},
    {L"Back_48_MG16.xml", L"B48Piramidka3"},
};

}  // namespace solvers
