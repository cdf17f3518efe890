// Wrong moves a player tries first, one for each Workshop puzzle whose
// rules name a refusal or a reset for it (WorkshopRoutes.h says what comes
// of each). Like the solvers they play by input alone, read where to click
// from the scene and the puzzle's state, and answer whether the move could
// be made; what the puzzle does with it is for the game to show.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "../PermutationSearch.h"
#include "LatchBoxSolver.h"
#include "Memory.h"
#include "NestedWeights.h"
#include "QRNGame/StaticObject3D.h"
#include "Scripts/Animated/Region_54_3.h"
#include "Scripts/Carry/Level_24_MG5.h"
#include "Scripts/Carry/Region_9_2.h"
#include "Scripts/Answers/LockAnswers.h"
#include "Scripts/Locks/CubeLock.h"
#include "Scripts/Locks/TwoRows.h"
#include "Scripts/Permutation/Level_49_MG10.h"
#include "Scripts/Rotary/Level_3_MG1.h"
#include "Scripts/ScriptMath.h"
#include "Scripts/Toggle/Level_15_MG_14.h"
#include "Scripts/Wires/Level_9_MG2.h"
#include "SlidingBlocksSolver.h"
#include "SolverSupport.h"
#include "SymbolLocks.h"

namespace solvers {

// The sliding stones: one stone slid into the free middle, then a click on
// a stone with no free place beside it: it only bumps.
inline bool WrongSlidingStones(CScriptHarness& h) {
    auto* stones = dynamic_cast<CLevel_49_MG10*>(h.Level());
    if (!stones) return false;
    const auto places = [&] {
        permutation::SStones at{};
        for (const auto& node : stones->GetNodes()) at[static_cast<size_t>(node.Id)] = node.Stone ? node.Stone->Id : -1;
        return at;
    };
    const auto movable = [&](int stone) {
        const auto moves = permutation::StoneMoves(places());
        return std::any_of(moves.begin(), moves.end(), [&](const auto& move) { return move.first == stone; });
    };
    const auto& all = stones->GetStones();
    if (!ClickOn(h, all.front().HitMesh)) return false;
    h.Frames(60);
    for (const auto& stone : all)
        if (stone.Node && !movable(stone.Id)) return ClickOn(h, stone.HitMesh);
    return false;
}

// The six discs: a disc in the middle of the row turned to its facing as
// loaded and let go: neither an end nor beside a fixed disc, it stays loose.
inline bool WrongSixDiscs(CScriptHarness& h) {
    auto* discs = dynamic_cast<CLevel_3_MG1*>(h.Level());
    if (!discs) return false;
    std::vector<const qrngame::CTriangleObject3D*> meshes;
    for (int i = 0; i < CLevel_3_MG1::kDiscs; ++i) meshes.push_back(discs->Disc(i).hitMesh);
    constexpr int kMiddle = CLevel_3_MG1::kDiscs / 2;
    constexpr float kFrom = 0.3f;
    const CLevel_3_MG1::SDisc& disc = discs->Disc(kMiddle);
    const std::optional<float> radius = GrabRadius(meshes, kMiddle, CLevel_3_MG1::kCentre, kFrom);
    if (!radius || !disc.object) return false;
    DragRound(h, CLevel_3_MG1::kCentre, *radius, kFrom,
              Wrap(AngleOf(disc.target) - AngleOf(disc.object->GetDirection3D())), 5.0f);
    return disc.free;
}

// The memory game: two tiles with different flags turned up (what each
// shows is its face's picture in the scene); they turn back by themselves.
inline bool WrongMemory(CScriptHarness& h) {
    auto* game = dynamic_cast<CLevel_15_MG_14*>(h.Level());
    if (!game) return false;
    for (int other = 1; other < CLevel_15_MG_14::kChips; ++other) {
        if (FacePicture(*game, other) == FacePicture(*game, 0)) continue;
        if (!ClickOn(h, game->Chip(0).hitMesh) || !FramesUntil(h, [&] { return game->Chip(0).open; }, 120)) return false;
        if (!ClickOn(h, game->Chip(other).hitMesh)) return false;
        return FramesUntil(h, [&] { return game->FirstChip() < 0 && !game->IsBusy(); }, 240);
    }
    return false;
}

// The mechanism: part 2 carried onto its place before part 1 is in: it
// goes home without a sound.
inline bool WrongMechanism(CScriptHarness& h) {
    auto* mechanism = dynamic_cast<CLevel_24_MG5*>(h.Level());
    if (!mechanism) return false;
    const CLevel_24_MG5::SCarriedPart& part = mechanism->Part(1);
    if (!ClickOn(h, part.bodyHit) || !ClickOn(h, part.placeHit)) return false;
    return FramesUntil(h, [&] { return !part.move.IsMoving(); }, 120);
}

// The latch box: a latch dragged a cell toward a latch right beside it: it
// does not move.
inline bool WrongLatchBox(CScriptHarness& h) {
    const auto* box = dynamic_cast<const CLevel_51_MG11*>(h.Scene());
    if (!box) return false;
    h.core.GetInput()->OnMouseInside(true);
    const scripttest::SLatchSearch search = scripttest::SearchLatchBox(*box);
    for (int latch = 0; latch < scripttest::kLatchCount; ++latch)
        for (const int step : {-1, 1}) {
            const int to = search.start[latch] + 2 * step;
            // Blocked by another latch, not by the wall: the cells are in the box.
            scripttest::TLatchRules alone = search.rules;
            scripttest::TLatchLayout empty = search.start;
            for (int other = 0; other < scripttest::kLatchCount; ++other)
                if (other != latch) empty[other] = 100;  // out of the way
            const bool inBox = scripttest::LatchCellsFree(alone, empty, latch, to);
            if (!inBox || scripttest::LatchCellsFree(search.rules, search.start, latch, to)) continue;
            scripttest::DragLatchBy(h, *box, latch, CLevel_51_MG11::kPitch * static_cast<float>(step));
            return true;
        }
    return false;
}

// The sliding blocks: a block that may move dragged less than half a
// pitch and let go: it goes back onto its cell.
inline bool WrongSlidingBlocks(CScriptHarness& h) {
    PrepareSlidingBlocks(h);
    auto* tray = dynamic_cast<CLevel_29_MG2*>(h.Level());
    if (!tray || !tray->GetBlock(0)) return false;
    const std::vector<scripttest::SBlockRun> runs = scripttest::CTraySearch(*tray).Solve();
    if (runs.empty()) return false;
    const scripttest::SBlockRun& run = runs.front();
    const SSlideBlock& block = *tray->GetBlock(run.block);
    const qrnmath::Vec3f at = block.object->GetPosition3D();
    const qrnmath::Vec3f to{at.x + 0.3f * kPitchX * static_cast<float>(run.dc), 0.0f,
                            at.z - 0.3f * kPitchZ * static_cast<float>(run.dr)};
    h.Drag(at, to, 6);
    h.Frames(10);
    return true;
}

// The arm: "down" at the first pose: the button only clicks.
inline bool WrongArm(CScriptHarness& h) {
    auto* arm = dynamic_cast<CRegion_54_3*>(h.Scene());
    if (!arm || !arm->Button(CRegion_54_3::kDown)) return false;
    return ClickOn(h, arm->Button(CRegion_54_3::kDown)->hitMesh);
}

// The generator: the test button pressed with nothing set: the arrows jump
// and fall back, and the panel takes nothing for a second. (In the game the
// click is the button's mouse task done; the harness has no episode to turn
// it into the action the script answers, so it is run here.)
inline bool WrongGenerator(CScriptHarness& h) {
    const auto* button = dynamic_cast<const qrngame::CBaseGeometryObject*>(h.Level()->GetObjectByName(L"B41-1Knopka"));
    if (!button) return false;
    h.Click(button->GetPosition3D().x, button->GetPosition3D().z);
    h.Act(L"del_mouse_B41-1Knopka");
    h.Frames(150);
    return true;
}

// The weights: the weight that carries all the others dragged on past where
// the first of them meets its rail's end, the group stopping there, and
// back to where it was taken before it is let go.
inline bool WrongWeights(CScriptHarness& h) {
    auto* weights = dynamic_cast<CLevel_47_MG7*>(h.Level());
    if (!weights) return false;
    const CWeightsSearch search(*weights);
    int all = 0;
    for (int w = 1; w < CWeightsSearch::kWeights; ++w)
        if (search.Carries(w, all) && !search.Carries(all, w)) all = w;
    const float past = search.GroupShift(search.Start(), all, 1000.0f) + 60.0f;
    const qrnmath::Vec3f at = weights->GetWeights()[static_cast<size_t>(all)].weight->GetPosition3D();
    constexpr int kSteps = 20;
    h.MoveTo(at);
    h.Press();
    h.Frame();
    for (int step = 1; step <= 2 * kSteps; ++step) {
        const float share = static_cast<float>(step <= kSteps ? step : 2 * kSteps - step) / kSteps;
        h.MoveTo(at.x + past * share, at.z);
        h.Frame();
    }
    h.Release();
    h.Frames(10);
    return true;
}

// The wires: an end of the first wire, then an end of the second: the
// choice is dropped.
inline bool WrongWires(CScriptHarness& h) {
    auto* wires = dynamic_cast<CLevel_9_MG2*>(h.Level());
    if (!wires) return false;
    const CWireBoard& board = wires->Board();
    return ClickOn(h, board.ends[0][0].hitMesh) && ClickOn(h, board.ends[1][0].hitMesh);
}

// The two rows: all six pressed in their row order, not the answer's: the
// row is reset. (The episode then arms it again; the harness has none, so
// its start action is run here.)
inline bool WrongTwoRows(CScriptHarness& h) {
    auto* rows = dynamic_cast<CLevel_50*>(h.Level());
    if (!rows) return false;
    std::array<int, CLevel_50::kButtons> places{};
    for (int b = 0; b < CLevel_50::kButtons; ++b) places[static_cast<size_t>(b)] = b;
    if (places == lockanswers::kRowPressPlaces) return false;
    for (int b = 0; b < CLevel_50::kButtons; ++b)
        if (!ClickOn(h, rows->Button(b).hitMesh)) return false;
    h.Frames(60);
    h.Act(L"a_start_buttons_b50");
    return true;
}

// A symbol lock: its five symbols pressed in their own order, not the
// answer's: the lock goes off, and the episode arms it again (run here by
// its arming action: the harness has no episode).
inline bool WrongSymbolLock(CScriptHarness& h, const wchar_t* hitFormat, const wchar_t* arming) {
    const auto* lock = dynamic_cast<const CSymbolLock*>(h.Scene());
    if (!lock || !lock->IsArmed()) return false;
    for (int button = 0; button < 5; ++button)
        if (!ClickOn(h, HitMeshNamed(h, qrncore::FormatWide(hitFormat, button + 1)))) return false;
    h.Frames(60);
    h.Act(arming);
    return lock->IsArmed();
}
inline bool WrongSymbolLock7(CScriptHarness& h) { return WrongSymbolLock(h, L"T_Knopka%d", L"a_buttons_go_go_b7r5"); }
inline bool WrongSymbolLock44(CScriptHarness& h) {
    return WrongSymbolLock(h, L"TM_B44R4Simvol%d", L"a_buttons_go_go_b44r4");
}

// The cube lock: the lever pulled with the cubes as they start: nothing
// opens and the lock stays as it was. (The lever's click runs the test in
// the game; the harness has no episode, so it is run here.)
inline bool WrongCubeLock(CScriptHarness& h) {
    auto* lock = dynamic_cast<CRegion_1_1_1*>(h.Scene());
    if (!lock || !lock->IsArmed()) return false;
    const auto& levers = h.Scene()->SimpleInfo[L"mouse"];
    if (levers.size() != 1 || levers.front().ind < 0 || levers.front().ind >= static_cast<int>(h.Scene()->Objects.size()))
        return false;
    if (!ClickOn(h, h.Scene()->Objects[static_cast<size_t>(levers.front().ind)].HitMesh)) return false;
    h.Act(L"a_test_correct_final_b1_1");
    h.Frames(30);
    return lock->IsArmed();
}

// The bolts: an empty hole clicked with nothing in hand: it says what it
// needs.
inline bool WrongBolts(CScriptHarness& h) {
    auto* bolts = dynamic_cast<CRegion_9_2*>(h.Scene());
    if (!bolts || bolts->Held() >= 0) return false;
    return ClickOn(h, bolts->Socket(0).bolt);
}

}  // namespace solvers
