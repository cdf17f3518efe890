// The signal board played by clicks in the harness: a shortest solution
// found by the board's own model sets the board, the story's play script
// presses the same number of buttons to the same end, a turn lasts its
// time, and the board refuses what it should (far clicks, clicks while
// turning, skips before the start and after the win) while its colours
// stay nine and nine.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <numeric>
#include <string>
#include <vector>

#include "PermutationSearch.h"
#include "Scripts/HarnessScenes.h"
#include "Scripts/Permutation/Level_21_MG13.h"
#include "Scripts/ScriptFixture.h"

namespace {

permutation::SBoard StartBoard() {
    return permutation::BoardFromRows({"GGY", "YYY", "YGG", "YYY", "GGY", "GGG"});
}
permutation::SBoard TargetBoard() {
    return permutation::BoardFromRows({"YGY", "GYG", "YGY", "GYG", "YGY", "GYG"});
}

std::vector<int> SearchSolution() {
    const permutation::SBoard target = TargetBoard();
    return permutation::ShortestSolution<permutation::SBoard>(
        StartBoard(), permutation::BoardMoves, [&](const permutation::SBoard& b) { return b == target; });
}

// The scene point of a button: columns 88 apart from x -54, rows from z -123.
qrnmath::Vec3f ButtonPoint(int button) {
    return {-54.0f + 88.0f * static_cast<float>(button / 5), 0.0f, -123.0f + 88.0f * static_cast<float>(button % 5)};
}

class SignalBoard : public ::testing::Test {
protected:
    void SetUp() override {
        CLevel_21_MG13::ForgetRun();
        ASSERT_TRUE(harness.Load(scripttest::SignalBoardScene()));
        board = dynamic_cast<CLevel_21_MG13*>(harness.Level());
        ASSERT_NE(board, nullptr);
    }
    void TearDown() override { CLevel_21_MG13::ForgetRun(); }

    long Runs(const wchar_t* name) const {
        return std::count_if(harness.actions.begin(), harness.actions.end(),
                             [&](const scripttest::SActionRun& run) { return run.name == name; });
    }
    permutation::SBoard Colours() const {
        permutation::SBoard colours{};
        for (int k = 0; k < 18; ++k) colours[k] = board->GetChips()[k].Colour;
        return colours;
    }
    // Clicks the button and waits until its turn is over (at most a second).
    void Press(int button) {
        harness.Click(ButtonPoint(button).x, ButtonPoint(button).z);
        for (int frame = 0; frame < 60 && board->IsBusy() && !board->IsSolved(); ++frame) harness.Frame();
    }

    scripttest::CScriptHarness harness;
    CLevel_21_MG13* board = nullptr;
};

}  // namespace

TEST_F(SignalBoard, TheSearchedPressesSetTheBoardAndItCompletesOnceInTheFrameAfter) {
    const std::vector<int> solution = SearchSolution();
    ASSERT_EQ(solution.size(), 8u);
    for (size_t i = 0; i + 1 < solution.size(); ++i) Press(solution[i]);
    EXPECT_FALSE(board->IsSolved());
    EXPECT_EQ(harness.Sounds().size(), 7u);

    // The last turn: solved in the frame of its colour step, completed in the next.
    harness.MoveTo(ButtonPoint(solution.back()));
    harness.Press();
    harness.Frame();
    harness.Release();
    while (!board->IsSolved()) {
        ASSERT_TRUE(board->IsBusy());
        EXPECT_FALSE(board->IsTargetLayout());
        harness.Frame();
    }
    EXPECT_TRUE(board->IsTargetLayout());
    EXPECT_EQ(Runs(L"b21mg13_complete"), 0);
    harness.Frame();
    EXPECT_EQ(Runs(L"b21mg13_complete"), 1);
    EXPECT_EQ(harness.Sounds().back(), L"21_Vse_sobrano_pravilno");
    EXPECT_TRUE(CLevel_21_MG13::IsWon());

    // Won: presses turn nothing and the completion stays single.
    for (int button = 0; button < 10; ++button) Press(button);
    EXPECT_EQ(Runs(L"b21mg13_complete"), 1);
    EXPECT_TRUE(board->IsTargetLayout());
}

// The story's play script presses the board's buttons (Demo/Play/story_2.play,
// between entering the board and returning to the gallery): as many as the
// search needs, and they set the board.
TEST(SignalBoardStory, ThePlayScriptPressesAShortestSolution) {
    std::ifstream file(QRN_SOURCE_ROOT "/Demo/Play/story_2.play");
    ASSERT_TRUE(file) << "no story_2.play";
    std::vector<int> presses;
    bool onBoard = false;
    for (std::string line; std::getline(file, line);) {
        if (line.rfind("wait back Back_21_MG13.xml", 0) == 0) onBoard = true;
        if (line.rfind("wait back Back_4.xml", 0) == 0 && onBoard) break;
        float x = 0, y = 0;
        if (!onBoard || std::sscanf(line.c_str(), "click %f %f", &x, &y) != 2) continue;
        // An interface point (x, y) is the scene point (x - 512, 384 - y).
        const qrnmath::Vec3f at{x - 512.0f, 0.0f, 384.0f - y};
        int pressed = -1;
        for (int button = 0; button < 10; ++button)
            if ((ButtonPoint(button) - at).Length() < 40.0f) pressed = button;
        ASSERT_GE(pressed, 0) << "a click on the board off its buttons: " << line;
        presses.push_back(pressed);
    }
    permutation::SBoard played = StartBoard();
    for (int button : presses) played = permutation::PressBoardButton(played, button);
    EXPECT_EQ(played, TargetBoard());
    EXPECT_EQ(presses.size(), SearchSolution().size());
}

TEST_F(SignalBoard, FarClicksAndClicksWhileTurningDoNothingAndColoursStayNineAndNine) {
    // 40 from the nearest button is out of reach; 39.9 is in.
    const qrnmath::Vec3f button2 = ButtonPoint(2);
    harness.Click(button2.x + 40.0f, button2.z);
    EXPECT_FALSE(board->IsBusy());
    EXPECT_TRUE(harness.Sounds().empty());
    harness.MoveTo(button2.x, button2.z + 39.9f);
    harness.Press();
    harness.Frame();
    harness.Release();
    EXPECT_TRUE(board->IsBusy());
    // A press on another button during the turn is not taken.
    harness.Click(ButtonPoint(7).x, ButtonPoint(7).z);
    // A quarter turn lasts a quarter of a second of game time: the chips
    // swing 15 frames and are home in the next.
    int frames = 3;  // the press and the other click's two
    for (; frames < 120 && board->IsBusy(); ++frames) harness.Frame();
    EXPECT_EQ(frames, 16) << "frames from the press to the turn's end";
    EXPECT_EQ(Colours(), permutation::PressBoardButton(StartBoard(), 2));
    EXPECT_EQ(harness.Sounds().size(), 1u);

    for (int button = 0; button < 10; ++button) {
        Press(button);
        const permutation::SBoard colours = Colours();
        EXPECT_EQ(std::accumulate(colours.begin(), colours.end(), 0), 9) << "after button " << button;
    }
}

TEST_F(SignalBoard, TheGlowRisesOnTheHoveredButtonAndMayPassItsBoundsByOneStep) {
    constexpr float kStep = 0.07f;  // steps that do not land on 0 or 1
    float highest = 0.0f;
    for (int frame = 0; frame < 30; ++frame) {
        board->Play(kStep, ButtonPoint(4), false);
        highest = std::max(highest, board->GetButtons()[4].Glow);
    }
    EXPECT_GT(highest, 1.0f);
    EXPECT_LE(highest, 1.0f + 4.0f * kStep);
    EXPECT_EQ(board->GetButtons()[3].Glow, 0.0f);
    float lowest = 1.0f;
    for (int frame = 0; frame < 60; ++frame) {
        board->Play(kStep, {400.0f, 0.0f, 400.0f}, false);
        lowest = std::min(lowest, board->GetButtons()[4].Glow);
    }
    EXPECT_LT(lowest, 0.0f);
    EXPECT_GE(lowest, -2.0f * kStep);
}

// The skip: nothing before the board is started, the board set and
// completed with the normal sound and action in play, nothing once won; a
// new start of the scene plays a new board, which the skip sets again.
TEST(SignalBoardSkip, TheSkipSetsOnlyAStartedUnwonBoard) {
    CLevel_21_MG13::ForgetRun();
    {
        scripttest::CScriptHarness unstarted;
        CLevel_21_MG13 board(&unstarted.core);
        board.OnScriptEvent(L"a_skip", ERunType::Plain);
        for (int frame = 0; frame < 5; ++frame) board.UpdateLevel(scripttest::CScriptHarness::kDt, &unstarted.cursor);
        EXPECT_FALSE(board.IsSolved());
        EXPECT_FALSE(CLevel_21_MG13::IsStarted());
    }

    scripttest::CScriptHarness harness;
    ASSERT_TRUE(harness.Load(scripttest::SignalBoardScene()));
    auto* board = dynamic_cast<CLevel_21_MG13*>(harness.Level());
    ASSERT_NE(board, nullptr);
    const auto completions = [&] {
        return std::count_if(harness.actions.begin(), harness.actions.end(),
                             [](const scripttest::SActionRun& run) { return run.name == L"b21mg13_complete"; });
    };
    harness.Act(L"A_SKIP");
    harness.Frame();
    EXPECT_TRUE(board->IsSolved());
    harness.Frame();
    EXPECT_EQ(completions(), 1);
    EXPECT_EQ(harness.Sounds(), std::vector<std::wstring>{L"21_Vse_sobrano_pravilno"});

    // After the win the skip does nothing, even on a board turned back.
    board->ResetBoard();
    harness.Act(L"a_skip");
    harness.Frames(5);
    EXPECT_FALSE(board->IsSolved());
    EXPECT_EQ(completions(), 1);

    // The next visit's board can be skipped again.
    harness.Act(L"a_back_start");
    harness.Act(L"a_skip");
    harness.Frames(2);
    EXPECT_EQ(completions(), 2);
    CLevel_21_MG13::ForgetRun();
}
