// Every scene hung in Greta's Workshop, played off its solver's straight
// path as players play it. Tests/PlayWriter writes three routes for each
// line of kWorkshopRoutes into Demo/Play/Routes, and Tests/Routes plays
// them headless from one saved Workshop profile:
//
//   leave   out by the way back (a door's portal, a close-up's cross) at
//           once, then again after part of a solution, back in each time:
//           the puzzle shows what a new visit shows (`visit`), then it is
//           solved from there;
//   quit    the same part, then the game quits in order and is started
//           again from the saved profile: the puzzle shows what a reload
//           shows (`reload`), then it is solved;
//   wrong   where the puzzle's rules name a refusal or a reset for a move,
//           that move first (`wrong`), then the solution.
//
// A new puzzle gets its routes by its line here (its solver's line in
// WorkshopPuzzles.h first); docs/formats.md, "Route scripts", says more.
#pragma once

#include <string>
#include <vector>

#include "WorkshopPuzzles.h"
#include "WrongMoves.h"

namespace solvers {

// What a puzzle shows when it is entered again.
enum class EComesBack {
    StartPlaces,  // set out afresh, as on a first visit
    Progress,     // as it was left: what was done comes back
};

struct SWrongMove {
    bool (*play)(CScriptHarness&) = nullptr;  // null: the rules name no refusal or reset
    const wchar_t* heard = nullptr;           // a sound the refusal plays, if any
    bool showsStart = true;                   // settled, the puzzle shows its start again
};

struct SWorkshopRoute {
    const wchar_t* scene;
    // Puzzles of one kind (their scripts' folder): the sanitizer build plays
    // one route of each kind per family.
    const char* family;
    EComesBack visit = EComesBack::StartPlaces;
    EComesBack reload = EComesBack::StartPlaces;
    SWrongMove wrong{};
    // Where the leave route leaves the puzzle: the share of the solution
    // still to play at each leave, in order (0: closed again at once, with
    // no move made). Every puzzle is left at once and then halfway; one
    // whose progress comes back is left at more points of its way.
    std::vector<float> leaves{0.0f, 0.5f};
    // For a puzzle whose progress comes back through its scene's state
    // actions: those the episode runs on the next visit, read from what the
    // loaded puzzle holds now (its start included).
    std::vector<std::wstring> (*comingBack)(const CScriptHarness&) = nullptr;
    // A close-up opened and closed before the route's own (its twin,
    // whatever the order the player opens them in).
    const wchar_t* openedFirst = nullptr;
    // A puzzle the episode's data plays alone (no script puzzle, no
    // solver): its tasks clicked in order, "kind Name" each ("push" puts the
    // item from the bag), "|" where its routes leave it; `wrongSteps` are
    // clicked first in its wrong route; `foundFirst` ("room Name") is an item
    // found elsewhere first, which gives what it needs.
    const wchar_t* steps = nullptr;
    const wchar_t* wrongSteps = nullptr;
    const wchar_t* foundFirst = nullptr;
    // Objects (name prefixes, space-separated) that drift with time, trail
    // the cursor or fly at random: what a visit shows is compared without
    // them; and objects whose facing its rules let differ between visits.
    const wchar_t* drifting = nullptr;
    const wchar_t* anyFacing = nullptr;
    // Objects (name prefixes) that rise from nothing when their scene is
    // first shown in a run of the game, as a flicker that starts at 0 does:
    // that visit's first frame draws none of them and its first shot draws
    // each; a later visit finds them as they were left.
    const wchar_t* rising = nullptr;
};

// The state actions the bolts' episode runs on the next visit, from what
// the close-up holds now (its holes and its rack), then its start.
inline std::vector<std::wstring> BoltsComingBack(const CScriptHarness& h) {
    std::vector<std::wstring> actions;
    const auto* bolts = dynamic_cast<const CRegion_9_2*>(h.Scene());
    if (!bolts) return actions;
    for (int n = 1; n <= CRegion_9_2::kBolts; ++n) {
        // A bolt on the cursor or flying home still lies in the rack.
        const CRegion_9_2::SItem& bolt = bolts->Bolt(n - 1);
        if (bolt.available || bolt.flying || bolts->Held() == n - 1)
            actions.push_back(L"a_bolt_lejit_b9_r2_" + std::to_wstring(n));
        const CRegion_9_2::SSocket& hole = bolts->Socket(n - 1);
        if (!hole.empty && hole.loose) actions.push_back(L"a_bolt_stoit_b9r2_" + std::to_wstring(n));
        if (!hole.empty && !hole.loose) actions.push_back(L"a_bolt_zakruchen_b9r2_" + std::to_wstring(n));
    }
    actions.push_back(L"a_bolti_b9_r2_start");
    return actions;
}

inline const SWorkshopRoute kWorkshopRoutes[] = {
    // the hall's doors
    {.scene = L"Back_17_MG3.xml", .family = "Swap"},
    {.scene = L"Back_29_MG10.xml", .family = "Swap"},
    {.scene = L"Back_45_MG3.xml", .family = "Swap"},
    {.scene = L"Back_45_MG4.xml", .family = "Swap"},
    {.scene = L"Back_45_MG8.xml", .family = "Swap"},
    {.scene = L"Back_9_MG2.xml", .family = "Wires", .wrong = {WrongWires}},
    {.scene = L"Back_19_MG4.xml", .family = "Locks"},
    {.scene = L"Back_50.xml", .family = "Locks", .wrong = {WrongTwoRows}},
    // the hall's cabinets
    {.scene = L"Back_44_reg_5.xml",
     .family = "Permutation"},
    {.scene = L"Back_7_reg_5.xml", .family = "Locks", .wrong = {WrongSymbolLock7}},
    {.scene = L"Back_44_reg_4.xml", .family = "Locks", .wrong = {WrongSymbolLock44}},
    {.scene = L"Back_26_reg_1.xml", .family = "Locks"},
    {.scene = L"Back_1-1_reg_1.xml", .family = "Locks", .wrong = {WrongCubeLock}},
    {.scene = L"Back_42_reg_1.xml", .family = "Locks"},
    {.scene = L"Back_42_reg_2.xml", .family = "Locks"},
    {.scene = L"Back_9_reg_4.xml",
     .family = "Plain",
     .visit = EComesBack::Progress,
     .reload = EComesBack::Progress,
     .steps = L"mouse R94Rubilnik | mouse R94Klyuch",
     .wrongSteps = L"mouse R94Klyuch"},
    // the cellar's doors
    {.scene = L"Back_24_MG5.xml", .family = "Carry", .wrong = {WrongMechanism}},
    {.scene = L"Back_29_MG2.xml", .family = "Sliding", .wrong = {WrongSlidingBlocks, L"29_Kusochek_sdvigaetsya"}},
    {.scene = L"Back_51_MG11.xml", .family = "Sliding", .wrong = {WrongLatchBox}},
    {.scene = L"Back_46-1.xml", .family = "Sliding", .drifting = L"S_Maska"},
    {.scene = L"Back_47_MG7.xml",
     .family = "Sliding",
     .wrong = {WrongWeights, L"47_Gruzik_upersya"},
     .drifting = L"A_Glaz_"},
    // the sights, the range finder and the gun's turn follow the pointer
    // (a visit's first frame aims where the click that entered it left the
    // pointer, its shots where they moved it), the asteroids fly at random
    // with their labels, and a missile fired as it was left flies on; the
    // gun's two flickering glows warm up from nothing over the scene's first
    // second and flicker on from there
    {.scene = L"Back_18_MG_7.xml",
     .family = "Shooter",
     .drifting = L"S_Pricel_ O_Distograma O_CuFruBig1_01 S_B18Asteroid_ "
                 L"S_B18Number O_Ygolok_ S_Hint_ Data\\Particles\\Ambr_B18MG7_",
     .anyFacing = L"A_Pyshka A_Vustrel",
     .rising = L"A_PyshkaZasvet_02 A_PyshkaZasvet_03"},
    // its wave strips roll with time
    {.scene = L"Back_10_MG9.xml", .family = "Animated", .drifting = L"A_Polosa"},
    {.scene = L"Back_41-1.xml", .family = "Rotary", .wrong = {WrongGenerator}},
    // the cellar's cabinets
    {.scene = L"Back_9_reg_2.xml",
     .family = "Carry",
     .visit = EComesBack::Progress,
     .reload = EComesBack::Progress,
     .wrong = {WrongBolts},
     .leaves = {0.0f, 0.5f, 0.5f, 0.5f, 0.5f},
     .comingBack = BoltsComingBack},
    {.scene = L"Back_54_reg_3.xml", .family = "Animated", .wrong = {WrongArm, L"54_Klikaem_na_knopku"}},
    {.scene = L"Back_17_reg_1.xml",
     .family = "Plain",
     .steps = L"| push B17Shesternya",
     .foundFirst = L"Back_25.xml B25Shesternya"},
    // the loft's doors
    {.scene = L"Back_49_MG10.xml",
     .family = "Permutation",
     .wrong = {WrongSlidingStones, L"49_Klikaem_po_kamushku_0", false}},
    {.scene = L"Back_41_MG2.xml", .family = "Rotary"},
    {.scene = L"Back_03_MG1.xml", .family = "Rotary", .wrong = {WrongSixDiscs, L"03_Otpuskaem_kursor_s_diska", false}},
    {.scene = L"Back_33_MG11.xml", .family = "Rotary"},
    {.scene = L"Back_54_MG15.xml", .family = "Permutation"},
    // its start action sets every piece upright, a later visit's start
    // leaves them turned as its scramble turned them
    {.scene = L"Back_43_MG14.xml", .family = "Rotary", .anyFacing = L"S_SKryg"},
    {.scene = L"Back_48_MG16.xml", .family = "Rotate"},
    {.scene = L"Back_15_MG_14.xml", .family = "Toggle", .wrong = {WrongMemory, L"15_Dve_fishki_sami_zavernulas"}},
    {.scene = L"Back_27_MG8.xml", .family = "Toggle"},
    // the loft's cabinets
    {.scene = L"Back_28_reg_1.xml",
     .family = "Rotate",
     .openedFirst = L"Back_28_reg_2.xml"},
    {.scene = L"Back_28_reg_2.xml",
     .family = "Rotate",
     .openedFirst = L"Back_28_reg_1.xml"},
};

// The solver's line of a route's puzzle; null for a puzzle the episode
// plays alone.
inline const SWorkshopPuzzle* PuzzleOf(const SWorkshopRoute& route) {
    for (const SWorkshopPuzzle& puzzle : kWorkshopPuzzles)
        if (std::wstring(puzzle.scene) == route.scene) return &puzzle;
    return nullptr;
}

}  // namespace solvers
