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
