// Particle effects: their files, start and stop rules, stepping, capacity,
// copies, trails and what they draw.
#include <cmath>
#include <memory>

#include "ParticleEngine/ParticleEffect.h"
#include "ParticleTestSupport.h"
#include "QRNCore/NativePath.h"
#include "QRNGame/ParticleStateManager.h"

namespace {

using ParticleEngine::CParticleEffect;
using particletest::ParticleTest;

// Most counts here follow from rate, time and life. Spark gives 20 particles a second for one
// second, and a particle lives half a second, so a change to its file shifts the numbers in many
// of these tests.
class EffectTest : public ParticleTest {
protected:
    // The ASSERT macros return from the function without a value, so they cannot be used in a
    // helper that returns one. A failed load is therefore recorded with EXPECT and the test goes
    // on with the effect it got.
    std::unique_ptr<CParticleEffect> Load(const std::wstring& name, int infinity = 0) {
        auto effect = std::make_unique<CParticleEffect>(&core);
        EXPECT_TRUE(effect->LoadEffect(L"Data\\Particles\\" + name, infinity, nullptr, 11)) << name.c_str();
        return effect;
    }
};

TEST_F(EffectTest, LoadedEffectRunsAtOnceFromItsFilePosition) {
    auto effect = Load(L"Spark");
    EXPECT_EQ(effect->GetPosition3D(), (qrnmath::Vec3f{10, 5, -20}));
    // Start is not called before this step: loading alone sets the effect running.
    effect->Update(0.5f, nullptr);
    // 20 a second for half a second.
    EXPECT_EQ(effect->GetParticleCount(), 10);
    for (const auto& p : effect->GetEmitter(0)->GetParticles()) EXPECT_EQ(p.position, (qrnmath::Vec3f{10, 5, -20}));
    EXPECT_FALSE(effect->IsEffectWorkEnd());
    // Emission ends after a second, the last particle half a second later.
    effect->Update(0.8f, nullptr);
    // The clock stands at 1.3 s. Emission is over, but births from 0.8 s to 1.0 s are still alive,
    // and they keep the effect from counting as ended.
    EXPECT_GT(effect->GetParticleCount(), 0);
    EXPECT_FALSE(effect->IsEffectWorkEnd());
    // This reaches 1.6 s, past the 1.5 s at which the last particle dies.
    effect->Update(0.3f, nullptr);
    EXPECT_TRUE(effect->IsEffectWorkEnd());
}

TEST_F(EffectTest, MatrixPlacesTheEffectAroundItsFilePosition) {
    CParticleEffect effect(&core);
    const qrnmath::Mat4f placement = qrnmath::Mat4f::Translation(100, 0, 200);
    // The file is named here with forward slashes and a small first letter, and it still has to be
    // found. The placement is added to the file's own position: 10 + 100, 5 + 0 and -20 + 200 give
    // (110, 5, 180).
    ASSERT_TRUE(effect.LoadEffect(L"Data/Particles/spark", 1, &placement, 11));
    EXPECT_EQ(effect.GetPosition3D(), (qrnmath::Vec3f{110, 5, 180}));
    EXPECT_EQ(effect.GetLoadFlags(), 11);
    // A scene's reset returns its objects to their stored placement: the
    // effect's is where it was loaded, for it and for its clones.
    effect.SetPosition3D({0, 0, 0});
    effect.LoadTransformForMesh();
    EXPECT_EQ(effect.GetPosition3D(), (qrnmath::Vec3f{110, 5, 180}));
    // The clone is taken after the reset, then moved away itself, so its return to (110, 5, 180)
    // shows that it carries the stored placement and not just the current position.
    std::unique_ptr<CParticleEffect> copy(effect.Clone());
    copy->SetPosition3D({0, 0, 0});
    copy->LoadTransformForMesh();
    EXPECT_EQ(copy->GetPosition3D(), (qrnmath::Vec3f{110, 5, 180}));
}

// Stop by mode, for an effect loaded once-only and one loaded endless.
TEST_F(EffectTest, StopModesAgainstInfinity) {
    // Mode 0 depends on the load: a once-only effect is cleared and stops, an endless one carries
    // on. Mode 1 clears and stops both. Modes 2 and 3 end the births but leave the living
    // particles to run out.
    struct Case {
        int infinity;
        int mode;
        bool cleared;
        bool emits;
    } cases[] = {
        {0, 0, true, false},  {1, 0, false, true}, {0, 1, true, false}, {1, 1, true, false},
        {0, 2, false, false}, {1, 2, false, false}, {0, 3, false, false}, {1, 3, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "infinity " << c.infinity << " mode " << c.mode);
        auto effect = Load(L"Spark", c.infinity);
        effect->Update(0.2f, nullptr);
        // At 20 a second, 0.2 s gives about 4 particles. None of them reaches its half second of
        // life before the next check at 0.3 s, so a death cannot hide a birth in the comparison.
        const int before = effect->GetParticleCount();
        ASSERT_GT(before, 0);
        effect->Stop(c.mode);
        EXPECT_EQ(effect->GetParticleCount() == 0, c.cleared);
        effect->Update(0.1f, nullptr);
        // A cleared pool is compared with zero and an uncleared one with its old count. In both
        // cases a larger number means new births.
        EXPECT_EQ(effect->GetParticleCount() > (c.cleared ? 0 : before), c.emits);
        // Start brings emission back whatever number it is given.
        effect->Start(c.mode == 1 ? 0 : 1);
        effect->Update(0.2f, nullptr);
        EXPECT_GT(effect->GetParticleCount(), 0);
    }
}

TEST_F(EffectTest, StoppedEffectEndsOnceItsParticlesDie) {
    auto effect = Load(L"Spark");
    effect->Update(0.3f, nullptr);
    effect->Stop(2);
    EXPECT_FALSE(effect->IsEffectWorkEnd());
    // The clock is now at 0.9 s. The youngest particle was born by 0.3 s and died by 0.8 s. Had
    // emission gone on to its usual end at 1.0 s, there would still be living ones.
    effect->Update(0.6f, nullptr);
    EXPECT_TRUE(effect->IsEffectWorkEnd());
}

TEST_F(EffectTest, OneLongFrameGivesWhatManyShortOnesGive) {
    auto once = Load(L"Two Streams");
    // The clone is taken before either effect has stepped, and both then get the same seed, so
    // they draw the same random numbers. Seeding only one, or cloning later, would make the
    // comparison below meaningless.
    std::unique_ptr<CParticleEffect> sliced(once->Clone());
    once->SetSeed(77);
    sliced->SetSeed(77);
    once->Update(2.0f, nullptr);
    for (int i = 0; i < 60; ++i) sliced->Update(1.0f / 30.0f, nullptr);
    ASSERT_EQ(once->GetEmitterCount(), sliced->GetEmitterCount());
    for (int e = 0; e < once->GetEmitterCount(); ++e) {
        const auto& a = once->GetEmitter(e)->GetParticles();
        const auto& b = sliced->GetEmitter(e)->GetParticles();
        ASSERT_EQ(a.size(), b.size());
        // Particles are compared by index, so the order within the pool has to match as well as
        // the values. The tolerances allow for rounding that builds up over 60 additions of 1/30
        // s.
        for (size_t i = 0; i < a.size(); ++i) {
            EXPECT_NEAR(a[i].position.x, b[i].position.x, 1e-3f);
            EXPECT_NEAR(a[i].position.z, b[i].position.z, 1e-3f);
            EXPECT_NEAR(a[i].age, b[i].age, 1e-4f);
        }
    }
}

TEST_F(EffectTest, PoolsNeverPassTheirCapacity) {
    auto effect = Load(L"Flood");
    effect->Update(2.0f, nullptr);
    EXPECT_EQ(effect->GetParticleCount(), 50);
    // A further half second on a full pool must not push it past 50 either.
    effect->Update(0.5f, nullptr);
    EXPECT_EQ(effect->GetParticleCount(), 50);
}

TEST_F(EffectTest, RepeatingEffectStartsAgainOnceEverythingDied) {
    // The effect is loaded with infinity 0, so its repeating does not come from that argument.
    auto effect = Load(L"Blink");
    effect->Update(0.1f, nullptr);
    EXPECT_EQ(effect->GetParticleCount(), 5);
    effect->Update(0.5f, nullptr);
    effect->Update(0.1f, nullptr);
    EXPECT_EQ(effect->GetParticleCount(), 5);
    EXPECT_FALSE(effect->IsEffectWorkEnd());
}

TEST_F(EffectTest, CloneCopiesDescriptionAndPlacementButRunsOnItsOwn) {
    auto effect = Load(L"Spark");
    // These settings are changed after loading, so finding them in the copy shows that Clone takes
    // the effect's present state and not just what its file says. Living particles are the
    // exception: the copy starts with none.
    effect->SetPosition3D({1, 2, 3});
    effect->SetAlpha(0.5f);
    effect->SetRender2D(0);
    effect->Update(0.5f, nullptr);
    std::unique_ptr<CParticleEffect> copy(effect->Clone());
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->GetEffectFile(), effect->GetEffectFile());
    EXPECT_EQ(copy->GetPosition3D(), (qrnmath::Vec3f{1, 2, 3}));
    EXPECT_FLOAT_EQ(copy->GetAlpha(), 0.5f);
    EXPECT_EQ(copy->GetRender2D(), 0);
    EXPECT_EQ(copy->GetParticleCount(), 0);
    // Clearing and stopping the source must not reach the copy, which still gives its full 20 ×
    // 0.5 = 10 particles.
    effect->Stop(1);
    copy->Update(0.5f, nullptr);
    EXPECT_EQ(copy->GetParticleCount(), 10);
    // An effect that has loaded nothing has nothing to copy, so callers of Clone must be ready for
    // null.
    CParticleEffect empty(&core);
    EXPECT_EQ(empty.Clone(), nullptr);
}

TEST_F(EffectTest, MovingEffectLeavesATrailUnlessItsEmitterFollows) {
    auto effect = Load(L"Spark");
    effect->SetPosition3D({0, 0, 0});
    effect->Update(0.1f, nullptr);
    effect->SetPosition3D({100, 0, 0});
    effect->Update(0.1f, nullptr);
    int atStart = 0, atEnd = 0;
    for (const auto& p : effect->GetEmitter(0)->GetParticles()) {
        // Comparing floats exactly works here because Spark's particles stay where they were born.
        // Each 0.1 s step gives two of them, one pair at x = 0 and one at x = 100.
        atStart += p.position.x == 0.0f;
        atEnd += p.position.x == 100.0f;
    }
    EXPECT_EQ(atStart, 2);
    EXPECT_EQ(atEnd, 2);

    // The following emitter keeps its particles in its own space: they are
    // drawn with the effect's whole matrix.
    auto follow = Load(L"Two Streams");
    follow->Update(0.1f, nullptr);
    follow->SetPosition3D({300, 0, 0});
    const auto draws = DrawFrame(*follow);
    ASSERT_EQ(draws.size(), 2u);
    // The first emitter's particles are already in world space, so they are drawn with the
    // identity matrix. The second one's stay near its own origin, which is why its bounds end by x
    // = 20 while its matrix carries the 300.
    EXPECT_EQ(draws[0].world, qrnmath::Mat4f::Identity());
    EXPECT_EQ(draws[1].world.GetTranslation(), (qrnmath::Vec3f{300, 0, 0}));
    EXPECT_LE(draws[1].boundsMax.x, 20.0f);
}

TEST_F(EffectTest, EachEmitterIsOneDrawWithItsTextureAndSetting) {
    auto effect = Load(L"Spark");
    effect->Update(0.5f, nullptr);
    effect->SetAlpha(0.5f);
    auto draws = DrawFrame(*effect);
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].what, L"Data\\Particles\\Spark");
    // Ten living particles, each a quad of two triangles.
    EXPECT_EQ(draws[0].primitiveCount, 20);
    EXPECT_EQ(draws[0].renderSetingName, L"MT_PARTICLE_OVERLAY");
    EXPECT_EQ(draws[0].fvf, qrncore::kFvfXYZDiffuseTex1);
    // Flat quads at the effect's height, the newest not yet faded.
    EXPECT_FLOAT_EQ(draws[0].boundsMin.y, 5.0f);
    EXPECT_FLOAT_EQ(draws[0].boundsMax.y, 5.0f);
    EXPECT_GT(draws[0].boundsMax.x - draws[0].boundsMin.x, 3.0f);
    // Drawn in the interface camera unless switched to the scene's.
    EXPECT_EQ(draws[0].view, render().GetInterfaceView());
    effect->SetRender2D(0);
    render().SetTransform(qrncore::D3DTS_VIEW, qrnmath::Mat4f::Translation(1, 2, 3));
    draws = DrawFrame(*effect);
    EXPECT_EQ(draws[0].view, qrnmath::Mat4f::Translation(1, 2, 3));
    // Nothing alive, nothing drawn; the state is given back.
    effect->Stop(1);
    // The bound setting must be back at -1 even after a frame that draws nothing.
    EXPECT_TRUE(DrawFrame(*effect).empty());
    EXPECT_EQ(render().GetBoundRenderSeting(), -1);
}

TEST_F(EffectTest, SinhronizedEffectStepsWhenDrawn) {
    auto effect = Load(L"Spark");
    effect->SetSinhronizeUpdateRender(1);
    // With this switch on, Update only notes the time. The half second is spent in the draw below,
    // which then gives the usual 10 particles.
    effect->Update(0.5f, nullptr);
    EXPECT_EQ(effect->GetParticleCount(), 0);
    const auto draws = DrawFrame(*effect);
    EXPECT_EQ(effect->GetParticleCount(), 10);
    EXPECT_EQ(draws.size(), 1u);
}

TEST_F(EffectTest, BadFilesFailWithTheFileAndTheFaultLogged) {
    struct Case {
        const wchar_t* name;
        const wchar_t* fault;
    } cases[] = {
        {L"Missing", L"file missing"},
        {L"Broken", L"not XML"},
        {L"Wrong Root", L"no Effect root"},
        {L"No Life", L"no usable Emiter"},
    };
    for (const Case& c : cases) {
        // The log is emptied for each case so that a message from an earlier file cannot satisfy
        // the checks.
        log.Clear();
        CParticleEffect effect(&core);
        EXPECT_FALSE(effect.LoadEffect(std::wstring(L"Data\\Particles\\") + c.name, 0, nullptr, 11)) << c.name;
        EXPECT_TRUE(log.HasProblem(c.name)) << c.name;
        EXPECT_TRUE(log.HasProblem(c.fault)) << c.name;
        // The scene's own load then fails, so the scene drops the effect.
        EXPECT_LT(effect.Load(nullptr, L"", 0), 0);
        // A failed effect counts as ended, so code that waits for its end is not held up.
        EXPECT_TRUE(effect.IsEffectWorkEnd());
    }
    log.Clear();
    // One unusable emitter does not fail the whole file: it is logged and left out, and the good
    // one remains. The later Load then gives 0, where a failed effect gives a negative number.
    auto half = Load(L"Half Bad");
    EXPECT_EQ(half->GetEmitterCount(), 1);
    EXPECT_TRUE(log.HasProblem(L"particle life must be above 0"));
    EXPECT_EQ(half->Load(nullptr, L"", 0), 0);
}

}  // namespace

namespace {

// Every effect the game names, the demo's emitter states and animations load
// cleanly from the demo data.
TEST(DemoData, EffectsStatesAndAnimationsLoadWithoutProblems) {
    testsupport::LogCatcher log;
    qrngame::CGameCore core{qrncore::EPlatformBackend::Headless};
    // The cache is cleared without reference to a core, so it can outlive one. Clearing it before
    // and after keeps descriptions read by other tests out of this one, and the demo's out of
    // theirs.
    ParticleEngine::ClearEffectCache();
    ASSERT_TRUE(core.GetFileSystem()->InsertPack(qrncore::WidePath(std::string(QRN_SOURCE_ROOT) + "/Demo")));
    for (const wchar_t* name :
         {L"AMBR_MM_play_button", L"AMBR_MM_options_button", L"AMBR_MM_exit_button", L"AMBR_MM_change_button",
          L"AMBR_MM_extras_button", L"AMBR_MM_luchiExtras", L"AMbr Hint", L"Bloknot", L"Bloknot2",
          L"AMBR_PLAY_WINDOW_button"}) {
        CParticleEffect effect(&core);
        EXPECT_TRUE(effect.LoadEffect(std::wstring(L"Data\\Particles\\") + name, 0, nullptr, 11)) << name;
        effect.Update(1.0f, nullptr);
        EXPECT_GT(effect.GetParticleCount(), 0) << name;
    }
    EXPECT_TRUE(core.GetParticleStateManager()->Load(L"Data\\Particles\\Emiters.xml"));
    EXPECT_TRUE(core.GetParticleStateManager()->Find(L"pm_fv_part1"));
    EXPECT_TRUE(core.GetParticleStateManager()->Find(L"part_find_sel"));
    // The first problem text is put into the failure message; the check for an empty list keeps
    // the index valid when there is none.
    EXPECT_EQ(log.CountProblems(), 0) << (log.ProblemTexts().empty() ? L"" : log.ProblemTexts()[0]).c_str();
    ParticleEngine::ClearEffectCache();
}

}  // namespace
