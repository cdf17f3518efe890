// The signal board: a shortest solution found by the board's own model is
// played button by button and sets the board, the story's play script
// presses the same number of buttons to the same end, and the board refuses
// what it should (far clicks, clicks while turning, skips before the start
// and after the win) while its colours stay nine and nine.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <numeric>
#include <sstream>
#include <string>
#include <vector>

#include "PermutationSearch.h"
#include "QRNGame/GameCore.h"
#include "Scripts/Permutation/Level_21_MG13.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The board with the actions its hook is asked recorded.
class CBoard : public CLevel_21_MG13 {
public:
    explicit CBoard(qrngame::CGameCore* core) : CLevel_21_MG13(core) {}
    std::vector<std::wstring> asked;
    int OnScriptEvent(const std::wstring& name, ERunType type) override {
        asked.push_back(name);
        return CLevel_21_MG13::OnScriptEvent(name, type);
    }
    long Completions() const { return std::count(asked.begin(), asked.end(), L"b21mg13_complete"); }
};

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

int CountYellow(const CLevel_21_MG13& board) {
    const auto& chips = board.GetChips();
    return std::accumulate(chips.begin(), chips.end(), 0, [](int n, const auto& chip) { return n + chip.Colour; });
}

class SignalBoard : public ::testing::Test {
protected:
    SignalBoard() { CLevel_21_MG13::ForgetRun(); }
    ~SignalBoard() override { CLevel_21_MG13::ForgetRun(); }

    void Start() { board.OnScriptEvent(L"a_back_start", ERunType::Plain); }
    void Frame(const qrnmath::Vec3f& at, bool pressed = false) { board.Play(kFrame, at, pressed); }
    // Presses the button and waits until its turn is over (at most a second).
    void Press(int button) {
        Frame(ButtonPoint(button), true);
        for (int frame = 0; frame < 60 && board.IsBusy() && !board.IsSolved(); ++frame) Frame(ButtonPoint(button));
    }

    qrngame::CGameCore core{qrncore::EPlatformBackend::Headless};
    CBoard board{&core};
};

}  // namespace

TEST_F(SignalBoard, TheSearchedPressesSetTheBoardAndItCompletesOnceInTheFrameAfter) {
    const std::vector<int> solution = SearchSolution();
    ASSERT_EQ(solution.size(), 8u);
    Start();
    for (size_t i = 0; i + 1 < solution.size(); ++i) Press(solution[i]);
    EXPECT_FALSE(board.IsSolved());

    // The last turn: solved in the frame of its colour step, completed in the next.
    Frame(ButtonPoint(solution.back()), true);
    while (!board.IsSolved()) {
        ASSERT_TRUE(board.IsBusy());
        Frame({});
    }
    EXPECT_TRUE(board.IsTargetLayout());
    EXPECT_EQ(board.Completions(), 0);
    Frame({});
    EXPECT_EQ(board.Completions(), 1);
    EXPECT_TRUE(CLevel_21_MG13::IsWon());
    for (int frame = 0; frame < 30; ++frame) Frame(ButtonPoint(0), frame % 2 == 0);
    EXPECT_EQ(board.Completions(), 1);
    EXPECT_TRUE(board.IsTargetLayout()) << "a press after the win turned chips";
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
    Start();
    // 40 from the nearest button is out of reach; 39.9 is in.
    Frame(ButtonPoint(2) + qrnmath::Vec3f{40.0f, 0.0f, 0.0f}, true);
    EXPECT_FALSE(board.IsBusy());
    Frame(ButtonPoint(2) + qrnmath::Vec3f{0.0f, 0.0f, 39.9f}, true);
    EXPECT_TRUE(board.IsBusy());
    // A second press during the turn is not taken: one turn of button 2 only.
    for (int frame = 0; frame < 3; ++frame) Frame(ButtonPoint(7), true);
    while (board.IsBusy()) Frame({});
    EXPECT_EQ(permutation::PressBoardButton(StartBoard(), 2), [&] {
        permutation::SBoard now{};
        for (int k = 0; k < 18; ++k) now[k] = board.GetChips()[k].Colour;
        return now;
    }());
    for (int button = 0; button < 10; ++button) {
        Press(button);
        EXPECT_EQ(CountYellow(board), 9) << "after button " << button;
    }
}

TEST_F(SignalBoard, TheGlowRisesOnTheHoveredButtonAndMayPassItsBoundsByOneStep) {
    Start();
    constexpr float kStep = 0.07f;  // steps that do not land on 0 or 1
    float highest = 0.0f;
    for (int frame = 0; frame < 30; ++frame) {
        board.Play(kStep, ButtonPoint(4), false);
        highest = std::max(highest, board.GetButtons()[4].Glow);
    }
    EXPECT_GT(highest, 1.0f);
    EXPECT_LE(highest, 1.0f + 4.0f * kStep);
    EXPECT_EQ(board.GetButtons()[3].Glow, 0.0f);
    float lowest = 1.0f;
    for (int frame = 0; frame < 60; ++frame) {
        board.Play(kStep, {400.0f, 0.0f, 400.0f}, false);
        lowest = std::min(lowest, board.GetButtons()[4].Glow);
    }
    EXPECT_LT(lowest, 0.0f);
    EXPECT_GE(lowest, -2.0f * kStep);
}

// The skip: nothing before the board is started, the board set and
// completed with the normal action in play, nothing once won; a new start
// of the scene plays a new board, which the skip sets again.
TEST_F(SignalBoard, TheSkipSetsOnlyAStartedUnwonBoard) {
    board.OnScriptEvent(L"a_skip", ERunType::Plain);
    for (int frame = 0; frame < 5; ++frame) Frame({});
    EXPECT_FALSE(board.IsSolved());
    EXPECT_FALSE(CLevel_21_MG13::IsStarted());

    Start();
    EXPECT_FALSE(board.IsTargetLayout()) << "the start did not reset the board";
    board.OnScriptEvent(L"A_SKIP", ERunType::Plain);
    Frame({});
    EXPECT_TRUE(board.IsSolved());
    Frame({});
    EXPECT_EQ(board.Completions(), 1);

    // After the win the skip does nothing.
    board.asked.clear();
    board.ResetBoard();
    board.OnScriptEvent(L"a_skip", ERunType::Plain);
    for (int frame = 0; frame < 5; ++frame) Frame({});
    EXPECT_FALSE(board.IsSolved());
    EXPECT_EQ(board.Completions(), 0);

    // The next visit's board can be skipped again.
    Start();
    board.OnScriptEvent(L"a_skip", ERunType::Plain);
    Frame({});
    Frame({});
    EXPECT_EQ(board.Completions(), 1);
}
