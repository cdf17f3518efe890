// The interface-mode queue: starting, closing and the cascade of
// FinishPendingModes, the actions closing modes run, the mini-game, pause
// and item-menu modes, and the two counters.
#include <gtest/gtest.h>

#include "FrameSupport.h"
#include "Save/UserInfo.h"
#include "Shell/AppGlobals.h"
#include "Support/SceneDoubles.h"

namespace {

using frametest::CActionBack;

// The queue holds two modes and a hint is shown, yet ModeCount is 1: the pause still waiting
// behind the camera move has not been counted. FinishPendingModes then has to bring both counters
// back to 0 through two closings, so a pause counted twice or left uncounted would show in the
// checks on ModeCount and PickBlockCount.
TEST(ModeQueue, FinishPendingModesClosesTheCameraMoveAndThePauseAndStopsAtTheHint) {
    CActionBack back;
    back.CameraMoves.push_back({L"wait", L"after_move", L"", {}, 2, 2, 1, 0});
    back.Pauses.push_back({L"after_pause", 5.0f});
    back.QueueMode(kBackModeCameraMove, 0);
    back.QueueMode(kBackModePause, 0);
    back.ShowTutorialHint(L"hint_1");
    EXPECT_EQ(back.ModeCount, 1);
    EXPECT_FALSE(back.IsIdle());

    back.FinishPendingModes();
    // A pause cut short runs its action too, as the camera move does.
    EXPECT_EQ(back.runs, (std::vector<std::wstring>{L"after_move:2", L"after_pause:2"}));
    EXPECT_TRUE(back.ModeQueue.empty());
    EXPECT_TRUE(back.TutorialHintName.empty());
    EXPECT_EQ(back.ModeCount, 0);
    EXPECT_EQ(back.PickBlockCount, 0);
    EXPECT_TRUE(back.IsIdle());
}

// An action run by a closing mode that empties the queue (as an end2 step
// does) leaves nothing for FinishMode to remove wrongly.
class CEmptyingBack : public CActionBack {
public:
    // The base call comes first so that the run is still recorded. Only then, for end2, is the
    // queue rebuilt from inside the closing mode's own action, while FinishMode has yet to return.
    int RunAction(const std::wstring& name, ERunType type, const SActionStep* pattern, int mask) override {
        CActionBack::RunAction(name, type, pattern, mask);
        if (name == L"end2") {
            // Clearing the vector directly closes no mode and so lowers no counter, which is why
            // PickBlockCount is set to 0 by hand. The pause queued next then lands in an empty
            // queue and is started as the front mode.
            ModeQueue.clear();
            PickBlockCount = 0;
            QueueMode(kBackModePause, 0);
        }
        return 1;
    }
};

TEST(ModeQueue, AQueueChangedByTheClosingActionIsLeftAsTheActionMadeIt) {
    CEmptyingBack back;
    back.CameraMoves.push_back({L"wait", L"end2", L"", {}, 2, 2, 1, 0});
    // This record waits for the pause that end2 queues. Without it that pause would end at once
    // and the queue would be empty again.
    back.Pauses.push_back({L"later", 1.0f});
    back.QueueMode(kBackModeCameraMove, 0);
    back.FinishMode(0);
    // The pause the action queued is the one in front, started once.
    EXPECT_EQ(back.ModeQueue, (std::vector<int32_t>{kBackModePause}));
    EXPECT_TRUE(back.CameraMoves.empty());
    // The action set the count to 0 and the new pause raised it to 1. A second start would give 2,
    // and taking the closed camera move off afterwards would give 0.
    EXPECT_EQ(back.PickBlockCount, 1);
}

TEST(ModeQueue, AMiniGameRunsCloseMiniOnceWhenItEndsUnsolvedAndNotWhenFinishedEarly) {
    testsupport::CRecordingMiniGame game;
    game.SetName(L"Puzzle");
    CActionBack back;
    back.MiniGame = &game;
    back.QueueMode(kBackModeMiniGame, 0);
    EXPECT_TRUE(game.Called(L"Begin()"));
    back.UpdateMiniGameMode(0.1f, nullptr);
    EXPECT_TRUE(back.runs.empty());
    EXPECT_TRUE(game.Called(L"UpdateWindow(0.100000,null)"));

    // The answer stays set on the double, so the two later parts of this test also play against a
    // game that reports itself done.
    game.answers[L"IsDone"] = 1;
    back.UpdateMiniGameMode(0.1f, nullptr);
    EXPECT_EQ(back.runs, (std::vector<std::wstring>{L"close_mini_Puzzle:0"}));
    // The game is a local of the test and is used again below, so ending the mode lets go of the
    // pointer and must not delete the game.
    EXPECT_EQ(back.MiniGame, nullptr);
    EXPECT_TRUE(back.IsIdle());

    CActionBack early;
    early.MiniGame = &game;
    early.QueueMode(kBackModeMiniGame, 0);
    // IsDone still answers 1 here, so the empty list of runs comes from the early finish itself
    // and not from a game that had not ended.
    early.FinishPendingModes();
    EXPECT_TRUE(early.runs.empty());

    CActionBack solved;
    solved.MiniGame = &game;
    game.answers[L"IsSolved"] = 1;
    solved.QueueMode(kBackModeMiniGame, 0);
    // IsDone and IsSolved both answer 1 now. The solved answer picks end_mini_ with the game's
    // name in place of close_mini_.
    solved.UpdateMiniGameMode(0.1f, nullptr);
    EXPECT_EQ(solved.runs, (std::vector<std::wstring>{L"end_mini_Puzzle:0"}));
}

TEST(ModeQueue, APauseRunsItsActionOnceWhenItsTimeIsUp) {
    CActionBack back;
    back.Pauses.push_back({L"go", 0.5f});
    back.QueueMode(kBackModePause, 0);
    back.UpdatePauseMode(0.3f);
    EXPECT_TRUE(back.runs.empty());
    // The two updates add up to 0.6 against a pause of 0.5, so the first leaves 0.2 to go and the
    // second runs the action. It is recorded with 0, where a pause cut short is recorded with 2.
    back.UpdatePauseMode(0.3f);
    EXPECT_EQ(back.runs, (std::vector<std::wstring>{L"go:0"}));
    EXPECT_TRUE(back.IsIdle());
    back.QueueMode(kBackModePause, 0);  // no record: ends at once
    EXPECT_TRUE(back.IsIdle());
}

class ItemMenu : public ::testing::Test {
protected:
    // The panel is reached through the shared harness context. It is taken out again in the
    // destructor, before panel_ itself is destroyed, so that no later test finds a dangling
    // pointer.
    ItemMenu() { testsupport::HarnessContext().panel = &panel_; }
    ~ItemMenu() override { testsupport::HarnessContext().panel = nullptr; }
    testsupport::CRecordingGamePanel panel_;
    testsupport::CRecordingEpisod episode_;
};

TEST_F(ItemMenu, IsQueuedOncePerNameAddsTheItemOnEachTakeAndClosesOnMinusTwo) {
    panel_.answers[L"ShowItemMenu"] = 1;
    CActionBack back;
    back.Episod = &episode_;
    EXPECT_TRUE(back.QueueItemMenu(L"Key"));
    EXPECT_FALSE(back.QueueItemMenu(L"Key"));
    EXPECT_EQ(back.ModeQueue.size(), 1u);
    EXPECT_TRUE(back.IsItemMenuMode());

    panel_.answers[L"UpdateItemMenu"] = -1;
    back.UpdateItemMenuMode(0.1f, nullptr);
    // An answer of -1 adds the item and keeps the menu open, so two updates give two AddPredmet
    // calls. Only -2 ends the mode and runs the two actions named after the item.
    back.UpdateItemMenuMode(0.1f, nullptr);
    EXPECT_EQ(episode_.Count(L"AddPredmet"), 2);
    EXPECT_TRUE(episode_.Called(L"AddPredmet(Key,p_menu)"));
    EXPECT_TRUE(back.IsItemMenuMode());

    panel_.answers[L"UpdateItemMenu"] = -2;
    back.UpdateItemMenuMode(0.1f, nullptr);
    EXPECT_TRUE(back.IsIdle());
    EXPECT_TRUE(episode_.Called(L"RunAction(a_close_pmenu_Key,0,null,-1)"));
    EXPECT_TRUE(episode_.Called(L"RunAction(a_add_predmet_Key,0,null,-1)"));
}

TEST_F(ItemMenu, WithoutAnEpisodeTheMenuStillRunsAndCloses) {
    panel_.answers[L"ShowItemMenu"] = 1;
    panel_.answers[L"UpdateItemMenu"] = -1;
    // Episod is left unset, so the add on -1 and the closing actions on -2 have nobody to go to.
    // The mode must still end and drop its pending item.
    CActionBack back;
    back.QueueItemMenu(L"Key");
    back.UpdateItemMenuMode(0.1f, nullptr);
    panel_.answers[L"UpdateItemMenu"] = -2;
    back.UpdateItemMenuMode(0.1f, nullptr);
    EXPECT_TRUE(back.IsIdle());
    EXPECT_TRUE(back.PendingMenuItems.empty());
}

TEST(ModeQueue, TheMagnifierCountsButDoesNotBlockPicking) {
    CActionBack back;
    back.QueueMode(kBackModeMagnifier, 0);
    EXPECT_FALSE(back.IsIdle());
    // IsIdle is false with this count at 0, so a zero PickBlockCount does not mean that no mode is
    // running.
    EXPECT_EQ(back.PickBlockCount, 0);
    back.FinishMode(0);
    EXPECT_TRUE(back.IsIdle());
}

TEST(ModeQueue, TheTutorialHintClosesWhenItsWindowReportsClosedAndHonoursTheBox) {
    testsupport::CRecordingHintMenu window;
    CActionBack back;
    back.TutorialHintWindow = &window;
    g_currentUser.TutorialHints = 1;
    back.ShowTutorialHint(L"first");
    EXPECT_TRUE(back.IsTutorialHintShown());
    back.UpdateTutorialHint(0.1f, nullptr);
    EXPECT_TRUE(back.IsTutorialHintShown());
    window.answers[L"Update"] = 0x80;
    window.answers[L"GetCheck"] = 1;
    back.UpdateTutorialHint(0.1f, nullptr);
    EXPECT_FALSE(back.IsTutorialHintShown());
    EXPECT_EQ(g_currentUser.TutorialHints, 0);
    EXPECT_TRUE(window.Called(L"Hide(1,0.000000)"));
    // The user record is global, and the ticked box has just set this to 0. It is put back for the
    // tests that run afterwards.
    g_currentUser.TutorialHints = 1;
}

}  // namespace
