// CLampa: the four-phase cycle with direct switches, cross-fades and fades,
// random lengths and levels from the game's generator, lamps that never
// change, the starting state, bad lengths, and the 2D draw.
#include <gtest/gtest.h>

#include "Common/GameRandom.h"
#include "EffectCoreFolder.h"
#include "Objects/Lampa.h"

namespace keyframetest {
namespace {

class Lampa : public EffectCoreFolder {
protected:
    // The generator is shared by the tests, so it is handed back here and not at the end of a test
    // body: TearDown also runs after a fatal assertion.
    void TearDown() override { ForceGameRand(-1); }
    int Load(CLampa& lamp, const std::string& attributes) {
        return LoadFrom(lamp, "<Properties NameModel=\"F_Key\" MinAlpha=\"0.2\" MaxAlpha=\"0.9\" " + attributes + "/>");
    }
    struct SAt {
        float dt;
        int state;
        float level;
    };
    // Each dt is added to the time before it, and the trace shows the running total. The state and
    // level are those right after the update.
    void Play(CLampa& lamp, std::initializer_list<SAt> timeline) {
        float t = 0;
        for (const SAt& at : timeline) {
            t += at.dt;
            SCOPED_TRACE(t);
            lamp.Update(at.dt, nullptr);
            EXPECT_EQ(lamp.GetState(), at.state);
            EXPECT_NEAR(lamp.GetLampAlpha(), at.level, 1e-4);
        }
    }
};

TEST_F(Lampa, PhasesSwitchDirectlyCrossFadeOrFade) {
    CLampa direct(&core_);
    ASSERT_EQ(Load(direct, "TimeVis=\"1\" TimeUnVis=\"2\""), 0);
    // The lamp starts dark for TimeUnVis, 2 s: it is still dark at 1.9 s, lit at 2.1 s and dark
    // again one second later.
    Play(direct, {{0, CLampa::Dark, 0.2f}, {1.9f, CLampa::Dark, 0.2f}, {0.2f, CLampa::Lit, 0.9f},
                  {1.0f, CLampa::Dark, 0.2f}});
    CLampa crossFaded(&core_);
    ASSERT_EQ(Load(crossFaded, "TimeVis=\"1\" TimeUnVis=\"2\" TimeAddAlpha=\"0.5\" TimeSubAlpha=\"4\""), 0);
    // The new phase begins at the old level: at 2 s the lamp is lit but still at 0.2, and half of
    // the 0.5 s fade gives 0.55. The 4 s asked for the way down are cut to the dark phase's 2 s,
    // so one second gives 0.55 again.
    Play(crossFaded, {{2.0f, CLampa::Lit, 0.2f}, {0.25f, CLampa::Lit, 0.55f}, {0.25f, CLampa::Lit, 0.9f},
                      {0.5f, CLampa::Dark, 0.9f}, {1.0f, CLampa::Dark, 0.55f}});  // over the dark phase's 2 s
    // A cross-fade to lit longer than the lit phase is cut to the phase.
    CLampa longFadeIn(&core_);
    ASSERT_EQ(Load(longFadeIn, "TimeVis=\"1\" TimeUnVis=\"2\" TimeAddAlpha=\"4\""), 0);
    // The 4 s become 1 s, so after 0.75 s the level is 0.2 + 0.75 x 0.7 = 0.725.
    Play(longFadeIn, {{2.0f, CLampa::Lit, 0.2f}, {0.5f, CLampa::Lit, 0.55f}, {0.25f, CLampa::Lit, 0.725f}});
    CLampa faded(&core_);
    ASSERT_EQ(Load(faded, "TVisible=\"1\" TimeVis=\"1\" TimeUnVis=\"1\" MinTimeVis=\"0.5\" MinTimeUnVis=\"1\""), 0);
    EXPECT_EQ(faded.GetState(), CLampa::Lit);  // 1 is 2
    // The fades are phases of their own here. Fading down takes MinTimeUnVis, 1 s, so 1.5 s is
    // halfway; fading up takes MinTimeVis, 0.5 s, from 3 s to 3.5 s.
    Play(faded, {{0, CLampa::Lit, 0.9f}, {1.5f, CLampa::FadingDown, 0.55f}, {0.5f, CLampa::Dark, 0.2f},
                 {1.25f, CLampa::FadingUp, 0.55f}, {0.25f, CLampa::Lit, 0.9f}});
}

TEST_F(Lampa, RandomLengthsAndLevelsComeFromTheGamesGenerator) {
    CLampa lamp(&core_);
    ASSERT_EQ(Load(lamp, "TimeVis=\"2\" TimeUnVis=\"1\" fRandTVis=\"1\" fRandAlphaV=\"1\""), 0);
    // Both values are drawn as the lit phase begins, so their order matters: about half of the 2
    // s, then the full range of levels.
    ScriptGameRand({kGameRandMax / 2 + 1, kGameRandMax});  // length, then level
    lamp.Update(1.0f, nullptr);
    EXPECT_NEAR(lamp.GetPhaseLength(), 1.0f, 1e-3);
    EXPECT_NEAR(lamp.GetLampAlpha(), 0.2f, 1e-4);  // MaxAlpha - 1 x (MaxAlpha - MinAlpha)
}

TEST_F(Lampa, LampsThatNeverChangeAndBadLengthsNeverHold) {
    CLampa still(&core_);
    ASSERT_EQ(Load(still, "TVisible=\"2\""), 0);
    Play(still, {{5.0f, CLampa::Lit, 0.9f}});
    // Negative lengths become 0 with a warning; zero-length phases pass a few at a time.
    CLampa zero(&core_);
    ASSERT_EQ(Load(zero, "TimeVis=\"-1\" TimeUnVis=\"0.0000001\""), 0);
    EXPECT_EQ(log_.Count(qrncore::LogLevel::Warning, L"TimeVis -1 is below 0"), 1);
    // One update covers about five million phases of this length. The loop checks no values; that
    // it ends promptly is the point.
    for (int i = 0; i < 100; ++i) zero.Update(0.5f, nullptr);
    CLampa none(&core_);
    EXPECT_LT(LoadFrom(none, "<Properties/>"), 0);
    EXPECT_EQ(log_.Count(qrncore::LogLevel::Error, L"No find attribute  NameModel"), 1);
    // A model that cannot be found is logged but does not fail the load; the lamp then draws
    // nothing.
    EXPECT_EQ(LoadFrom(none, "<Properties NameModel=\"Nobody\" TimeVis=\"1\"/>"), 0);
    EXPECT_EQ(log_.Count(L"Load lampa model."), 1);
    EXPECT_TRUE(Frame(none, 0.1f).empty());
}

TEST_F(Lampa, DrawsThroughTheInterfaceCameraWhenMarked2D) {
    CLampa lamp(&core_);
    ASSERT_EQ(Load(lamp, "TVisible=\"2\" TimeVis=\"1\" TimeUnVis=\"1\""), 0);
    lamp.SetAlpha(0.5f);
    for (int flag : {0, 1}) {
        lamp.SetRender2D(flag);
        const auto draws = Frame(lamp, 0.0f);
        ASSERT_EQ(draws.size(), 1u);
        // The object's alpha times the lamp's level: 0.5 x 0.9.
        EXPECT_NEAR(draws[0].materialAlpha, 0.45f, 1e-4);
        EXPECT_EQ(draws[0].view == core_.GetRender()->GetInterfaceView(), flag == 1) << flag;
    }
}

}  // namespace
}  // namespace keyframetest
