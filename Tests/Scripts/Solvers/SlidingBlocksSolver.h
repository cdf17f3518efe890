// The sliding blocks solved by real input: a breadth-first search over
// single-cell moves from the layout the loaded script holds (the six
// singles alike), replayed as one drag per run of moves of a block along
// one line, from the block's shown place. Everything is read from the
// loaded script, so the same solver plays the harness scene and the demo's.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <queue>
#include <vector>

#include "QRNGame/StaticObject3D.h"
#include "Scripts/ScriptFixture.h"
#include "Scripts/Sliding/Level_29_MG2.h"

namespace scripttest {

struct STrayCell {
    int column = 0, row = 0;
    bool operator==(const STrayCell&) const = default;
};
using STrayLayout = std::array<STrayCell, CLevel_29_MG2::kBlocks>;

// A run: `cells` moves of one block the same way (dc, dr), one drag.
struct SBlockRun {
    int block = 0;
    int dc = 0, dr = 0;
    int cells = 1;
};

class CTraySearch {
public:
    explicit CTraySearch(const CLevel_29_MG2& tray) {
        for (int n = 0; n < CLevel_29_MG2::kBlocks; ++n) {
            const SSlideBlock& block = *tray.GetBlock(n);
            kinds_[n] = block.kind;
            targets_[n] = {block.targetColumn, block.targetRow};
            start_[n] = {block.column, block.row};
        }
    }

    EBlockKind Kind(int n) const { return kinds_[n]; }
    int Width(int n) const { return kinds_[n] == EBlockKind::Wide || kinds_[n] == EBlockKind::Square ? 2 : 1; }
    int Height(int n) const { return kinds_[n] == EBlockKind::Tall || kinds_[n] == EBlockKind::Square ? 2 : 1; }
    const STrayLayout& Start() const { return start_; }

    // [row][column]: the block there + 1, 0 free.
    std::array<std::array<int, kTrayColumns>, kTrayRows> GridOf(const STrayLayout& layout) const {
        std::array<std::array<int, kTrayColumns>, kTrayRows> grid{};
        for (int n = 0; n < CLevel_29_MG2::kBlocks; ++n)
            for (int r = 0; r < Height(n); ++r)
                for (int c = 0; c < Width(n); ++c) grid[layout[n].row + r][layout[n].column + c] = n + 1;
        return grid;
    }

    // The fewest single-cell moves to a solved tray, as runs (empty when none).
    std::vector<SBlockRun> Solve(int* moveCount = nullptr) const {
        return Search([this](const STrayLayout& layout) { return Solved(layout); }, -1, moveCount);
    }
    // The fewest to a layout `goal` accepts that never pass a solved one;
    // `marked`, a single, is told apart from the other singles (-1 none).
    std::vector<SBlockRun> SolveTo(const std::function<bool(const STrayLayout&)>& goal, int marked) const {
        return Search(goal, marked, nullptr);
    }

    bool AtTarget(const STrayLayout& layout, int n) const {
        SSlideBlock probe(nullptr, nullptr);
        probe.kind = kinds_[n];
        probe.column = layout[n].column;
        probe.row = layout[n].row;
        probe.targetColumn = targets_[n].column;
        probe.targetRow = targets_[n].row;
        return probe.IsAtTarget();
    }
    bool Solved(const STrayLayout& layout) const {
        for (int n = 0; n < CLevel_29_MG2::kBlocks; ++n)
            if (!AtTarget(layout, n)) return false;
        return true;
    }

private:
    std::vector<SBlockRun> Search(const std::function<bool(const STrayLayout&)>& goal, int marked, int* moveCount) const {
        std::map<uint64_t, std::pair<STrayLayout, SBlockRun>> from;
        std::queue<STrayLayout> open;
        from[Key(start_, marked)] = {start_, {-1, 0, 0, 0}};
        open.push(start_);
        while (!open.empty()) {
            const STrayLayout at = open.front();
            open.pop();
            if (goal(at)) {
                std::vector<SBlockRun> moves;
                for (uint64_t key = Key(at, marked); from[key].second.block >= 0; key = Key(from[key].first, marked))
                    moves.push_back(from[key].second);
                std::reverse(moves.begin(), moves.end());
                if (moveCount) *moveCount = static_cast<int>(moves.size());
                return Runs(moves);
            }
            if (Solved(at)) continue;
            const auto grid = GridOf(at);
            for (int n = 0; n < CLevel_29_MG2::kBlocks; ++n)
                for (const SBlockRun& move : {SBlockRun{n, 1, 0}, SBlockRun{n, -1, 0}, SBlockRun{n, 0, 1}, SBlockRun{n, 0, -1}}) {
                    if (!CanMove(at, grid, move)) continue;
                    STrayLayout next = at;
                    next[n].column += move.dc;
                    next[n].row += move.dr;
                    if (from.emplace(Key(next, marked), std::make_pair(at, move)).second) open.push(next);
                }
        }
        return {};
    }
    // The singles are alike, but for the marked one: sorted in the key.
    uint64_t Key(const STrayLayout& layout, int marked) const {
        std::vector<int> singles;
        uint64_t key = 0;
        for (int n = 0; n < CLevel_29_MG2::kBlocks; ++n) {
            const int cell = layout[n].row * kTrayColumns + layout[n].column;
            if (kinds_[n] == EBlockKind::Single && n != marked)
                singles.push_back(cell);
            else
                key = key * 20 + static_cast<uint64_t>(cell);
        }
        std::sort(singles.begin(), singles.end());
        for (const int cell : singles) key = key * 20 + static_cast<uint64_t>(cell);
        return key;
    }
    bool CanMove(const STrayLayout& layout, const std::array<std::array<int, kTrayColumns>, kTrayRows>& grid,
                 const SBlockRun& move) const {
        const int n = move.block;
        const STrayCell to{layout[n].column + move.dc, layout[n].row + move.dr};
        if (to.column < 0 || to.row < 0 || to.column + Width(n) > kTrayColumns || to.row + Height(n) > kTrayRows)
            return false;
        for (int r = 0; r < Height(n); ++r)
            for (int c = 0; c < Width(n); ++c) {
                const int there = grid[to.row + r][to.column + c];
                if (there != 0 && there != n + 1) return false;
            }
        return true;
    }
    static std::vector<SBlockRun> Runs(const std::vector<SBlockRun>& moves) {
        std::vector<SBlockRun> runs;
        for (const SBlockRun& move : moves) {
            if (!runs.empty() && runs.back().block == move.block && runs.back().dc == move.dc && runs.back().dr == move.dr)
                ++runs.back().cells;
            else
                runs.push_back({move.block, move.dc, move.dr, 1});
        }
        return runs;
    }

    std::array<EBlockKind, CLevel_29_MG2::kBlocks> kinds_{};
    STrayLayout targets_{}, start_{};
};

// The drag of a run: from the block's shown place, a pitch a cell along its
// line (rows run down the screen, so a row further is z lower).
inline void DragRun(CScriptHarness& harness, const SSlideBlock& block, const SBlockRun& run, int framesPerCell = 8) {
    const qrnmath::Vec3f at = block.object->GetPosition3D();
    const qrnmath::Vec3f to{at.x + kPitchX * static_cast<float>(run.dc * run.cells), 0.0f,
                            at.z - kPitchZ * static_cast<float>(run.dr * run.cells)};
    harness.Drag(at, to, framesPerCell * run.cells);
}

// Plays the loaded tray to its end; false when it is no tray or no solution was found.
inline bool SolveSlidingBlocks(CScriptHarness& harness) {
    auto* tray = dynamic_cast<CLevel_29_MG2*>(harness.Level());
    if (!tray || !tray->GetBlock(0)) return false;
    const std::vector<SBlockRun> runs = CTraySearch(*tray).Solve();
    for (const SBlockRun& run : runs) DragRun(harness, *tray->GetBlock(run.block), run);
    harness.Frames(2);
    return !runs.empty();
}

}  // namespace scripttest

namespace solvers {

// In the game the episode's start hides the sunk blocks while the tray is
// unsolved; the harness runs no episode, so that is done here and the start
// run again (once: the blocks are not set out anew afterwards).
inline void PrepareSlidingBlocks(scripttest::CScriptHarness& h) {
    const int sunk = h.Scene()->GetObjectIndex(L"S_blokiUtopleni");
    if (sunk < 0 || !h.Scene()->Objects[static_cast<size_t>(sunk)].Visible) return;
    h.Scene()->Objects[static_cast<size_t>(sunk)].Visible = 0;
    h.Act(L"a_back_start");
    h.Frames(10);
}

// The play-script writer's entry (WorkshopPuzzles.h).
inline bool SolveSlidingBlocks(scripttest::CScriptHarness& h) {
    PrepareSlidingBlocks(h);
    return scripttest::SolveSlidingBlocks(h);
}

}  // namespace solvers
