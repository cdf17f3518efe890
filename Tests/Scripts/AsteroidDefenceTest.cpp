// The asteroid defence played through the script harness with a seeded
// generator: shot down by real input where the draw record shows the
// asteroids, the skip, the faults a flight list and a pool invite, the gun
// turned to the pointer, and the times its rules give: flights of
// asteroids and missiles, the warning, a shot's flash and glow, the gun's
// flicker warming up, the glass hit's shake, a kill's mark.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "Common/GameRandom.h"
#include "ParticleEngine/EffectFile.h"
#include "ParticleEngine/ParticleEffect.h"
#include "PuzzlePlay.h"
#include "QRNCore/Utf.h"
#include "QRNGame/GameSoundSystem.h"
#include "ScriptFixture.h"
#include "Scripts/Shooter/Level_18_MG_7.h"
#include "ShooterScenes.h"
#include "Solvers/AsteroidsSolver.h"
#include "Support/LogCatcher.h"

namespace {

using scripttest::CScriptHarness;
using qrnmath::Vec3f;
using TAsteroid = CLevel_18_MG_7::CAsteroid;

constexpr uint32_t kSeed = 18;

// An asteroid as the last frame drew it: where, and how big (its depth).
struct SSeen {
    float x = 0.0f, z = 0.0f, scale = 0.0f;
};

class AsteroidDefence : public ::testing::Test {
protected:
    void Load(const scripttest::SSceneSpec& spec = scripttest::AsteroidScene()) {
        // Effect files are read once a process: a test without them must not
        // find another test's.
        ParticleEngine::ClearEffectCache();
        SeedGameRand(kSeed);
        game = scripttest::LoadScript<CLevel_18_MG_7>(h, spec);
        ASSERT_NE(game, nullptr);
    }

    // The asteroid models of the last frame's draw record.
    std::vector<SSeen> Seen() const {
        std::vector<SSeen> seen;
        for (const qrncore::SDrawRecord& record : h.core.GetRender()->GetDrawRecord())
            if (record.what.str().rfind(L"S_B18Asteroid", 0) == 0)
                seen.push_back({record.world.m[3][0], record.world.m[3][2], std::fabs(record.world.m[0][0])});
        return seen;
    }

    // Frames until `count` asteroids fly (at most `seconds` of game time).
    void WaitForFlying(size_t count, float seconds = 10.0f) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0f) && game->AsteroidsInFlight().size() < count; ++i)
            h.Frame();
        ASSERT_GE(game->AsteroidsInFlight().size(), count);
    }
    TAsteroid& Flying(size_t i) const { return *game->AsteroidsInFlight()[i]; }

    // A flight put where a test wants it: from `from` to `to` (depth 0 to
    // the glass) at progress t, moving by `speed` a second.
    static void Place(TAsteroid& asteroid, Vec3f from, Vec3f to, float t, float speed) {
        asteroid.start = from;
        asteroid.end = to;
        asteroid.t = t;
        asteroid.speed = speed;
    }
    // Fires the pool's next missile straight at the asteroid, due on the
    // next frame.
    CLevel_18_MG_7::CMissile& MissileDueOn(TAsteroid& asteroid) {
        game->FireMissile({0.0f, 1010.0f, -300.0f}, asteroid.current);
        CLevel_18_MG_7::CMissile& missile = *game->MissilesInFlight().back();
        missile.DropTarget();
        missile.SetTarget(&asteroid);
        missile.t = 0.9999f;
        return missile;
    }
    int HitSounds() const {
        int hits = 0;
        for (const std::wstring& sound : h.Sounds()) hits += sound.rfind(L"18_Popadanie_snaryada_", 0) == 0 ? 1 : 0;
        return hits;
    }
    void ExpectEveryObjectInOneList() const {
        EXPECT_EQ(game->AsteroidPool().size() + game->AsteroidsInFlight().size(), 25u);
        EXPECT_EQ(game->MissilePool().size() + game->MissilesInFlight().size(), 50u);
    }

    testsupport::QuietLog quiet;
    CScriptHarness h;
    CLevel_18_MG_7* game = nullptr;
};

TEST_F(AsteroidDefence, ShotDownByAimAtTheDrawnAsteroidsThirtyKillsThenTheEmptySkyCompletesOnce) {
    Load();
    h.MoveTo(0.0f, 100.0f);
    scripttest::ShootAsteroids(h);
    ASSERT_GE(game->Run().kills, CLevel_18_MG_7::kKillsToWin);
    EXPECT_TRUE(game->Run().done);
    ExpectEveryObjectInOneList();
    if (!game->AsteroidsInFlight().empty()) {
        EXPECT_EQ(h.Runs(L"a_b18_mg7_complete"), 0) << "asteroids still fly";
    }
    // No more come; the sky empties and the completion runs once.
    scripttest::SolveAsteroids(h);
    EXPECT_TRUE(game->AsteroidsInFlight().empty());
    h.Frames(120);
    EXPECT_TRUE(game->AsteroidsInFlight().empty());
    EXPECT_EQ(h.Runs(L"a_b18_mg7_complete"), 1);
    for (int i = 0; i < CLevel_18_MG_7::kMarks; ++i) EXPECT_NEAR(game->MarkAlpha(i), 1.0f, 1e-4f) << "mark " << i;
    EXPECT_LE(game->Run().spawnTimer, CLevel_18_MG_7::kSpawnEvery) << "the spawn timer is held while done";
}

// What the scene draws as it stands, without an update: each model with
// its place, facing and alpha, in order.
std::vector<std::string> DrawnAsItStands(CScriptHarness& harness) {
    harness.DrawOnly();
    std::vector<std::string> drawn;
    for (const qrncore::SDrawRecord& record : harness.core.GetRender()->GetDrawRecord()) {
        if (record.what.empty()) continue;
        const qrnmath::Mat4f& m = record.world;
        char placed[128];
        std::snprintf(placed, sizeof(placed), " at %.1f %.1f facing %.3f %.3f alpha %.3f", static_cast<double>(m.m[3][0]),
                      static_cast<double>(m.m[3][2]), static_cast<double>(m.m[0][0]), static_cast<double>(m.m[0][2]),
                      static_cast<double>(record.materialAlpha));
        drawn.push_back(qrncore::WideToUtf8(record.what.str()) + placed);
    }
    std::sort(drawn.begin(), drawn.end());
    return drawn;
}

// A visit's first frame is drawn before its first update (the objects-only
// one under the cover's fade): its start sets out what that update shows.
// Left aiming elsewhere with 12 kills, a flash and the gun's glow under way.
TEST_F(AsteroidDefence, AVisitsFirstFrameShowsWhatItsFirstUpdateShows) {
    struct SCase {
        const char* what;
        bool pointerKnown;
        Vec3f pointer;
    };
    for (const SCase& c : {SCase{"the pointer over the field", true, {-200.0f, 0.0f, 150.0f}},
                           SCase{"the pointer in the band below the field", true, {150.0f, 0.0f, -300.0f}},
                           SCase{"no pointer known", false, {}}}) {
        SCOPED_TRACE(c.what);
        CScriptHarness fresh;
        SeedGameRand(kSeed);
        auto* level = scripttest::LoadScript<CLevel_18_MG_7>(fresh, scripttest::AsteroidScene());
        ASSERT_NE(level, nullptr);
        fresh.MoveTo(100.0f, 100.0f);
        fresh.Frames(5);
        level->Run().kills = 12;
        fresh.Click(100.0f, 100.0f);
        fresh.Frame();

        fresh.MoveTo(c.pointer);
        if (!c.pointerKnown) fresh.context.cursor = nullptr;
        ASSERT_TRUE(level->StartBack(1));
        const std::vector<std::string> first = DrawnAsItStands(fresh);
        fresh.core.GetInput()->Update();
        level->UpdateObjects3D(CScriptHarness::kDt, c.pointerKnown ? &fresh.cursor : nullptr);
        EXPECT_EQ(first, DrawnAsItStands(fresh));
        if (c.pointerKnown && c.pointer.z > CLevel_18_MG_7::kBandTop) {
            EXPECT_EQ(std::count(first.begin(), first.end(), "S_Pricel_01 at -200.0 150.0 facing 1.000 0.000 alpha 1.000"), 1)
                << "the sight stands at the pointer";
        }
    }
}

TEST_F(AsteroidDefence, SkipCompletesAtOnceAndNotAgainWhenTheSkyEmpties) {
    Load();
    WaitForFlying(2);
    h.Act(L"a_skip");
    EXPECT_EQ(h.Runs(L"a_b18_mg7_complete"), 1);
    h.Act(L"a_skip");
    for (int i = 0; i < 60 * 30 && !game->AsteroidsInFlight().empty(); ++i) h.Frame();
    EXPECT_TRUE(game->AsteroidsInFlight().empty());
    h.Frames(200);
    EXPECT_TRUE(game->AsteroidsInFlight().empty()) << "nothing spawns once done";
    EXPECT_EQ(h.Runs(L"a_b18_mg7_complete"), 1);
    // The spawn timer stood at 1.5 meanwhile: a new visit launches one at
    // its first frame, not five in five frames.
    EXPECT_LE(game->Run().spawnTimer, CLevel_18_MG_7::kSpawnEvery);
    h.Act(L"a_back_start");
    h.Frames(5);
    EXPECT_EQ(game->AsteroidsInFlight().size(), 1u);
    EXPECT_EQ(game->Run().kills, 0);
}

// The wandering sights go on from where they were: a new visit does not
// start their round again.
TEST_F(AsteroidDefence, ANewVisitKeepsTheWanderingSightsPhase) {
    Load();
    h.MoveTo(100.0f, 100.0f);
    h.Frames(90);
    const float phase = game->Run().sightPhase;
    ASSERT_GT(phase, 0.5f);
    h.Act(L"a_back_start");
    EXPECT_FLOAT_EQ(game->Run().sightPhase, phase);
    h.Frame();
    EXPECT_NEAR(game->Run().sightPhase, phase + 0.5f * CScriptHarness::kDt, 1e-5f);
}

// The alpha the last draw gave the model of that name; 0 when not drawn.
float DrawnAlpha(const CScriptHarness& harness, const std::wstring& name) {
    for (const qrncore::SDrawRecord& record : harness.core.GetRender()->GetDrawRecord())
        if (record.what.str() == name) return record.materialAlpha;
    return 0.0f;
}

// The gun's two flickering glows warm up from nothing: the scene's first
// frame draws neither, and over its first second both rise steadily to
// full strength. A new visit does not start the warming again: the glows
// go on flickering from where they were.
TEST_F(AsteroidDefence, TheGunsFlickeringGlowsWarmUpOverTheScenesFirstSecond) {
    h.MoveTo(0.0f, 100.0f);
    Load();
    h.DrawOnly();
    const std::vector<std::wstring> first = h.Draws();
    for (const wchar_t* glow : {L"A_PyshkaZasvet_02", L"A_PyshkaZasvet_03"})
        EXPECT_EQ(std::count(first.begin(), first.end(), glow), 0) << qrncore::WideToUtf8(glow) << " lit at once";
    std::vector<float> rise[2];
    for (int frame = 1; frame <= 60; ++frame) {
        h.Frame();
        rise[0].push_back(DrawnAlpha(h, L"A_PyshkaZasvet_02"));
        rise[1].push_back(DrawnAlpha(h, L"A_PyshkaZasvet_03"));
    }
    // A frame's glow may show the walk before or after that frame's step.
    constexpr float kStep = CScriptHarness::kDt + 1e-4f;
    for (const std::vector<float>& alphas : rise) {
        EXPECT_NEAR(alphas[14], 0.25f, kStep);
        EXPECT_NEAR(alphas[29], 0.5f, kStep);
        EXPECT_NEAR(alphas[59], 1.0f, kStep);
        EXPECT_TRUE(std::is_sorted(alphas.begin(), alphas.end())) << "the warming falls back";
    }

    h.Frames(30);
    ASSERT_TRUE(h.Reenter());
    h.DrawOnly();
    EXPECT_GT(DrawnAlpha(h, L"A_PyshkaZasvet_02"), 0.0f) << "a new visit starts the glows from nothing again";
    EXPECT_GT(DrawnAlpha(h, L"A_PyshkaZasvet_03"), 0.0f) << "a new visit starts the glows from nothing again";
}

TEST_F(AsteroidDefence, AtMostOneSpawnEachOneAndAHalfSecondsAndFiveInFlight) {
    Load();
    h.NoCursor();  // without a cursor nothing moves, so nothing lands
    std::vector<int> launchFrames;
    for (int frame = 0; frame < 60 * 12; ++frame) {
        const size_t before = game->AsteroidsInFlight().size();
        h.Frame();
        if (game->AsteroidsInFlight().size() > before) launchFrames.push_back(frame);
    }
    ASSERT_EQ(launchFrames.size(), 5u);
    for (size_t i = 1; i < launchFrames.size(); ++i) EXPECT_GE(launchFrames[i] - launchFrames[i - 1], 89);
    ExpectEveryObjectInOneList();
    // Each flies its way in 1 / 0.15 to 1 / 0.05 seconds.
    for (const auto* list : {&game->AsteroidPool(), &game->AsteroidsInFlight()})
        for (const auto& asteroid : *list) {
            EXPECT_GE(asteroid->speed, 0.05f);
            EXPECT_LE(asteroid->speed, 0.15f);
        }
}

// A second of frames at 0.1 a second takes a flight from 0.4 to half way;
// a second and a half on, at 0.65, the warning comes.
TEST_F(AsteroidDefence, CurvePointAndScaleHalfWayAndTheWarningAtTwoThirds) {
    Load();
    WaitForFlying(1);
    TAsteroid& asteroid = Flying(0);
    Place(asteroid, {-400.0f, 0.0f, 0.0f}, {200.0f, 1010.0f, 100.0f}, 0.4f, 0.1f);
    h.MoveTo(-500.0f, 380.0f);
    h.Frames(60);
    EXPECT_NEAR(asteroid.t, 0.5f, 1e-4f);
    // start / 4 + control / 2 + end / 4, control (0, 505, 300).
    EXPECT_NEAR(asteroid.current.x, -50.0f, 0.05f);
    EXPECT_NEAR(asteroid.current.y, 505.0f, 0.05f);
    EXPECT_NEAR(asteroid.current.z, 175.0f, 0.05f);
    EXPECT_NEAR(asteroid.scale, 50.0f / 555.0f, 1e-5f);
    h.ClearSounds();
    int frames = 0;
    for (; frames < 200 && !asteroid.warned; ++frames) h.Frame();
    EXPECT_NEAR(frames, 90, 1);
    EXPECT_EQ(scripttest::Plays(h.Sounds(), L"18_Trevoga"), 1);
}

// A missile flies 0.1 x 5 of its way a second, or, homing, y / 1010 x 5 of
// it (not below 0.01 x 5): frames of 1/60 s until it lands.
TEST_F(AsteroidDefence, AMissileLandsAfterItsFlightTime) {
    struct SCase {
        const char* what;
        float depth;  // of the asteroid it homes on; below 0 none
        int frames;
    };
    for (const SCase& c : {SCase{"unaimed", -1.0f, 120}, SCase{"on an asteroid half way in", 505.0f, 24},
                           SCase{"on an asteroid far out, at the least speed", 5.0f, 1199}}) {
        SCOPED_TRACE(c.what);
        Load();
        WaitForFlying(1);
        h.NoCursor();  // the asteroids stand still
        TAsteroid& asteroid = Flying(0);
        // Half way, at depth y / 2 + 505 / 2 (the control point's).
        Place(asteroid, {100.0f, 2.0f * c.depth - 505.0f, 0.0f}, {100.0f, 2.0f * c.depth - 505.0f, 0.0f}, 0.5f, 0.0f);
        asteroid.Update(*game, 0.0f);
        game->FireMissile({0.0f, 1010.0f, -300.0f}, asteroid.current);
        CLevel_18_MG_7::CMissile& missile = *game->MissilesInFlight().back();
        if (c.depth >= 0.0f) missile.SetTarget(&asteroid);
        int frames = 0;
        while (!missile.IsDone() && frames < 2000) {
            h.Frame();
            ++frames;
        }
        EXPECT_NEAR(frames, c.frames, 1);
        EXPECT_EQ(game->Run().kills, c.depth >= 0.0f ? 1 : 0);
    }
}

// The gun turns to the pointer: its barrel's length up the drawn gun, and a
// shot leaves the muzzle there, 388 from the pivot.
TEST_F(AsteroidDefence, TheGunPointsAtThePointerAndFiresFromItsMuzzle) {
    Load();
    const Vec3f pivot = scripttest::kAsteroidGun;
    for (const Vec3f pointer : {Vec3f{0.0f, 0.0f, 58.0f}, Vec3f{300.0f, 0.0f, -30.0f}, Vec3f{-400.0f, 0.0f, -200.0f}}) {
        SCOPED_TRACE(pointer.x);
        h.MoveTo(pointer);
        h.Frame();
        const float dx = pointer.x - pivot.x, dz = pointer.z - pivot.z, length = std::hypot(dx, dz);
        bool drawn = false;
        for (const qrncore::SDrawRecord& record : h.core.GetRender()->GetDrawRecord()) {
            if (record.what.str() != L"A_Pyshka") continue;
            drawn = true;
            // The picture's up (its z) turned to the pointer.
            const float ux = record.world.m[2][0], uz = record.world.m[2][2];
            EXPECT_NEAR(ux * dz - uz * dx, 0.0f, 1e-3f * length);
            EXPECT_GT(ux * dx + uz * dz, 0.0f);
        }
        EXPECT_TRUE(drawn);
        h.Click(pointer.x, pointer.z);
        const Vec3f from = game->MissilesInFlight().back()->start;
        EXPECT_NEAR(from.x, pivot.x + 388.0f * dx / length, 0.05f);
        EXPECT_NEAR(from.y, 1010.0f, 1e-3f);
        EXPECT_NEAR(from.z, pivot.z + 388.0f * dz / length, 0.05f);
    }
}

// A shot's muzzle flash burns for two frames of 1/60 s (its phase runs
// past pi at 65 a second), the gun's glow for fifteen (at 12).
TEST_F(AsteroidDefence, AShotsFlashAndGlowLastTheirTimes) {
    Load();
    h.MoveTo(0.0f, 100.0f);
    h.Frame();
    h.Press();
    int flash = 0, glow = 0;
    for (int frame = 0; frame < 40; ++frame) {
        h.Frame();
        if (frame == 0) h.Release();
        const std::vector<std::wstring> drawn = h.Draws();
        flash += std::count(drawn.begin(), drawn.end(), L"A_Vustrel") > 0 ? 1 : 0;
        glow += std::count(drawn.begin(), drawn.end(), L"A_PyshkaZasvet_01") > 0 ? 1 : 0;
    }
    EXPECT_EQ(flash, 2);
    EXPECT_EQ(glow, 15);
}

TEST_F(AsteroidDefence, FlightEndingInsideThePaneCracksAndShakesOutsideOnlyBursts) {
    struct SCase {
        Vec3f end;
        bool crack;
    };
    for (const SCase& c : {SCase{{100.0f, 1010.0f, 100.0f}, true}, SCase{{600.0f, 1010.0f, 0.0f}, false},
                           SCase{{0.0f, 1010.0f, -384.0f}, false}}) {
        CScriptHarness fresh;
        SeedGameRand(kSeed);
        auto* level = scripttest::LoadScript<CLevel_18_MG_7>(fresh, scripttest::AsteroidScene());
        ASSERT_NE(level, nullptr);
        fresh.NoCursor();
        for (int i = 0; i < 100 && level->AsteroidsInFlight().empty(); ++i) fresh.Frame();
        ASSERT_FALSE(level->AsteroidsInFlight().empty());
        fresh.MoveTo(-500.0f, 380.0f);
        fresh.ClearSounds();
        TAsteroid& asteroid = *level->AsteroidsInFlight()[0];
        Place(asteroid, {0.0f, 0.0f, 0.0f}, c.end, 0.9999f, 1.0f);
        fresh.Frame();
        EXPECT_TRUE(asteroid.reached) << c.end.x;
        EXPECT_FALSE(asteroid.shatter->IsEffectWorkEnd()) << "the burst runs";
        EXPECT_EQ(level->Run().cracks.size(), c.crack ? 1u : 0u) << c.end.x;
        EXPECT_EQ(level->Run().shake > 0.0f, c.crack) << c.end.x;
        EXPECT_EQ(scripttest::Plays(fresh.Sounds(), L"18_Meterit_popadaet_v_steklo"), c.crack ? 1 : 0);
        EXPECT_EQ(level->Run().kills, 0);
        // The shake runs a second, from the hit's frame on.
        fresh.Frames(29);
        EXPECT_NEAR(level->Run().shake, c.crack ? 0.001f + 30.0f / 60.0f : 0.0f, 1e-3f) << c.end.x;
        fresh.Frames(29);
        EXPECT_EQ(level->Run().shake > 0.0f, c.crack) << c.end.x;
        fresh.Frame();
        EXPECT_EQ(level->Run().shake, 0.0f) << c.end.x;
    }
}

TEST_F(AsteroidDefence, TheSixthCrackFadesTheOldestFiveStayAndFadedOnesGoInTwoSeconds) {
    Load();
    h.NoCursor();
    auto& cracks = game->Run().cracks;
    for (int i = 0; i < 6; ++i)
        cracks.insert(cracks.begin(), SGlassCrack{10.0f * static_cast<float>(i), 0.0f, i % 2, 1.0f});
    h.Frame();
    ASSERT_EQ(game->Run().cracks.size(), 6u);
    for (size_t i = 0; i < 5; ++i) EXPECT_FLOAT_EQ(game->Run().cracks[i].life, 1.0f) << i;
    EXPECT_LT(game->Run().cracks[5].life, 1.0f);
    EXPECT_FLOAT_EQ(game->Run().cracks[5].x, 0.0f) << "the oldest fades";
    h.Frames(125);
    ASSERT_EQ(game->Run().cracks.size(), 5u);
    for (const SGlassCrack& crack : game->Run().cracks) EXPECT_FLOAT_EQ(crack.life, 1.0f);
    // Drawn: a picture per crack with its life as alpha.
    int drawn = 0;
    for (const std::wstring& name : h.Draws()) drawn += name.rfind(L"A_Proboina_", 0) == 0 ? 1 : 0;
    EXPECT_EQ(drawn, 5);
}

TEST_F(AsteroidDefence, TwoMissilesOnOneAsteroidOneKillTwoSoundsTwoAsteroidsInAFrameTwoKills) {
    Load();
    WaitForFlying(2);
    h.MoveTo(-500.0f, 380.0f);
    h.ClearSounds();
    MissileDueOn(Flying(0));
    MissileDueOn(Flying(0));
    h.Frame();
    EXPECT_EQ(game->Run().kills, 1);
    EXPECT_EQ(HitSounds(), 2);
    EXPECT_TRUE(Flying(0).exploded);
    // Its mark blinks at sin(6.5 pi t) for a second: a third of a second in, 0.5.
    h.Frames(19);
    EXPECT_NEAR(game->MarkAlpha(0), 0.5f, 0.01f);

    // The 29th kill leaves the game on; 29 kills, two more in one frame:
    // 31, and spawning ends.
    WaitForFlying(4);
    TAsteroid &second = Flying(1), &third = Flying(2);
    game->Run().kills = 28;
    MissileDueOn(Flying(3));
    h.Frame();
    ASSERT_EQ(game->Run().kills, 29);
    EXPECT_FALSE(game->Run().done);
    MissileDueOn(second);
    MissileDueOn(third);
    h.Frame();
    EXPECT_EQ(game->Run().kills, 31);
    EXPECT_TRUE(game->Run().done);
    const size_t flying = game->AsteroidsInFlight().size();
    h.Frames(200);
    EXPECT_LE(game->AsteroidsInFlight().size(), flying);
    EXPECT_NEAR(game->MarkAlpha(29), 1.0f, 1e-4f) << "the thirtieth mark shows after a jump past 30";
}

// The faults of a pool shared by flight lists and pointers.
TEST_F(AsteroidDefence, ATargetThatLeavesTheFlightListIsDroppedEverywhere) {
    Load();
    WaitForFlying(1);
    TAsteroid& asteroid = Flying(0);
    // Hovered right at the glass: it bursts, is the target while the burst
    // runs, and is pooled in the frame the burst ends.
    Place(asteroid, {100.0f, 0.0f, 100.0f}, {100.0f, 1010.0f, 100.0f}, 0.9999f, 1.0f);
    h.MoveTo(100.0f, 100.0f);
    h.Frame();
    ASSERT_TRUE(asteroid.reached);
    EXPECT_EQ(game->Run().target, &asteroid);
    // A slow missile on it, still flying when it goes back to the pool.
    game->FireMissile({0.0f, 1010.0f, -300.0f}, asteroid.current);
    CLevel_18_MG_7::CMissile& missile = *game->MissilesInFlight().back();
    missile.SetTarget(&asteroid);
    missile.speed = 0.01f;
    const auto pooled = [&] {
        for (const auto& one : game->AsteroidPool())
            if (one.get() == &asteroid) return true;
        return false;
    };
    for (int i = 0; i < 120 && !pooled(); ++i) h.Frame();
    ASSERT_TRUE(pooled()) << "pooled once its burst ended";
    EXPECT_EQ(game->Run().target, nullptr);
    EXPECT_EQ(missile.target, nullptr);
    // The missile lands on nothing: no kill, and the pooled asteroid stays whole.
    for (int i = 0; i < 60 * 25 && !missile.IsDone(); ++i) h.Frame();
    EXPECT_EQ(game->Run().kills, 0);
    EXPECT_FALSE(asteroid.exploded);
    ExpectEveryObjectInOneList();
}

TEST_F(AsteroidDefence, ExplodedAsteroidsAreNoTargetsAndTheSightSoundStopsWhenNothingIsAimedAt) {
    Load();
    WaitForFlying(1);
    TAsteroid& asteroid = Flying(0);
    // Held half way: at (50, 502.5, 200), from (100, 500, 100) round the control point.
    Place(asteroid, {100.0f, 500.0f, 100.0f}, {100.0f, 500.0f, 100.0f}, 0.5f, 0.0f);
    h.MoveTo(50.0f, 200.0f);
    h.ClearSounds();
    h.Frame();
    EXPECT_TRUE(game->Run().aimed);
    EXPECT_EQ(scripttest::Plays(h.Sounds(), L"18_Pritcel"), 1);
    EXPECT_EQ(h.core.GetSound()->GetState(L"18_Pritcel"), qrngame::SOUND_STATE_PLAYING);
    asteroid.Hit(game->Run());
    h.Frame();
    EXPECT_FALSE(game->Run().aimed);
    EXPECT_EQ(game->Run().target, nullptr);
    EXPECT_EQ(game->Run().kills, 1);
    h.Frames(30);
    EXPECT_EQ(h.core.GetSound()->GetState(L"18_Pritcel"), qrngame::SOUND_STATE_STOPPED);
}

TEST_F(AsteroidDefence, InitBackAgainWithMissilesInFlightLeavesNoPointerToAGoneAsteroid) {
    Load();
    WaitForFlying(2);
    MissileDueOn(Flying(0)).t = 0.5f;
    MissileDueOn(Flying(1)).t = 0.5f;
    game->InitBack(&h.episode, nullptr);
    EXPECT_TRUE(game->MissilesInFlight().empty());
    EXPECT_TRUE(game->AsteroidsInFlight().empty());
    EXPECT_EQ(game->Run().target, nullptr);
    for (const auto& missile : game->MissilePool()) EXPECT_EQ(missile->target, nullptr);
    ExpectEveryObjectInOneList();
    h.Act(L"a_back_start");
    h.Frames(120);
    EXPECT_EQ(game->Run().kills, 0);
}

TEST_F(AsteroidDefence, WithTimeStillClicksFireButNothingMovesAndTheBandFiresAtTheLastSight) {
    Load();
    WaitForFlying(1);
    const Vec3f was = Flying(0).current;
    const float timer = game->Run().spawnTimer;
    h.MoveTo(50.0f, 60.0f);
    h.Press();
    h.core.GetInput()->Update();
    game->UpdateObjects3D(CScriptHarness::kDt, &h.cursor);
    ASSERT_EQ(game->MissilesInFlight().size(), 1u);
    EXPECT_FLOAT_EQ(game->MissilesInFlight()[0]->t, 0.001f);
    EXPECT_FLOAT_EQ(Flying(0).current.x, was.x);
    EXPECT_FLOAT_EQ(Flying(0).current.z, was.z);
    EXPECT_FLOAT_EQ(game->Run().spawnTimer, timer);
    EXPECT_FALSE(h.cursor.GetVisible());
    h.Release();
    h.Frame();
    // In the band below the field the cursor shows and a click fires at
    // where the sight last stood.
    h.Click(-300.0f, -300.0f);
    EXPECT_TRUE(h.cursor.GetVisible());
    ASSERT_EQ(game->MissilesInFlight().size(), 2u);
    EXPECT_FLOAT_EQ(game->MissilesInFlight()[1]->aim.x, 50.0f);
    EXPECT_FLOAT_EQ(game->MissilesInFlight()[1]->aim.z, 60.0f);
}

TEST_F(AsteroidDefence, MissingFilesLeaveTheirPartsOutLoggedAndThePuzzleStillPlays) {
    testsupport::LogCatcher log;
    scripttest::SSceneSpec spec = scripttest::AsteroidScene();
    std::erase_if(spec.files, [](const auto& file) {
        return file.first.find(L"Particles") != std::wstring::npos || file.first.find(L"_05.xml") != std::wstring::npos ||
               file.first == L"Back_18_MG_7_Add.QRNM";
    });
    std::erase_if(spec.objects, [](const scripttest::SSceneObject& object) { return object.name == L"A_Pyshka"; });
    Load(spec);
    EXPECT_GE(log.Count(L"Ambr_B18MG7_Vzruv"), 1);
    EXPECT_GE(log.Count(L"Back_18_MG_7_Add.QRNM"), 1);
    EXPECT_GE(log.Count(L"A_Pyshka"), 1);
    // Without the gun nothing fires; asteroids still fly and go back.
    h.MoveTo(0.0f, 0.0f);
    for (int i = 0; i < 60 * 30; ++i) {
        if (i % 20 == 0) h.Press();
        if (i % 20 == 1) h.Release();
        h.Frame();
    }
    EXPECT_TRUE(game->MissilesInFlight().empty());
    EXPECT_GT(game->Run().cracks.size(), 0u);
    ExpectEveryObjectInOneList();
}

}  // namespace
