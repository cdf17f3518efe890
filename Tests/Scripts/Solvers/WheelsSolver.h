// The linked wheels solved by real input: a shortest run of wheel turns
// found by a breadth-first search over the script's `TurnWheel` (the big
// wheel dragged a third of a turn either way, a small wheel clicked on its
// side away from the big wheel, which turns it a step back), then both
// rings dragged home the short way round. Centres and radii are read from
// the loaded scene: the wheels' objects, their pieces' places and the
// rings' hit meshes. The puzzle must have been started (its hub in place).
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include "Scripts/PermutationSearch.h"
#include "QRNGame/BaseGeometryObject.h"
#include "QRNGame/TriangleObject3D.h"
#include "Scripts/ScriptFixture.h"
#include "Scripts/Rotary/Level_43_MG14.h"
#include "Scripts/SceneBinder.h"

namespace scripttest {

namespace wheelsolver {

inline qrnmath::Vec3f Place(CScriptHarness& harness, const std::wstring& name) {
    const auto* object = dynamic_cast<const qrngame::CBaseGeometryObject*>(harness.Level()->GetObjectByName(name));
    return object ? object->GetPosition3D() : qrnmath::Vec3f{};
}

inline float Distance(const qrnmath::Vec3f& a, const qrnmath::Vec3f& b) { return std::hypot(a.x - b.x, a.z - b.z); }

// The middle of a ring's band, found along one direction from its centre.
inline float BandRadius(const qrngame::CTriangleObject3D& mesh, const qrnmath::Vec3f& centre, float angle) {
    float inner = -1.0f, outer = -1.0f;
    for (float r = 0.0f; r < 600.0f; r += 1.0f) {
        float height = 0.0f;
        const qrnmath::Vec3f at{centre.x + r * std::cos(angle), 0.0f, centre.z + r * std::sin(angle)};
        if (!mesh.PickOrthoPointY(at, height)) continue;
        if (inner < 0.0f) inner = r;
        outer = r;
    }
    return (inner + outer) / 2.0f;
}

// A drag along an arc, the cursor resting a frame at its start first, and
// the parts left to settle.
inline void Arc(CScriptHarness& harness, const qrnmath::Vec3f& centre, float radius, float from, float to) {
    harness.MoveTo(centre.x + radius * std::cos(from), centre.z + radius * std::sin(from));
    harness.Frame();
    harness.DragArc(centre, radius, from, to, std::max(6, static_cast<int>(std::fabs(to - from) * radius / 5.0f)));
    harness.Frames(60);
}

}  // namespace wheelsolver

inline void SolveWheels(CScriptHarness& harness) {
    using namespace wheelsolver;
    constexpr float kPi = std::numbers::pi_v<float>;
    auto* wheels = dynamic_cast<CLevel_43_MG14*>(harness.Level());
    if (!wheels) return;
    using TBoard = CLevel_43_MG14::TBoard;
    struct STurn {
        int wheel, steps;
    };
    // The player's turns: the big wheel either way, a small wheel by a click.
    static const STurn kTurns[] = {{0, 1}, {0, 2}, {1, 2}, {2, 2}, {3, 2}};
    const std::vector<int> turns = permutation::ShortestSolution<TBoard>(
        wheels->Board(),
        [](const TBoard& board) {
            std::vector<std::pair<int, TBoard>> next;
            for (int t = 0; t < 5; ++t) {
                TBoard turned = board;
                std::array<int, 9> orientations{};
                CLevel_43_MG14::TurnWheel(turned, orientations, kTurns[t].wheel, kTurns[t].steps);
                next.emplace_back(t, turned);
            }
            return next;
        },
        [](const TBoard& board) { return CLevel_43_MG14::IsBoardSolved(board); });

    const qrnmath::Vec3f big = Place(harness, L"S_Kryg_03");
    for (int t : turns) {
        const STurn& turn = kTurns[t];
        const TBoard board = wheels->Board();
        if (turn.wheel == 0) {
            // Inside the pieces' circle, clear of the small wheels' sides.
            const float radius = 0.8f * Distance(big, wheels->Piece(board[0][0]).object->GetPosition3D());
            Arc(harness, big, radius, 1.0f, 1.0f + (turn.steps == 1 ? 1.0f : -1.0f) * 2.0f * kPi / 3.0f);
            continue;
        }
        const qrnmath::Vec3f centre = Place(harness, NumberedName(L"S_SKryg%d_01", turn.wheel));
        const float radius = Distance(centre, wheels->Piece(board[turn.wheel][1]).object->GetPosition3D());
        const float away = Distance(centre, big);
        const qrnmath::Vec3f at{centre.x + (centre.x - big.x) / away * radius, 0.0f,
                                centre.z + (centre.z - big.z) / away * radius};
        harness.MoveTo(at);
        harness.Frame();
        harness.Click(at.x, at.z);
        harness.Frames(60);
    }
    // Each ring the short way home, a little past so that it locks.
    for (int r = 0; r < 2; ++r) {
        const CLevel_43_MG14::SRing& ring = wheels->Ring(r);
        if (!ring.hitMesh || !ring.object || ring.position == 0) continue;
        const qrnmath::Vec3f centre = wheels->Ring(0).object->GetPosition3D();
        const float radius = BandRadius(*ring.hitMesh, centre, 0.5f);
        const int forward = (9 - ring.position) % 9;
        const float sweep = forward <= ring.position ? forward * 2.0f * kPi / 9.0f + 0.05f
                                                     : -(ring.position * 2.0f * kPi / 9.0f + 0.05f);
        Arc(harness, centre, radius, 0.5f, 0.5f + sweep);
    }
}

}  // namespace scripttest

namespace solvers {

// The play-script writer's entry (WorkshopPuzzles.h).
inline bool SolveWheels(scripttest::CScriptHarness& h) {
    scripttest::SolveWheels(h);
    return true;
}

}  // namespace solvers
