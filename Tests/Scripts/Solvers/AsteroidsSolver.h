// The asteroid defence solved by real input: the sight is moved onto the
// nearest asteroid the last frame drew and fired while it rests there,
// until thirty kills; then the sky is left to empty. An asteroid is seen by
// a draw at its place, whatever its models are called, so the same solver
// plays the demo's scene.
#pragma once

#include <cmath>
#include <vector>

#include "QRNCore/RenderSystem.h"
#include "Scripts/ScriptFixture.h"
#include "Scripts/Shooter/Level_18_MG_7.h"

namespace scripttest {

// Where the last frame drew an asteroid (a draw standing at a flying,
// unexploded asteroid's place), with that asteroid's depth scale.
struct SAsteroidSeen {
    float x = 0.0f, z = 0.0f, scale = 0.0f;
};

inline std::vector<SAsteroidSeen> AsteroidsSeen(const CScriptHarness& harness, const CLevel_18_MG_7& game) {
    std::vector<SAsteroidSeen> seen;
    for (const auto& asteroid : game.AsteroidsInFlight()) {
        if (asteroid->exploded) continue;
        for (const qrncore::SDrawRecord& record : harness.core.GetRender()->GetDrawRecord())
            if (std::fabs(record.world.m[3][0] - asteroid->current.x) < 1.0f &&
                std::fabs(record.world.m[3][2] - asteroid->current.z) < 1.0f) {
                seen.push_back({record.world.m[3][0], record.world.m[3][2], asteroid->scale});
                break;
            }
    }
    return seen;
}

// Fires at the drawn asteroids (only at those at least a third of the way:
// a missile reaches a nearer one sooner) until thirty kills, at most
// `seconds` of game time; the frames played.
inline int ShootAsteroids(CScriptHarness& harness, float seconds = 300.0f) {
    auto* game = dynamic_cast<CLevel_18_MG_7*>(harness.Level());
    if (!game) return 0;
    const int limit = static_cast<int>(seconds * 60.0f);
    bool pressed = false;
    int frame = 0;
    for (; frame < limit && game->Run().kills < CLevel_18_MG_7::kKillsToWin; ++frame) {
        const SAsteroidSeen* nearest = nullptr;
        const std::vector<SAsteroidSeen> seen = AsteroidsSeen(harness, *game);
        for (const SAsteroidSeen& one : seen)
            if (one.z > CLevel_18_MG_7::kBandTop && (!nearest || one.scale > nearest->scale)) nearest = &one;
        if (nearest) harness.MoveTo(nearest->x, nearest->z);
        if (pressed) {
            harness.Release();
            pressed = false;
        } else if (nearest && nearest->scale > 0.07f && frame % 10 == 0) {
            harness.Press();
            pressed = true;
        }
        harness.Frame();
    }
    if (pressed) {
        harness.Release();
        harness.Frame();
    }
    return frame;
}

// Thirty kills, then the sky left to empty until the completion ran.
inline void SolveAsteroids(CScriptHarness& harness) {
    ShootAsteroids(harness);
    auto* game = dynamic_cast<CLevel_18_MG_7*>(harness.Level());
    for (int frame = 0; game && frame < 60 * 60 && !game->IsCompleted(); ++frame) harness.Frame();
}

}  // namespace scripttest

namespace solvers {

// The written script's player. A play script cannot see where the game's
// asteroids fly (the game draws its random numbers in another order than
// the harness), so it sweeps a fixed round of aim points, a shot at each,
// until thirty are down and the sky is empty, and then goes on for two more
// minutes of the same round, so that the game, whose asteroids come
// differently, is done well within the recorded input. The points lie
// between and above the cellar's doors, where the shots left over land on
// the bare wall once the game has gone back there.
inline bool SolveAsteroids(scripttest::CScriptHarness& h) {
    auto* game = dynamic_cast<CLevel_18_MG_7*>(h.Level());
    if (!game) return false;
    static constexpr float kXs[] = {130.0f, 234.0f, 338.0f, 442.0f, 546.0f, 700.0f, 800.0f, 900.0f};
    static constexpr float kYs[] = {340.0f, 100.0f};
    constexpr int kHold = 20;  // frames at each point: a press on the sixth, its release on the seventh
    int margin = -1;
    for (int frame = 0; frame < 60 * 900 && margin != 0; ++frame) {
        const int slot = frame / kHold;
        h.MoveTo(kXs[slot % 8] - 512.0f, 384.0f - kYs[(slot / 8) % 2]);
        if (frame % kHold == 5) h.Press();
        if (frame % kHold == 6) h.Release();
        h.Frame();
        if (margin < 0 && game->IsCompleted()) margin = 60 * 120;
        if (margin > 0 && frame % kHold == kHold - 1) margin = std::max(0, margin - kHold);
    }
    return game->IsCompleted();
}

}  // namespace solvers
