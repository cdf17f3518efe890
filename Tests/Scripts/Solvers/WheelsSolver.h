// The linked wheels solved by real input, from the puzzle's rules and what
// the scene shows, never from the script's own tables or moves: the board is
// read from where the nine pieces are drawn (three places on each small
// wheel, the first of each shared with the big wheel), a shortest run of
// turns is found by breadth-first search over the rules' turns (the big
// wheel dragged a third of a turn either way: its three shared places
// move on one; a small wheel clicked on its side away from the big wheel:
// it turns a step back), then both rings are dragged home the short way
// round, each ring's place read from the way it faces.
//
// The rules' solved board: each small wheel holds its own three pieces,
// the one the big wheel shares in its first place; the pieces are named
// as the puzzle's rules name them (below). The puzzle must have been
// started (its hub in place).
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <optional>
#include <vector>

#include "QRNCore/WideFormat.h"
#include "QRNGame/BaseGeometryObject.h"
#include "QRNGame/TriangleObject3D.h"
#include "Scripts/PermutationSearch.h"
#include "Scripts/ScriptFixture.h"

namespace scripttest {

namespace wheelsolver {

constexpr float kPi = std::numbers::pi_v<float>;

// Piece p's object, as the rules name it: its small wheel and number. The
// pieces 3(k - 1) .. 3(k - 1) + 2 belong on small wheel k, the first of
// them on its place shared with the big wheel.
constexpr std::array<std::array<int, 2>, 9> kPieceNames = {
    {{1, 4}, {1, 3}, {1, 2}, {2, 4}, {2, 2}, {2, 3}, {3, 2}, {3, 3}, {3, 4}}};

// Place 3(k - 1) + s is slot s of small wheel k; slot 0 of small wheel k is
// also slot k - 1 of the big wheel. The board holds the piece on each place.
using TWheels = std::array<int, 9>;

// The rules' turn of a wheel by n steps: its slots (s0, s1, s2) become
// (s2, s0, s1), n times.
inline TWheels Turn(TWheels board, int wheel, int n) {
    for (int step = 0; step < n; ++step) {
        const std::array<int, 3> places = wheel == 0 ? std::array<int, 3>{0, 3, 6}
                                                     : std::array<int, 3>{3 * (wheel - 1), 3 * (wheel - 1) + 1,
                                                                          3 * (wheel - 1) + 2};
        const TWheels old = board;
        board[static_cast<size_t>(places[0])] = old[static_cast<size_t>(places[2])];
        board[static_cast<size_t>(places[1])] = old[static_cast<size_t>(places[0])];
        board[static_cast<size_t>(places[2])] = old[static_cast<size_t>(places[1])];
    }
    return board;
}

inline bool IsSolved(const TWheels& board) {
    for (int place = 0; place < 9; ++place) {
        const int piece = board[static_cast<size_t>(place)];
        if (piece / 3 != place / 3 || ((place % 3 == 0) != (piece % 3 == 0))) return false;
    }
    return true;
}

inline float Distance(const qrnmath::Vec3f& a, const qrnmath::Vec3f& b) { return std::hypot(a.x - b.x, a.z - b.z); }
inline float AngleAbout(const qrnmath::Vec3f& centre, const qrnmath::Vec3f& at) {
    return std::atan2(at.z - centre.z, at.x - centre.x);
}

inline const qrngame::CBaseGeometryObject* Object(const CScriptHarness& harness, const std::wstring& name) {
    return dynamic_cast<const qrngame::CBaseGeometryObject*>(harness.Scene()->GetObjectByName(name));
}

// The wheels as the scene shows them: centres, radii and the piece on each
// place; none when a piece or a wheel is missing or stands on no place.
struct SWheelsSeen {
    qrnmath::Vec3f big;
    std::array<qrnmath::Vec3f, 3> small{};
    std::array<qrnmath::Vec3f, 9> places{};
    float bigRadius = 0.0f;
    std::array<float, 3> smallRadius{};
    TWheels board{};
};

inline std::optional<SWheelsSeen> SeeWheels(const CScriptHarness& harness) {
    SWheelsSeen seen;
    const auto* big = Object(harness, L"S_Kryg_03");
    if (!big) return std::nullopt;
    seen.big = big->GetPosition3D();
    std::array<qrnmath::Vec3f, 9> pieces{};
    for (int p = 0; p < 9; ++p) {
        const auto* piece = Object(harness, qrncore::FormatWide(L"S_SKryg%d_%.2d", kPieceNames[p][0], kPieceNames[p][1]));
        if (!piece) return std::nullopt;
        pieces[static_cast<size_t>(p)] = piece->GetPosition3D();
    }
    // Each small wheel's three pieces are those nearest its centre.
    for (int k = 1; k <= 3; ++k) {
        const auto* wheel = Object(harness, qrncore::FormatWide(L"S_SKryg%d_01", k));
        if (!wheel) return std::nullopt;
        seen.small[static_cast<size_t>(k - 1)] = wheel->GetPosition3D();
    }
    std::array<std::array<int, 3>, 3> mine{};
    for (int k = 0; k < 3; ++k) {
        const qrnmath::Vec3f& centre = seen.small[static_cast<size_t>(k)];
        std::array<int, 9> order{};
        for (int p = 0; p < 9; ++p) order[static_cast<size_t>(p)] = p;
        std::sort(order.begin(), order.end(), [&](int a, int b) {
            return Distance(centre, pieces[static_cast<size_t>(a)]) < Distance(centre, pieces[static_cast<size_t>(b)]);
        });
        mine[static_cast<size_t>(k)] = {order[0], order[1], order[2]};
    }
    // The places the big wheel shares, one of each small wheel's: the three
    // that lie alike far from its centre (on its circle).
    std::array<int, 3> shared{};
    float least = 1e30f;
    for (const int a : mine[0])
        for (const int b : mine[1])
            for (const int c : mine[2]) {
                const float da = Distance(seen.big, pieces[static_cast<size_t>(a)]);
                const float db = Distance(seen.big, pieces[static_cast<size_t>(b)]);
                const float dc = Distance(seen.big, pieces[static_cast<size_t>(c)]);
                const float spread = std::max({da, db, dc}) - std::min({da, db, dc});
                if (spread < least) least = spread, shared = {a, b, c};
            }
    for (int k = 0; k < 3; ++k) {
        const qrnmath::Vec3f& centre = seen.small[static_cast<size_t>(k)];
        const float first = AngleAbout(centre, pieces[static_cast<size_t>(shared[static_cast<size_t>(k)])]);
        // Slot s lies a third of a turn further on, counterclockwise, than s - 1.
        const auto slotOf = [&](int piece) {
            float turn = AngleAbout(centre, pieces[static_cast<size_t>(piece)]) - first;
            while (turn < -0.1f) turn += 2.0f * kPi;
            return static_cast<int>(std::lround(turn / (2.0f * kPi / 3.0f))) % 3;
        };
        std::array<bool, 3> taken{};
        for (const int piece : mine[static_cast<size_t>(k)]) {
            const int slot = slotOf(piece);
            if (taken[static_cast<size_t>(slot)]) return std::nullopt;
            taken[static_cast<size_t>(slot)] = true;
            seen.board[static_cast<size_t>(3 * k + slot)] = piece;
            seen.places[static_cast<size_t>(3 * k + slot)] = pieces[static_cast<size_t>(piece)];
        }
        seen.smallRadius[static_cast<size_t>(k)] = Distance(centre, pieces[static_cast<size_t>(shared[static_cast<size_t>(k)])]);
    }
    seen.bigRadius = Distance(seen.big, seen.places[0]);
    return seen;
}

// A ring's place (0 home to 8) as it faces: its +x axis turned by a ninth of
// a turn a place.
inline int RingPlace(const qrngame::CBaseGeometryObject& ring) {
    const qrnmath::Mat4f& m = ring.GetTempMatrix3D();
    const float angle = std::atan2(m.m[0][2], m.m[0][0]);
    return static_cast<int>((std::lround(angle / (2.0f * kPi / 9.0f)) % 9 + 9) % 9);
}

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

inline const qrngame::CTriangleObject3D* HitMesh(const CScriptHarness& harness, const std::wstring& name) {
    const int index = harness.Scene()->GetTriangleIndex(name);
    return index < 0 ? nullptr : harness.Scene()->Objects[static_cast<size_t>(index)].HitMesh;
}

}  // namespace wheelsolver

// Plays the started wheels to their end; false when the scene shows no
// board to solve or its search finds no way.
inline bool SolveWheels(CScriptHarness& harness) {
    using namespace wheelsolver;
    const std::optional<SWheelsSeen> seen = SeeWheels(harness);
    if (!seen) return false;
    struct STurn {
        int wheel, steps;
    };
    // The player's turns: the big wheel either way, a small wheel by a click.
    static const STurn kTurns[] = {{0, 1}, {0, 2}, {1, 2}, {2, 2}, {3, 2}};
    const std::vector<int> turns = permutation::ShortestSolution<TWheels>(
        seen->board,
        [](const TWheels& board) {
            std::vector<std::pair<int, TWheels>> next;
            for (int t = 0; t < 5; ++t) next.emplace_back(t, Turn(board, kTurns[t].wheel, kTurns[t].steps));
            return next;
        },
        IsSolved);
    if (turns.empty() && !IsSolved(seen->board)) return false;

    for (int t : turns) {
        const STurn& turn = kTurns[t];
        if (turn.wheel == 0) {
            // Inside the pieces' circle, clear of the small wheels' sides.
            Arc(harness, seen->big, 0.8f * seen->bigRadius, 1.0f,
                1.0f + (turn.steps == 1 ? 1.0f : -1.0f) * 2.0f * kPi / 3.0f);
            continue;
        }
        const qrnmath::Vec3f& centre = seen->small[static_cast<size_t>(turn.wheel - 1)];
        const float radius = seen->smallRadius[static_cast<size_t>(turn.wheel - 1)];
        const float away = Distance(centre, seen->big);
        const qrnmath::Vec3f at{centre.x + (centre.x - seen->big.x) / away * radius, 0.0f,
                                centre.z + (centre.z - seen->big.z) / away * radius};
        harness.MoveTo(at);
        harness.Frame();
        harness.Click(at.x, at.z);
        harness.Frames(60);
    }
    // Each ring the short way home, a little past so that it locks.
    const auto* first = Object(harness, L"S_Kryg_01");
    if (!first) return false;
    const qrnmath::Vec3f centre = first->GetPosition3D();
    for (int r = 1; r <= 2; ++r) {
        const auto* ring = Object(harness, qrncore::FormatWide(L"S_Kryg_%.2d", r));
        const qrngame::CTriangleObject3D* mesh = HitMesh(harness, qrncore::FormatWide(L"T_Kryg_%.2d", r));
        if (!ring || !mesh) return false;
        const int place = RingPlace(*ring);
        if (place == 0) continue;
        const float radius = BandRadius(*mesh, centre, 0.5f);
        const int forward = (9 - place) % 9;
        const float sweep = forward <= place ? static_cast<float>(forward) * 2.0f * kPi / 9.0f + 0.05f
                                             : -(static_cast<float>(place) * 2.0f * kPi / 9.0f + 0.05f);
        Arc(harness, centre, radius, 0.5f, 0.5f + sweep);
    }
    return true;
}

}  // namespace scripttest

namespace solvers {

// The play-script writer's entry (WorkshopPuzzles.h): it checks the
// completion ran.
inline bool SolveWheels(scripttest::CScriptHarness& h) { return scripttest::SolveWheels(h); }

}  // namespace solvers
