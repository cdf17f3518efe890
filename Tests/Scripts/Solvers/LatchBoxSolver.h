// The latch box ("Back_51_MG11.xml") solved by real input: the layout read
// from the loaded script, a shortest way found by breadth-first search over
// unit moves (a latch one cell along its line into free cells of the box),
// played one drag per run of moves of one latch, then the main latch pushed
// on against the left wall and its slide-out waited for.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <deque>
#include <map>
#include <utility>
#include <vector>

#include "Scripts/ScriptFixture.h"
#include "Scripts/Sliding/Level_51_MG11.h"

namespace scripttest {

constexpr int kLatchCount = CLevel_51_MG11::kLatches;

// A latch as the search sees it: its length, its axis and the cell line it
// lies on (row b for a latch along x, column a for one along z).
struct SLatchRule {
    int cells = 2;
    bool alongX = true;
    int line = 1;
};
using TLatchRules = std::array<SLatchRule, kLatchCount>;
// Each latch's moving coordinate (a along x, b along z), in half cells.
using TLatchLayout = std::array<int, kLatchCount>;

struct SLatchMove {
    int latch = -1;
    int step = 0;  // -1 toward lower coordinates, +1 toward higher
};

struct SLatchSearch {
    TLatchRules rules{};
    TLatchLayout start{};
    std::vector<TLatchLayout> reached;  // in the order the search took them
    std::vector<SLatchMove> solution;   // empty when the exit cells cannot be reached
};

// Grid coordinates of the centre of latch `latch` at `moving`.
inline qrnmath::Vec2f LatchCentre(const TLatchRules& rules, int latch, int moving) {
    const float m = static_cast<float>(moving) * 0.5f;
    const float line = static_cast<float>(rules[latch].line);
    return rules[latch].alongX ? qrnmath::Vec2f{m, line} : qrnmath::Vec2f{line, m};
}

inline std::array<qrnmath::Vec2f, kLatchCount> LatchCells(const TLatchRules& rules, const TLatchLayout& layout) {
    std::array<qrnmath::Vec2f, kLatchCount> cells;
    for (int i = 0; i < kLatchCount; ++i) cells[i] = LatchCentre(rules, i, layout[i]);
    return cells;
}

// Whether `latch` may stand at `moving`: every cell it would cover inside
// the 6 x 6 box and covered by no other latch.
inline bool LatchCellsFree(const TLatchRules& rules, const TLatchLayout& layout, int latch, int moving) {
    std::array<std::array<bool, 8>, 8> taken{};
    const auto cover = [&](int i, int m, bool mark) {
        bool free = true;
        for (int k = 0; k < rules[i].cells; ++k) {
            const int along = (m - (rules[i].cells - 1) + 2 * k) / 2;
            const int a = rules[i].alongX ? along : rules[i].line, b = rules[i].alongX ? rules[i].line : along;
            if (a < 1 || a > 6 || b < 1 || b > 6) {
                free = false;
            } else if (mark) {
                taken[a][b] = true;
            } else if (taken[a][b]) {
                free = false;
            }
        }
        return free;
    };
    for (int i = 0; i < kLatchCount; ++i)
        if (i != latch) cover(i, layout[i], true);
    return cover(latch, moving, false);
}

// The search from the latches' places in the loaded script; the goal is the
// main latch (0) on the two cells by the exit (a = 1.5).
inline SLatchSearch SearchLatchBox(const CLevel_51_MG11& box) {
    SLatchSearch search;
    for (int i = 0; i < kLatchCount; ++i) {
        const CLevel_51_MG11::SLatch& latch = box.GetBox().latches[static_cast<size_t>(i)];
        const float a = (latch.current.x - CLevel_51_MG11::kOriginX) / CLevel_51_MG11::kPitch;
        const float b = (latch.current.z - CLevel_51_MG11::kOriginZ) / CLevel_51_MG11::kPitch;
        search.rules[i] = {latch.cells, latch.alongX, static_cast<int>(std::lround(latch.alongX ? b : a))};
        search.start[i] = static_cast<int>(std::lround(2.0f * (latch.alongX ? a : b)));
    }
    const auto key = [](const TLatchLayout& layout) {
        std::uint64_t k = 0;
        for (int m : layout) k = k * 16 + static_cast<std::uint64_t>(m & 15);
        return k;
    };
    std::map<std::uint64_t, std::pair<std::uint64_t, SLatchMove>> parent{{key(search.start), {0, {}}}};
    std::deque<TLatchLayout> queue{search.start};
    std::uint64_t goal = 0;
    bool found = false;
    while (!queue.empty()) {
        const TLatchLayout layout = queue.front();
        queue.pop_front();
        search.reached.push_back(layout);
        if (!found && layout[0] == 3) {
            goal = key(layout);
            found = true;
        }
        for (int latch = 0; latch < kLatchCount; ++latch)
            for (int step : {-1, 1}) {
                TLatchLayout next = layout;
                next[latch] += 2 * step;
                if (!LatchCellsFree(search.rules, layout, latch, next[latch]) || parent.count(key(next))) continue;
                parent[key(next)] = {key(layout), {latch, step}};
                queue.push_back(next);
            }
    }
    for (std::uint64_t at = goal; found && parent[at].second.latch >= 0; at = parent[at].first)
        search.solution.insert(search.solution.begin(), parent[at].second);
    return search;
}

// Pressed on the latch's centre, moved along its line in steps of about 15
// to 10 short of `by` (arriving right on a cell with the exit beyond would
// already solve the box), released, and its snap let finish.
inline void DragLatchBy(CScriptHarness& harness, const CLevel_51_MG11& box, int latch, float by) {
    const CLevel_51_MG11::SLatch& held = box.GetBox().latches[static_cast<size_t>(latch)];
    const qrnmath::Vec3f from = held.current;
    const float to = by > 0.0f ? by - 10.0f : by + 10.0f;
    const qrnmath::Vec3f along = held.alongX ? qrnmath::Vec3f{to, 0.0f, 0.0f} : qrnmath::Vec3f{0.0f, 0.0f, to};
    harness.Drag(from, from + along, std::max(1, static_cast<int>(std::fabs(to) / 15.0f) + 1));
    harness.Frames(10);
}

// Runs of moves of one latch the same way, as (latch, cells signed).
inline std::vector<std::pair<int, int>> LatchDrags(const std::vector<SLatchMove>& solution) {
    std::vector<std::pair<int, int>> drags;
    for (const SLatchMove& move : solution) {
        if (!drags.empty() && drags.back().first == move.latch && (drags.back().second > 0) == (move.step > 0))
            drags.back().second += move.step;
        else
            drags.push_back({move.latch, move.step});
    }
    return drags;
}

// The main latch, by the exit, pushed on against the left wall, and the
// slide-out waited for (up to two seconds).
inline void PushLatchOut(CScriptHarness& harness, const CLevel_51_MG11& box) {
    const qrnmath::Vec3f main = box.GetBox().latches[0].current;
    harness.MoveTo(main);
    harness.Press();
    harness.Frame();
    harness.MoveTo(main.x - 20.0f, main.z);
    harness.Frame();
    harness.Release();
    harness.Frame();
    for (int frame = 0; frame < 120 && !box.IsDone(); ++frame) harness.Frame();
}

// Plays the loaded latch box to its end (nothing when the scene is not the
// latch box or no way out is found: the caller sees it unsolved).
inline void SolveLatchBox(CScriptHarness& harness) {
    const auto* box = dynamic_cast<const CLevel_51_MG11*>(harness.Scene());
    if (!box) return;
    harness.core.GetInput()->OnMouseInside(true);  // the pointer is over the window
    const SLatchSearch search = SearchLatchBox(*box);
    if (search.solution.empty()) return;
    for (const auto& [latch, cells] : LatchDrags(search.solution))
        DragLatchBy(harness, *box, latch, CLevel_51_MG11::kPitch * static_cast<float>(cells));
    PushLatchOut(harness, *box);
}

}  // namespace scripttest

namespace solvers {

// The play-script writer's entry (WorkshopPuzzles.h): it checks the
// completion ran.
inline bool SolveLatchBox(scripttest::CScriptHarness& h) {
    scripttest::SolveLatchBox(h);
    return true;
}

}  // namespace solvers
