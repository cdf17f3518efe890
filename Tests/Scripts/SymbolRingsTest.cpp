// The symbol rings played by clicks in the harness: a shortest solution
// found by the rings' own model is pressed button by button and completes
// once; a turn lasts half a second, a press while a symbol moves is
// dropped, a held button turns once, buttons wait for the start, and the
// skip jumps the symbols onto their own targets and completes in the next
// frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "PermutationSearch.h"
#include "Save/EpisodRecords.h"
#include "Scripts/HarnessScenes.h"
#include "Scripts/Permutation/Level_54_MG15.h"
#include "Scripts/ScriptFixture.h"
#include "Solvers/SymbolRingsSolver.h"

namespace {

// The points P1 .. P6 (x, z).
const qrnmath::Vec2f kPoints[6] = {{-0.59f, -156.26f}, {297.40f, -153.43f}, {154.34f, 29.21f},
                                   {1.66f, 223.16f},   {-150.44f, 30.90f},  {-293.50f, -152.86f}};
// Symbols 1..6 start on P6, P4, P5, P3, P1, P2.
constexpr permutation::SSymbols kStart = {6, 4, 5, 3, 1, 2};

constexpr const wchar_t* kComplete = L"a_b54_mg15_complete";

qrnmath::Vec3f ButtonPoint(int button) { return {-300.0f + 200.0f * static_cast<float>(button - 1), 0.0f, -330.0f}; }

class SymbolRings : public ::testing::Test {
protected:
    void SetUp() override {
        // Button 3 is in place: its push task is done.
        harness.player.EpisodState.PutSimpleTask(L"push", {L"B54Knopka", kTaskStateDeleted, L""});
        ASSERT_TRUE(harness.Load(scripttest::SymbolRingsScene()));
        rings = dynamic_cast<CLevel_54_MG15*>(harness.Level());
        ASSERT_NE(rings, nullptr);
    }

    long Completions() const {
        return std::count_if(harness.actions.begin(), harness.actions.end(),
                             [](const scripttest::SActionRun& run) { return run.name == kComplete; });
    }
    bool Idle() const {
        const auto& symbols = rings->GetSymbols();
        return std::all_of(symbols.begin(), symbols.end(), [](const auto& s) { return s.MoveTime <= 0.0f; });
    }
    void Rest() {
        for (int frame = 0; frame < 120 && !Idle(); ++frame) harness.Frame();
    }
    // The point (1..6) each symbol stands on, -1 off every point.
    permutation::SSymbols Where() const {
        permutation::SSymbols where{};
        for (int s = 0; s < 6; ++s) {
            where[s] = -1;
            for (int p = 0; p < 6; ++p) {
                const qrnmath::Vec2f d = rings->GetSymbols()[s].Current - kPoints[p];
                if (d.x * d.x + d.y * d.y < 0.01f) where[s] = p + 1;
            }
        }
        return where;
    }
    void PressButton(int button) {
        harness.Click(ButtonPoint(button).x, ButtonPoint(button).z);
        Rest();
    }

    scripttest::CScriptHarness harness;
    CLevel_54_MG15* rings = nullptr;
};

}  // namespace

// Every turn is a three-cycle, so the presses can only bring symbols 5 and
// 6 onto each other's target (the skip puts them on their own): either way
// round completes.
TEST_F(SymbolRings, TheSearchedPressesCompleteOnceWithFiveAndSixOnEachOthersTarget) {
    const std::vector<int> solution = permutation::ShortestSolution<permutation::SSymbols>(
        kStart, permutation::SymbolMoves, [](const permutation::SSymbols& s) {
            return s[0] == 4 && s[1] == 1 && s[2] == 6 && s[3] == 2 && s[4] + s[5] == 8 && s[4] != s[5];
        });
    ASSERT_EQ(solution.size(), 5u);
    for (int button : solution) {
        EXPECT_EQ(Completions(), 0);
        PressButton(button);
    }
    EXPECT_EQ(Where(), (permutation::SSymbols{4, 1, 6, 2, 5, 3}));
    harness.Frames(3);
    EXPECT_EQ(Completions(), 1);
    // Done: the buttons no longer turn anything.
    PressButton(1);
    EXPECT_EQ(Where(), (permutation::SSymbols{4, 1, 6, 2, 5, 3}));
    EXPECT_EQ(Completions(), 1);
}

// The solver the demo's play is made from: five presses on the buttons
// where the scene has them.
TEST_F(SymbolRings, TheSolverPressesTheButtonsWhereTheSceneHasThem) {
    scripttest::SolveSymbolRings(harness);
    const permutation::SSymbols where = Where();
    EXPECT_EQ(where[4] + where[5], 8) << "symbols 5 and 6 on P3 and P5";
    EXPECT_EQ(where[0], 4);
    EXPECT_EQ(harness.Sounds().size(), 5u);
    EXPECT_EQ(Completions(), 1);
}

TEST_F(SymbolRings, APressWhileASymbolMovesIsDroppedAndAHeldButtonTurnsOnce) {
    const permutation::SSymbols once = permutation::SymbolMoves(kStart)[1].second;  // ring 2 is button 1's
    // Button 1, then button 2 while its symbols still move.
    harness.Click(ButtonPoint(1).x, ButtonPoint(1).z);
    EXPECT_FALSE(Idle());
    harness.Click(ButtonPoint(2).x, ButtonPoint(2).z);
    // A turn lasts half a second of game time: 30 frames after its press.
    int frames = 4;  // the two clicks'
    for (; frames < 120 && !Idle(); ++frames) harness.Frame();
    EXPECT_EQ(frames, 31) << "frames from the press to the turn's end";
    EXPECT_EQ(Where(), once);
    // Held for two seconds: one more turn of the same ring, its symbols
    // moving for one turn's half second and at rest the rest of the hold.
    harness.MoveTo(ButtonPoint(1));
    harness.Press();
    int moving = 0;
    for (int frame = 0; frame < 120; ++frame) {
        harness.Frame();
        moving += Idle() ? 0 : 1;
    }
    EXPECT_EQ(moving, 30) << "frames the held button kept symbols moving";
    harness.Release();
    harness.Frame();
    Rest();
    EXPECT_EQ(Where(), permutation::SymbolMoves(once)[1].second);
    EXPECT_EQ(harness.Sounds().size(), 3u);
}

TEST_F(SymbolRings, ButtonsWaitForTheStartAction) {
    harness.player.EpisodState.RemoveSimpleTask(L"push", L"B54Knopka");
    harness.Act(L"a_back_start");
    EXPECT_FALSE(CLevel_54_MG15::IsStarted());
    PressButton(1);
    EXPECT_EQ(Where(), kStart);
    harness.Act(L"a_b54_mg15_start_mg");
    PressButton(1);
    EXPECT_EQ(Where(), permutation::SymbolMoves(kStart)[1].second);
}

// A visit's first frame is drawn before its first update: a glow lit when
// the last visit was left is out in it.
TEST_F(SymbolRings, ANewVisitsFirstFrameShowsNoGlowOfTheLastVisit) {
    const auto glowsDrawn = [this] {
        harness.DrawOnly();
        const std::vector<std::wstring> draws = harness.Draws();
        return std::count_if(draws.begin(), draws.end(),
                             [](const std::wstring& what) { return what.rfind(L"S_Svechenie_", 0) == 0; });
    };
    harness.Act(L"a_skip");
    harness.Frames(30);
    ASSERT_GT(glowsDrawn(), 0) << "the symbols on their targets light their glows";
    ASSERT_TRUE(harness.Level()->StartBack(1));
    EXPECT_EQ(glowsDrawn(), 0);
}

TEST_F(SymbolRings, TheSkipJumpsTheSymbolsHomeAndCompletesInTheNextFrame) {
    harness.Click(ButtonPoint(4).x, ButtonPoint(4).z);  // a turn in the way
    harness.Act(L"a_skip");
    EXPECT_EQ(Where(), (permutation::SSymbols{4, 1, 6, 2, 3, 5}));
    EXPECT_EQ(Completions(), 0);
    harness.Frame();
    EXPECT_EQ(Completions(), 1);
    harness.Act(L"a_skip");
    PressButton(1);
    EXPECT_EQ(Where(), (permutation::SSymbols{4, 1, 6, 2, 3, 5}));
    EXPECT_EQ(Completions(), 1);
}
