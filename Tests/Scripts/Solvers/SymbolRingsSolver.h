// The symbol rings solved by real clicks: a shortest run of presses found
// by a breadth-first search over the loaded script's rings (the points
// their slots stand on, each button's ring), each press on its button's
// object in the scene, the symbols left to come to rest between presses.
// Button 3 must be in place (or the puzzle started) first.
#pragma once

#include <algorithm>
#include <array>
#include <vector>

#include "Scripts/PermutationSearch.h"
#include "QRNGame/BaseGeometryObject.h"
#include "Scripts/ScriptFixture.h"
#include "Scripts/Permutation/Level_54_MG15.h"
#include "Scripts/SceneBinder.h"

namespace scripttest {

inline void SolveSymbolRings(CScriptHarness& harness) {
    auto* rings = dynamic_cast<CLevel_54_MG15*>(harness.Level());
    if (!rings) return;
    using SPoints = permutation::SSymbols;  // each symbol's point, an index into `points`
    std::vector<qrnmath::Vec2f> points;
    const auto pointOf = [&](const qrnmath::Vec2f& at) {
        for (size_t i = 0; i < points.size(); ++i) {
            const qrnmath::Vec2f d = points[i] - at;
            if (d.x * d.x + d.y * d.y < 1.0f) return static_cast<int>(i);
        }
        points.push_back(at);
        return static_cast<int>(points.size()) - 1;
    };
    struct SRingMove {
        int button;                 // 1..4
        std::array<int, 3> slots;   // its slots' points
    };
    std::vector<SRingMove> moves;
    for (const auto& ring : rings->GetRings()) {
        SRingMove move{};
        move.button = static_cast<int>(ring.Button - rings->GetButtons().data()) + 1;
        for (int slot = 0; slot < 3; ++slot) move.slots[slot] = pointOf(ring.Slots[slot]);
        moves.push_back(move);
    }
    SPoints start{}, first{}, second{};
    for (int s = 0; s < CLevel_54_MG15::kSymbols; ++s) {
        const auto& symbol = rings->GetSymbols()[s];
        start[s] = pointOf(symbol.Current);
        first[s] = pointOf(symbol.Target1);
        const bool hasSecond = symbol.Target2.x != 0.0f || symbol.Target2.y != 0.0f;
        second[s] = hasSecond ? pointOf(symbol.Target2) : first[s];
    }
    const std::vector<int> presses = permutation::ShortestSolution<SPoints>(
        start,
        [&](const SPoints& at) {
            std::vector<std::pair<int, SPoints>> next;
            for (const SRingMove& move : moves) next.emplace_back(move.button, permutation::TurnRing(at, move.slots));
            return next;
        },
        [&](const SPoints& at) {
            for (int s = 0; s < CLevel_54_MG15::kSymbols; ++s)
                if (at[s] != first[s] && at[s] != second[s]) return false;
            return true;
        });
    const auto idle = [&] {
        const auto& symbols = rings->GetSymbols();
        return std::all_of(symbols.begin(), symbols.end(), [](const auto& s) { return s.MoveTime <= 0.0f; });
    };
    for (int button : presses) {
        const auto* look = dynamic_cast<const qrngame::CBaseGeometryObject*>(
            harness.Level()->GetObjectByName(NumberedName(L"S_KnopkaDef_%.2d", button)));
        if (!look) return;
        harness.Click(look->GetPosition3D().x, look->GetPosition3D().z);
        for (int frame = 0; frame < 120 && !idle(); ++frame) harness.Frame();
    }
    harness.Frames(3);
}

}  // namespace scripttest

namespace solvers {

// The play-script writer's entry (WorkshopPuzzles.h).
inline bool SolveSymbolRings(scripttest::CScriptHarness& h) {
    scripttest::SolveSymbolRings(h);
    return true;
}

}  // namespace solvers
