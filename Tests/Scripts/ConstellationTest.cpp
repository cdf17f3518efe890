// The constellation of the loft, played by presses: stars toggled to the
// pattern complete it once, only at rest, only once started and never with
// one star off; busy stars ignore presses while their flip runs its time;
// the skip; the stars' drawing; missing files and places.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "Objects/SimpleFrameAnim.h"
#include "ParticleEngine/EffectFile.h"
#include "Save/EpisodRecords.h"
#include "Scripts/Answers/ConstellationPattern.h"
#include "Scripts/HarnessScenes.h"
#include "Scripts/PuzzlePlay.h"
#include "Scripts/ScriptFixture.h"
#include "Solvers/Constellation.h"
#include "Scripts/Toggle/Level_27_MG8.h"
#include "Support/LogCatcher.h"

namespace {

using Sky = CLevel_27_MG8;
using scripttest::Plays;
using scripttest::Runs;

constexpr const wchar_t* kComplete = L"a_b27_mg_complete";
constexpr int kFlipFrames = 21;  // a flip book at speed 3 rests after 20 frames of 1/60 s

bool Wanted(int index) { return g_starPattern[static_cast<size_t>(index)] != 0; }

class Constellation : public ::testing::Test {
protected:
    // The chart put in place before the visit, unless `started` is false.
    void Load(bool started = true, scripttest::SSceneSpec spec = scripttest::ConstellationScene()) {
        if (started) harness.player.EpisodState.PutSimpleTask(L"push", {L"B27Sozvezdie", kTaskStateDeleted, L""});
        ASSERT_TRUE(harness.Load(spec));
        sky = dynamic_cast<Sky*>(harness.Scene());
        ASSERT_NE(sky, nullptr);
    }
    // A press on star `index` (from 0), released the next frame.
    void PressStar(int index) {
        const qrnmath::Vec3f at = scripttest::StarAt(index + 1);
        harness.Click(at.x, at.z);
    }
    void PlayToPattern() { solvers::SolveConstellation(harness); }

    scripttest::CScriptHarness harness;
    Sky* sky = nullptr;
};

TEST_F(Constellation, StarsTurnedToThePatternCompleteOnceAndThenIgnorePresses) {
    Load();
    for (int i = 0; i < Sky::kStars; ++i) {
        EXPECT_EQ(sky->Star(i).open, i < Sky::kLitAtStart) << i;
        EXPECT_TRUE(sky->Star(i).IsIdle()) << i;
    }
    int lit = 0, putOut = 0;
    for (int i = 0; i < Sky::kStars; ++i)
        if (sky->Star(i).open != Wanted(i)) ++(Wanted(i) ? lit : putOut);
    PlayToPattern();
    EXPECT_EQ(Runs(harness, kComplete), 1);
    EXPECT_TRUE(sky->IsDone());
    const auto sounds = harness.Sounds();
    EXPECT_EQ(Plays(sounds, L"27_Otkryvaem_zvezdu"), lit);
    EXPECT_EQ(Plays(sounds, L"27_Zakryvaem_zvezdu"), putOut);
    harness.ClearSounds();
    PressStar(0);
    harness.Frames(kFlipFrames);
    EXPECT_TRUE(harness.Sounds().empty());
    EXPECT_EQ(sky->Star(0).open, Wanted(0));
    EXPECT_EQ(Runs(harness, kComplete), 1);
}

TEST_F(Constellation, APressOnAStarStillTurningIsIgnored) {
    Load();
    PressStar(10);
    ASSERT_TRUE(sky->Star(10).open);
    ASSERT_FALSE(sky->Star(10).IsIdle());
    harness.ClearSounds();
    PressStar(10);
    EXPECT_TRUE(harness.Sounds().empty());
    EXPECT_TRUE(sky->Star(10).open);
    // The flip book runs its time, in game time, from the first press.
    int frames = 4;  // the two presses'
    for (; frames < 60 && !sky->Star(10).IsIdle(); ++frames) harness.Frame();
    EXPECT_EQ(frames, kFlipFrames - 1) << "frames of the flip";
    EXPECT_TRUE(sky->Star(10).IsIdle());
    PressStar(10);  // at rest it is put out
    EXPECT_FALSE(sky->Star(10).open);
}

TEST_F(Constellation, TheCompletionWaitsForTheLastStarToRest) {
    Load();
    // Every star right but the last one wrong.
    int last = -1;
    for (int i = 0; i < Sky::kStars; ++i)
        if (sky->Star(i).open != Wanted(i)) last = i;
    ASSERT_GE(last, 0);
    for (int i = 0; i < last; ++i)
        if (sky->Star(i).open != Wanted(i)) {
            PressStar(i);
            harness.Frames(kFlipFrames);
        }
    ASSERT_EQ(Runs(harness, kComplete), 0);
    PressStar(last);
    int frames = 0;
    while (!sky->Star(last).IsIdle() && frames < 60) {
        EXPECT_EQ(Runs(harness, kComplete), 0) << frames;
        harness.Frame();
        ++frames;
    }
    // The frame in which the last flip book stopped completed the puzzle.
    EXPECT_EQ(Runs(harness, kComplete), 1);
}

// Each star in turn is left the only one off the pattern (lit when it
// should be out, or out when it should be lit), every other one set and
// at rest: no completion; turning it completes once.
TEST_F(Constellation, WithAnyOneStarOffThePatternItDoesNotComplete) {
    Load();
    for (int off = 0; off < Sky::kStars; ++off) {
        SCOPED_TRACE(testing::Message() << "star " << off << " off the pattern");
        harness.Act(L"a_back_start");
        const int completions = Runs(harness, kComplete);
        for (int i = 0; i < Sky::kStars; ++i)
            if ((sky->Star(i).open != Wanted(i)) != (i == off)) PressStar(i);
        harness.Frames(kFlipFrames);
        for (int i = 0; i < Sky::kStars; ++i) ASSERT_EQ(sky->Star(i).open != Wanted(i), i == off) << "star " << i;
        EXPECT_EQ(Runs(harness, kComplete), completions);
        PressStar(off);
        harness.Frames(kFlipFrames);
        EXPECT_EQ(Runs(harness, kComplete), completions + 1);
    }
}

TEST_F(Constellation, WithoutTheChartThePatternCompletesOnlyAfterTheStartAction) {
    Load(false);
    EXPECT_FALSE(sky->IsStarted());
    PlayToPattern();
    harness.Frames(30);
    EXPECT_EQ(Runs(harness, kComplete), 0);
    harness.Act(L"a_b27_mg8_start_minigame");
    harness.Frame();
    EXPECT_EQ(Runs(harness, kComplete), 1);
}

TEST_F(Constellation, SkipSetsThePatternEvenOverATurningStarAndTakesNoMorePresses) {
    Load();
    PressStar(0);  // star 1 out of the pattern, starts going out
    PressStar(2);  // star 3 of the pattern, starts lighting
    harness.Act(L"a_skip");
    EXPECT_TRUE(sky->IsSkipped());
    harness.ClearSounds();
    PressStar(20);  // an idle star: no longer taken
    EXPECT_TRUE(harness.Sounds().empty());
    harness.Frames(kFlipFrames);
    for (int i = 0; i < Sky::kStars; ++i) EXPECT_EQ(sky->Star(i).open, Wanted(i)) << i;
    EXPECT_EQ(Runs(harness, kComplete), 1);
    // After the completion a skip changes nothing.
    harness.Act(L"a_skip");
    harness.Frames(kFlipFrames);
    for (int i = 0; i < Sky::kStars; ++i) EXPECT_TRUE(sky->Star(i).IsIdle()) << i;
    EXPECT_EQ(Runs(harness, kComplete), 1);
}

TEST_F(Constellation, ANewVisitStartsOverWithFiveLitAndCanCompleteAgain) {
    Load();
    PlayToPattern();
    ASSERT_EQ(Runs(harness, kComplete), 1);
    harness.Act(L"a_back_start");
    for (int i = 0; i < Sky::kStars; ++i) {
        EXPECT_EQ(sky->Star(i).open, i < Sky::kLitAtStart) << i;
        EXPECT_TRUE(sky->Star(i).IsIdle()) << i;
    }
    EXPECT_FALSE(sky->IsDone());
    PlayToPattern();
    EXPECT_EQ(Runs(harness, kComplete), 2);
}

TEST_F(Constellation, StarsOutAreDrawnOverTheSkyAndAgainInThePlaceOfTheStarsRecord) {
    Load();
    harness.Frame();
    const auto draws = harness.Draws();
    const auto count = [&](const wchar_t* name) { return std::count(draws.begin(), draws.end(), std::wstring(name)); };
    // A star out shows its first frame, a lit one its last.
    EXPECT_EQ(count(L"Star_03"), Sky::kLitAtStart);
    EXPECT_EQ(count(L"Star_01"), 2 * (Sky::kStars - Sky::kLitAtStart));
    EXPECT_EQ(count(L"S_Back-1"), 1);
    EXPECT_EQ(count(L"S_Position"), 0);
}

TEST_F(Constellation, MissingFilesLeaveTheStarsWithoutAndTheSkipStillCompletes) {
    testsupport::LogCatcher log;
    scripttest::SSceneSpec spec = scripttest::ConstellationScene();
    spec.files.clear();
    ParticleEngine::ClearEffectCache();  // an earlier test's sparkles file is read once for all
    Load(true, spec);
    EXPECT_EQ(log.Count(L"The star frames Data\\Animation\\a_b27_mg8_star.xml did not load"), 1);
    EXPECT_EQ(log.Count(L"The star sparkles Data\\Particles\\Ambr_B27MG8 did not load"), 1);
    for (int i = 0; i < Sky::kStars; ++i) EXPECT_EQ(sky->Star(i).animation, nullptr) << i;
    // Nothing to show, so nothing to press.
    PressStar(10);
    EXPECT_FALSE(sky->Star(10).open);
    harness.Act(L"a_skip");
    harness.Frame();
    EXPECT_EQ(Runs(harness, kComplete), 1);
}

TEST_F(Constellation, AStarWithoutItsPlaceIsToldAndLeftOut) {
    Load(true, scripttest::WithoutHitMesh(scripttest::ConstellationScene(), L"T_Position_07"));
    const auto& missing = sky->GetBinder().Missing();
    EXPECT_NE(std::find(missing.begin(), missing.end(), L"T_Position_07"), missing.end());
    EXPECT_EQ(sky->Star(6).hitMesh, nullptr);
    PressStar(6);
    EXPECT_FALSE(sky->Star(6).open);
    // The others still play; the skip lights the lost star by the pattern.
    PressStar(7);
    EXPECT_TRUE(sky->Star(7).open);
    harness.Act(L"a_skip");
    harness.Frames(kFlipFrames);
    EXPECT_EQ(Runs(harness, kComplete), 1);
}

}  // namespace
