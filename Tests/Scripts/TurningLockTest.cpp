// The locks that turn played headless: the three dials, the four cubes and
// the two globes of six belts, each solved by the clicks its answer or its
// start steps call for, and opened once.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "QRNCore/Utf.h"
#include "QRNCore/WideFormat.h"
#include "Scripts/Answers/LockAnswers.h"
#include "Scripts/LockScenes.h"
#include "Scripts/Locks/CubeLock.h"
#include "Scripts/Locks/DialLock.h"
#include "Scripts/Locks/GlobeBelts.h"
#include "Scripts/PuzzlePlay.h"

namespace {

using scripttest::CScriptHarness;
using scripttest::ClickHit;
using scripttest::Named;
using scripttest::Plays;
using scripttest::Runs;
using scripttest::Shown;

constexpr int kLeft = 0, kRight = 1;

void TurnDial(CScriptHarness& harness, int dial, int button, int times = 1) {
    for (int i = 0; i < times; ++i) ClickHit(harness, Named(L"TM_Krutilka%d", dial + 1), button);
}

}  // namespace

TEST(DialLock, ClicksTurnTheDialsRoundToTheCombinationWhichOpensOnce) {
    CScriptHarness harness;
    auto* lock = scripttest::LoadScript<CLevel_19_MG4>(harness, scripttest::DialScene());
    ASSERT_NE(lock, nullptr);
    ASSERT_EQ(lockanswers::kDialCombination, (std::array<int, 3>{6, 2, 9}));
    const std::wstring particle = L"start_particle_minigame19MG4";

    TurnDial(harness, 2, kRight);  // 0 down gives 9: dial 3 arrives
    EXPECT_EQ(lock->DialValue(2), 9);
    EXPECT_EQ(Runs(harness, particle), 1);
    EXPECT_TRUE(Shown(harness, L"S_Sector3_9") && !Shown(harness, L"S_Sector3_0"));
    TurnDial(harness, 1, kLeft, 2);  // dial 2 arrives at 2
    TurnDial(harness, 0, kRight);    // 9 ...
    TurnDial(harness, 0, kLeft);     // ... and up again to 0
    EXPECT_EQ(lock->DialValue(0), 0);
    TurnDial(harness, 0, kLeft, 5);
    EXPECT_EQ(Runs(harness, L"End_mini_game_back19MG4"), 0);
    TurnDial(harness, 0, kLeft);
    EXPECT_EQ(Runs(harness, particle), 3);
    harness.Frames(30);
    EXPECT_EQ(Runs(harness, L"End_mini_game_back19MG4"), 1);
    EXPECT_EQ(Plays(harness.Sounds(), L"19_Provorachivaem_krutilku"), 11);

    // Open, it takes no clicks until the next start, which shows 0 again.
    TurnDial(harness, 0, kLeft);
    EXPECT_EQ(lock->DialValue(0), 6);
    harness.Act(L"a_back_start");
    EXPECT_EQ(lock->DialValue(0), 0);
    EXPECT_TRUE(Shown(harness, L"O_Krutilka1_0") && !Shown(harness, L"O_Krutilka1_6"));
    TurnDial(harness, 0, kLeft);
    EXPECT_EQ(lock->DialValue(0), 1);
}

TEST(DialLock, DisabledItPausesSkippedItTurnsItselfAndWithoutAHitMeshItIsDeaf) {
    CScriptHarness harness;
    auto* lock = scripttest::LoadScript<CLevel_19_MG4>(harness, scripttest::DialScene());
    ASSERT_NE(lock, nullptr);
    harness.Act(L"a_disable_mini_game_back19mg4");
    TurnDial(harness, 0, kLeft);
    harness.Act(L"a_skip");
    harness.Frames(120);
    EXPECT_EQ(lock->DialValue(0), 0);
    harness.Act(L"a_enable_mini_game_back19mg4");
    harness.ClearSounds();
    // One step about every 0.4 s, dial 1 up to 6, dial 2 down to 2, dial 3
    // up to 9: 23 steps.
    int frames = 0;
    for (; frames < 60 * 20 && Runs(harness, L"End_mini_game_back19MG4") == 0; ++frames) harness.Frame();
    EXPECT_GE(frames, 23 * 24);
    EXPECT_LE(frames, 23 * 26);
    harness.Frames(60);
    EXPECT_TRUE(lock->IsCombinationSet());
    EXPECT_EQ(Runs(harness, L"End_mini_game_back19MG4"), 1);
    EXPECT_EQ(Runs(harness, L"start_particle_minigame19MG4"), 3);
    EXPECT_TRUE(harness.Sounds().empty());

    CScriptHarness deaf;
    auto* deafLock =
        scripttest::LoadScript<CLevel_19_MG4>(deaf, scripttest::WithoutHitMesh(scripttest::DialScene(), L"TM_Krutilka3"));
    ASSERT_NE(deafLock, nullptr);
    TurnDial(deaf, 0, kLeft);
    EXPECT_EQ(deafLock->DialValue(0), 0);
}

// Two dials on their digits and the third one past its own: the lock stays
// shut whichever dial is the one off, and opens once it is turned back. (The
// one off is turned first: on its way past its digit the others are not
// set yet.)
TEST(DialLock, EachDialOffItsDigitInTurnKeepsTheLockShut) {
    for (int off = 0; off < CLevel_19_MG4::kDials; ++off) {
        SCOPED_TRACE(off + 1);
        CScriptHarness harness;
        ASSERT_NE(scripttest::LoadScript<CLevel_19_MG4>(harness, scripttest::DialScene()), nullptr);
        for (int k = 0; k < CLevel_19_MG4::kDials; ++k) {
            const int dial = (off + k) % CLevel_19_MG4::kDials;
            const int digit = lockanswers::kDialCombination[static_cast<size_t>(dial)];
            TurnDial(harness, dial, kLeft, dial == off ? digit + 1 : digit);
        }
        harness.Frames(5);
        EXPECT_EQ(Runs(harness, L"End_mini_game_back19MG4"), 0);
        TurnDial(harness, off, kRight);
        harness.Frames(5);
        EXPECT_EQ(Runs(harness, L"End_mini_game_back19MG4"), 1);
    }
}

TEST(CubeLock, OneCubeTurnsAtATimeAndTheLeverOpensTheRightFacesOnce) {
    CScriptHarness harness;
    auto* lock = scripttest::LoadScript<CRegion_1_1_1>(harness, scripttest::CubeScene());
    ASSERT_NE(lock, nullptr);
    harness.Act(L"a_start_kubiki_b1_1");
    ClickHit(harness, L"T_Knopka1");  // pressed in frame 1
    EXPECT_EQ(Runs(harness, L"a_rotate_kubik1_01"), 1);
    // A turn takes 0.4 s, 24 frames: cube 1 still turns in frame 23, and a
    // press on cube 2 then does nothing; in frame 26 it is taken.
    harness.Frames(20);
    ClickHit(harness, L"T_Knopka2");
    EXPECT_EQ(lock->Cube(1).face, 1);
    harness.Frame();
    ClickHit(harness, L"T_Knopka2");
    EXPECT_EQ(lock->Cube(1).face, 2);
    harness.Frames(30);

    harness.Act(L"a_test_correct_final_b1_1");
    EXPECT_EQ(Runs(harness, L"a_kubiki_final_b_1_1"), 0);
    EXPECT_TRUE(lock->IsArmed());
    // Four clicks at most bring a cube round to any face.
    for (int cube = 0; cube < CRegion_1_1_1::kCubes; ++cube) {
        const int answer = lockanswers::kCubeFaces[static_cast<size_t>(cube)];
        for (int clicks = 0; clicks < 4 && lock->Cube(cube).face != answer; ++clicks) {
            ClickHit(harness, Named(L"T_Knopka%d", cube + 1));
            harness.Frames(30);
        }
        EXPECT_EQ(lock->Cube(cube).face, answer) << cube;
    }
    harness.Act(L"a_test_correct_final_b1_1");
    harness.Act(L"a_test_correct_final_b1_1");
    EXPECT_EQ(Runs(harness, L"a_kubiki_final_b_1_1"), 1);
    EXPECT_FALSE(lock->IsArmed());

    // Armed again and skipped: clicks turn nothing.
    harness.Act(L"a_start_kubiki_b1_1");
    harness.Act(L"a_skip");
    ClickHit(harness, L"T_Knopka1");
    EXPECT_EQ(lock->Cube(0).face, 1);
}

// Three cubes on their faces and the fourth one face on: the lever opens
// nothing, whichever cube is the one off; three more clicks bring it round
// to its face, and the lever opens the lock. Each click runs the action of
// the face the cube leaves, filled with the cube's number.
TEST(CubeLock, EachCubeOneFaceOnInTurnKeepsTheLockShut) {
    for (int off = 0; off < CRegion_1_1_1::kCubes; ++off) {
        SCOPED_TRACE(off + 1);
        CScriptHarness harness;
        ASSERT_NE(scripttest::LoadScript<CRegion_1_1_1>(harness, scripttest::CubeScene()), nullptr);
        harness.Act(L"a_start_kubiki_b1_1");
        std::array<int, CRegion_1_1_1::kCubes> faces = {1, 1, 1, 1};  // each starts on face 1
        std::vector<std::wstring> faceActions;
        const auto click = [&](int cube) {
            int& face = faces[static_cast<size_t>(cube)];
            faceActions.push_back(qrncore::FormatWide(L"a_rotate_kubik%d_%.2d", face, cube + 1));
            face = face % 4 + 1;
            ClickHit(harness, Named(L"T_Knopka%d", cube + 1));
            harness.Frames(30);
        };
        for (int cube = 0; cube < CRegion_1_1_1::kCubes; ++cube) {
            const int answer = lockanswers::kCubeFaces[static_cast<size_t>(cube)];
            const int want = cube == off ? answer % 4 + 1 : answer;
            while (faces[static_cast<size_t>(cube)] != want) click(cube);
        }
        harness.Act(L"a_test_correct_final_b1_1");
        EXPECT_EQ(Runs(harness, L"a_kubiki_final_b_1_1"), 0);
        for (int i = 0; i < 3; ++i) click(off);
        harness.Act(L"a_test_correct_final_b1_1");
        EXPECT_EQ(Runs(harness, L"a_kubiki_final_b_1_1"), 1);
        std::vector<std::wstring> run;
        for (const std::wstring& name : scripttest::RunNames(harness))
            if (name.rfind(L"a_rotate_kubik", 0) == 0) run.push_back(name);
        EXPECT_EQ(run, faceActions);
    }
}

// Whichever belt is aligned last, nothing completes before its last click.
TEST(GlobeBelts, EachGlobeIsAlignedByTheFewestClicksAndCompletesOnce) {
    for (const wchar_t* file : {L"Back_42_reg_1.xml", L"Back_42_reg_2.xml"}) {
        for (int last = 0; last < CGlobeBelts::kBelts; ++last) {
            SCOPED_TRACE(qrncore::WideToUtf8(file) + " belt " + std::to_string(last + 1) + " last");
            CScriptHarness harness;
            auto* globe = scripttest::LoadScript<CGlobeBelts>(harness, scripttest::GlobeScene(file));
            ASSERT_NE(globe, nullptr);
            harness.Act(globe->Traits().startAction);
            int clicks = 0;
            for (int k = 1; k <= CGlobeBelts::kBelts; ++k) {
                const int belt = (last + k) % CGlobeBelts::kBelts;
                const int step = globe->Belt(belt).step;
                EXPECT_EQ(step, globe->Traits().startSteps[static_cast<size_t>(belt)]);
                const bool forward = step > 4;
                for (int i = 0; i < (forward ? 8 - step : step); ++i, ++clicks) {
                    EXPECT_EQ(Runs(harness, globe->Traits().completion), 0);
                    ClickHit(harness, Named(L"T_Kryg_%.2d", belt + 1), forward ? 0 : 1);
                }
            }
            EXPECT_EQ(Runs(harness, globe->Traits().completion), 1);
            EXPECT_EQ(Plays(harness.Sounds(), L"42_Provorachivaem_poyas"), clicks);
            ClickHit(harness, L"T_Kryg_01");
            EXPECT_EQ(globe->Belt(0).step, 0);
            EXPECT_EQ(Runs(harness, globe->Traits().completion), 1);
        }
    }
}

// Each belt stands drawn at its start step from the close-up's first frame
// on, before the start action arms the globe (the story runs it a moment
// after the close-up has opened).
TEST(GlobeBelts, TheBeltsAreDrawnFromTheFirstFrameBeforeTheStartAction) {
    struct SGlobe {
        const wchar_t* file;
        const wchar_t* anchor;                // the record the belts are drawn at
        int startSteps[CGlobeBelts::kBelts];  // 0-based: step s shows model s + 1
    };
    const SGlobe globes[] = {{L"Back_42_reg_1.xml", L"S_Kryg6_03", {3, 2, 4, 1, 7, 2}},
                             {L"Back_42_reg_2.xml", L"S_Kryg6_04", {3, 5, 6, 7, 2, 3}}};
    for (const SGlobe& g : globes) {
        SCOPED_TRACE(qrncore::WideToUtf8(g.file));
        // The anchor stands shown, as in the Workshop's scene.
        scripttest::SSceneSpec spec = scripttest::GlobeScene(g.file);
        for (scripttest::SSceneObject& object : spec.objects)
            if (object.name == g.anchor) object.visible = true;
        CScriptHarness harness;
        ASSERT_NE(scripttest::LoadScript<CGlobeBelts>(harness, spec), nullptr);
        harness.DrawOnly();
        const std::vector<std::wstring> draws = harness.Draws();
        for (int belt = 1; belt <= CGlobeBelts::kBelts; ++belt) {
            const std::wstring model = qrncore::FormatWide(L"S_Kryg%d_%.2d", belt, g.startSteps[belt - 1] + 1);
            EXPECT_EQ(std::count(draws.begin(), draws.end(), model), 1) << qrncore::WideToUtf8(model);
        }
    }
}

TEST(GlobeBelts, ABeltWrapsAtItsOwnStepCountAndOneWithoutStepsIgnoresClicks) {
    struct Case {
        int steps, start, clicks;
    };
    // Belt 1 of the first globe starts at step 3.
    const Case cases[] = {{5, 3, 2}, {3, 2, 1}, {0, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.steps);
        CScriptHarness harness;
        auto* globe = scripttest::LoadScript<CGlobeBelts>(harness, scripttest::GlobeScene(L"Back_42_reg_1.xml", c.steps));
        ASSERT_NE(globe, nullptr);
        harness.Act(globe->Traits().startAction);
        EXPECT_EQ(globe->Belt(0).count, c.steps);
        EXPECT_EQ(globe->Belt(0).step, c.start);
        for (int i = 0; i < c.clicks; ++i) ClickHit(harness, L"T_Kryg_01");
        EXPECT_EQ(globe->Belt(0).step, 0);
        harness.ClearSounds();
        if (c.steps == 0) {
            ClickHit(harness, L"T_Kryg_01");
            EXPECT_TRUE(harness.Sounds().empty());
        }
    }
}
