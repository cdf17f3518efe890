// The radar wave tuner played through the script harness: runners dragged
// by real input, the wave's flatness (never with one runner left), the
// completion and its skips, the radar pings.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "AnimatedScenes.h"
#include "QRNGame/GameSoundSystem.h"
#include "ScriptFixture.h"
#include "Scripts/Animated/Level_10_MG9.h"
#include "Solvers/RadarTuner.h"

namespace {

using scripttest::CScriptHarness;
using qrnmath::Vec3f;

class RadarTuner : public ::testing::Test {
protected:
    // Loaded with the chip put in (no pings) unless a test says otherwise.
    void Load(int chipState = 3, int skipTask = 0) {
        h.player.EpisodState.SetSimpleTaskState(L"push", L"B9Chip", chipState);
        h.player.EpisodState.SetSimpleTaskState(L"find", L"B10MG9SKip", skipTask);
        ASSERT_TRUE(h.Load(scripttest::RadarScene()));
        radar = dynamic_cast<CLevel_10_MG9*>(h.Level());
        ASSERT_NE(radar, nullptr);
    }
    void Start() {
        h.Act(L"a_startMG9");
        h.Frame();
    }
    static Vec3f Centre(int i) { return CLevel_10_MG9::kCentres[i]; }
    // A harness of its own for each case of a table: loaded with the chip
    // in and started; null when the scene did not load.
    static CLevel_10_MG9* StartFresh(CScriptHarness& fresh) {
        fresh.player.EpisodState.SetSimpleTaskState(L"push", L"B9Chip", 3);
        if (!fresh.Load(scripttest::RadarScene())) return nullptr;
        auto* level = dynamic_cast<CLevel_10_MG9*>(fresh.Level());
        if (level) fresh.Act(L"a_startMG9");
        return level;
    }
    // Drags runner i from its centre to `offset` right of it.
    void DragRunner(int i, float offset) {
        h.Drag(Centre(i), Centre(i) + Vec3f{offset, 0.0f, 0.0f}, 10);
    }
    // Updates of the level alone, with nothing drawn.
    void UpdateOnly(int frames) {
        for (int i = 0; i < frames; ++i) {
            h.core.GetInput()->Update();
            h.Level()->Update(CScriptHarness::kDt, &h.cursor);
        }
    }

    CScriptHarness h;
    CLevel_10_MG9* radar = nullptr;
};

TEST_F(RadarTuner, CentredRunnersGiveTheStartAmplitudesAndHalfVolume) {
    Load();
    Start();
    EXPECT_FLOAT_EQ(radar->Amplitude(0), 15.0f);
    EXPECT_FLOAT_EQ(radar->Amplitude(1), 5.0f);
    EXPECT_FLOAT_EQ(radar->Amplitude(2), 7.5f);
    for (const wchar_t* loop : {L"10_Loop_L", L"10_Loop_M", L"10_Loop_R"})
        EXPECT_FLOAT_EQ(h.core.GetSound()->GetVolume(loop), 0.5f) << loop;
    EXPECT_FALSE(radar->IsWaveFlat());
    // The scene update without the per-frame hook (the entering fade) has
    // its own, larger factors.
    radar->UpdateObjects3D(CScriptHarness::kDt, &h.cursor);
    EXPECT_FLOAT_EQ(radar->Amplitude(0), 20.0f);
    EXPECT_FLOAT_EQ(radar->Amplitude(1), 7.5f);
    EXPECT_FLOAT_EQ(radar->Amplitude(2), 10.0f);
}

TEST_F(RadarTuner, EachRunnerFortyRightFlattensTheWaveAndEndsOnceAFrameLaterUndrawn) {
    Load();
    Start();
    for (int i = 0; i < CLevel_10_MG9::kRunners - 1; ++i) DragRunner(i, 40.0f);
    EXPECT_EQ(h.Runs(L"a_endMG9"), 0);
    // The last drag by updates alone: flatness is seen without a frame drawn.
    h.MoveTo(Centre(2));
    h.Press();
    UpdateOnly(1);
    h.MoveTo(Centre(2) + Vec3f{40.0f, 0.0f, 0.0f});
    UpdateOnly(1);
    EXPECT_EQ(radar->WinState(), CLevel_10_MG9::kFlatSeen);
    EXPECT_EQ(h.Runs(L"a_endMG9"), 0);
    UpdateOnly(1);
    EXPECT_EQ(radar->WinState(), CLevel_10_MG9::kFinished);
    EXPECT_EQ(h.Runs(L"a_endMG9"), 1);
    // Finished: the runners are frozen and the end does not run again.
    h.Release();
    h.Frames(5);
    h.Drag(Centre(0) + Vec3f{40.0f, 0.0f, 0.0f}, Centre(0), 5);
    EXPECT_FLOAT_EQ(radar->RunnerValue(0), -0.5f);
    EXPECT_EQ(h.Runs(L"a_endMG9"), 1);
    EXPECT_EQ(h.core.GetSound()->GetState(L"10_Loop_L"), qrngame::SOUND_STATE_STOPPED);
}

// The wave is flat only with all three components gone: each runner in
// turn left at its centre, the other two forty right, and the game goes
// on; that runner's drag then ends it once.
TEST_F(RadarTuner, WithAnyOneRunnerLeftTheWaveIsNotFlat) {
    for (int left = 0; left < CLevel_10_MG9::kRunners; ++left) {
        SCOPED_TRACE(testing::Message() << "runner " << left << " left at its centre");
        CScriptHarness fresh;
        CLevel_10_MG9* level = StartFresh(fresh);
        ASSERT_NE(level, nullptr);
        for (int i = 0; i < CLevel_10_MG9::kRunners; ++i)
            if (i != left) fresh.Drag(Centre(i), Centre(i) + Vec3f{40.0f, 0.0f, 0.0f}, 10);
        fresh.Frames(5);
        EXPECT_FALSE(level->IsWaveFlat());
        EXPECT_EQ(fresh.Runs(L"a_endMG9"), 0);
        fresh.Drag(Centre(left), Centre(left) + Vec3f{40.0f, 0.0f, 0.0f}, 10);
        fresh.Frames(5);
        EXPECT_EQ(fresh.Runs(L"a_endMG9"), 1);
    }
}

// The solver the demo's play is written with: not before the start, then
// the three drags end it once.
TEST_F(RadarTuner, TheSolverEndsItOnceStarted) {
    Load();
    EXPECT_FALSE(solvers::SolveRadarTuner(h));
    Start();
    EXPECT_TRUE(solvers::SolveRadarTuner(h));
    EXPECT_EQ(h.Runs(L"a_endMG9"), 1);
}

TEST_F(RadarTuner, DraggedPastTheTravelTheRunnerHoldsAtItsEndWithTheCursorOnIt) {
    Load();
    Start();
    h.MoveTo(Centre(1));
    h.Press();
    h.Frame();
    h.MoveTo(Centre(1) + Vec3f{150.0f, 0.0f, 0.0f});
    h.Frame();
    EXPECT_FLOAT_EQ(radar->RunnerValue(1), -1.0f);
    EXPECT_FLOAT_EQ(h.cursor.GetPosition3D(1).x, Centre(1).x + 80.0f);
    h.MoveTo(Centre(1) - Vec3f{150.0f, 0.0f, 0.0f});
    h.Frame();
    EXPECT_FLOAT_EQ(radar->RunnerValue(1), 1.0f);
    EXPECT_FLOAT_EQ(h.cursor.GetPosition3D(1).x, Centre(1).x - 80.0f);
    h.Release();
    h.Frame();
}

TEST_F(RadarTuner, EachComponentFallsSilentOnlyWithinItsTolerance) {
    // The tolerance in value: 0.05, 0.15, 0.1 (4, 12 and 8 in x).
    struct SCase {
        int runner;
        float inside, outside;
    };
    // The loop still plays, as loud as the amplitude before it was dropped.
    const wchar_t* const loops[] = {L"10_Loop_L", L"10_Loop_M", L"10_Loop_R"};
    for (const SCase& c : {SCase{0, 3.6f, 4.4f}, SCase{1, 11.6f, 12.4f}, SCase{2, 7.6f, 8.4f}}) {
        CScriptHarness fresh;
        CLevel_10_MG9* level = StartFresh(fresh);
        ASSERT_NE(level, nullptr);
        fresh.Drag(Centre(c.runner), Centre(c.runner) + Vec3f{40.0f + c.inside, 0.0f, 0.0f}, 5);
        EXPECT_EQ(level->Amplitude(c.runner), 0.0f) << c.runner;
        EXPECT_NEAR(fresh.core.GetSound()->GetVolume(loops[c.runner]), c.inside / 80.0f, 1e-4f) << c.runner;
        fresh.Drag(Centre(c.runner) + Vec3f{40.0f + c.inside, 0.0f, 0.0f},
                   Centre(c.runner) + Vec3f{40.0f + c.outside, 0.0f, 0.0f}, 2);
        EXPECT_NE(level->Amplitude(c.runner), 0.0f) << c.runner;
    }
}

// A runner left at its far end comes back to its centre on the next visit:
// a press there takes it, where it was left does not.
TEST_F(RadarTuner, ANewVisitPutsEveryRunnerBackAtItsCentre) {
    Load();
    Start();
    DragRunner(0, -120.0f);
    ASSERT_FLOAT_EQ(radar->RunnerValue(0), 1.0f);
    // The visit's first frame already has the runners at their centres.
    h.Act(L"a_back_start");
    h.Act(L"a_startMG9");
    h.Drag(Centre(0) - Vec3f{80.0f, 0.0f, 0.0f}, Centre(0) - Vec3f{40.0f, 0.0f, 0.0f}, 5);
    EXPECT_FLOAT_EQ(radar->RunnerValue(0), 0.0f) << "the old place took the press";
    DragRunner(0, 40.0f);
    EXPECT_FLOAT_EQ(radar->RunnerValue(0), -0.5f);
}

TEST_F(RadarTuner, WithTheChipOutTheRadarPingsOnceASecondStartedOrNot) {
    Load(0);
    h.Frames(61);
    EXPECT_EQ(h.Runs(L"a_run_radarMG9"), 1);
    h.Act(L"a_startMG9");
    h.Frames(61);
    EXPECT_EQ(h.Runs(L"a_run_radarMG9"), 2);
}

TEST_F(RadarTuner, WithTheChipInThereAreNoPings) {
    Load(3);
    h.Frames(130);
    EXPECT_EQ(h.Runs(L"a_run_radarMG9"), 0);
}

TEST_F(RadarTuner, SkipFlattensTheWaveAndEndsOnce) {
    Load();
    Start();
    h.Act(L"a_skip");
    h.Frames(3);
    EXPECT_EQ(h.Runs(L"a_endMG9"), 1);
    EXPECT_TRUE(radar->IsWaveFlat());
    h.Frames(30);
    EXPECT_EQ(h.Runs(L"a_endMG9"), 1);
}

TEST_F(RadarTuner, TheSkipTaskDoneEndsTheGameOnceItStarts) {
    Load(3, 1);
    h.Frames(10);
    EXPECT_EQ(h.Runs(L"a_endMG9"), 0);
    Start();
    h.Frames(3);
    EXPECT_EQ(h.Runs(L"a_endMG9"), 1);
}

TEST_F(RadarTuner, TheWaveIsDrawnInItsSegmentsOnlyOnceStarted) {
    Load();
    h.Frame();
    const auto strips = [&] {
        int n = 0;
        for (const std::wstring& name : h.Draws()) n += name == L"A_PolosaGreen" ? 1 : 0;
        return n;
    };
    EXPECT_LE(strips(), 1);
    Start();
    EXPECT_EQ(strips(), 122);
}

}  // namespace
