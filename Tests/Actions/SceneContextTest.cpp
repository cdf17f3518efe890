// A scene handed a context of doubles of the views works on them alone: the
// player, the panel, the windows over play and the story it was handed,
// never the running game's; no interface object is made. A scene or a
// puzzle handed none plays for a blank profile of its own and says so.
#include <gtest/gtest.h>

#include "Actions/ActionScene.h"
#include "Shell/AppGlobals.h"
#include "Levels/SceneFixture.h"
#include "Common/GameContext.h"
#include "MiniGame/BaseMiniGame.h"
#include "Save/UserInfo.h"
#include "Support/LogCatcher.h"
#include "Support/SceneDoubles.h"

namespace {

using namespace testsupport;

TEST(SceneContext, StepsReachTheHandedPlayerPanelWindowsAndStoryOnly) {
    // The running game's player, which the scene must leave alone.
    const SUserInfo savedPlayer = g_currentUser;
    g_currentUser = SUserInfo{};

    SUserInfo player;
    CRecordingPanel panel;
    CRecordingPlayWindows windows;
    CStoryDouble story;
    CRecordingMiniGame puzzle;
    puzzle.SetName(L"Puzzle_Knots");
    story.miniGames = {&puzzle};
    SGameContext context;
    context.player = &player;
    context.panel = &panel;
    context.windows = &windows;
    context.story = &story;
    CActionBack back;
    back.SetContext(&context);
    qrngame::CBaseObject shell(nullptr);
    AddRecord(back, L"B1Rakushka", L"TM_B1Rakushka", &shell);

    for (SActionStep step : {Step(kCommandOpen, kTypePage, L"p_harbor"), Step(kCommandOpen, kTypeMapLevel, L"Back_2"),
                             Step(kCommandStop, kTypeMorf, L"B1Rakushka", L"", L"", L"", 4),
                             Step(kCommandRun, kTypeMiniGame, L"puzzle_knots")})
        back.ExecuteActionStep(step, ERunType::Plain, 1);

    EXPECT_EQ(player.DiaryPages, std::vector<std::wstring>{L"p_harbor"});
    EXPECT_EQ(player.MapLocations, std::vector<std::wstring>{L"Back_2"});
    EXPECT_EQ(player.Collectibles, std::vector<int32_t>{4});
    EXPECT_EQ(panel.calls, (std::vector<std::wstring>{L"FlashDiaryButton(1)", L"AddCollectible()",
                                                      L"DropCursorItem(1)"}));
    EXPECT_EQ(windows.calls, std::vector<std::wstring>{L"ShowEncyclopediaEntry(obj,4)"});
    EXPECT_EQ(back.MiniGame, &puzzle) << "the puzzle is found through the story's view";
    EXPECT_TRUE(g_currentUser.DiaryPages.empty());
    EXPECT_TRUE(g_currentUser.Collectibles.empty());

    back.Objects[0].Object = nullptr;
    back.MiniGame = nullptr;
    g_currentUser = savedPlayer;
}

TEST(SceneContext, AViewFilledInAfterTheSceneWasHandedTheContextIsSeen) {
    SGameContext context;
    CActionBack back;
    back.SetContext(&context);
    EXPECT_EQ(back.Panel(), nullptr);
    CRecordingPanel panel;
    context.panel = &panel;  // as the shell does once the interface is loaded
    EXPECT_EQ(back.Panel(), &panel);
    context.panel = nullptr;
}

TEST(SceneContext, ASceneOrPuzzleHandedNoneHasNoViewsAndABlankPlayerOfItsOwn) {
    LogCatcher log;
    CActionBack back;
    back.SetContext(nullptr);
    CBaseMiniGame puzzle(nullptr);
    EXPECT_EQ(back.Panel(), nullptr);
    EXPECT_EQ(back.Story(), nullptr);
    EXPECT_EQ(puzzle.Context().panel, nullptr);
    SUserInfo& blank = back.Player();
    EXPECT_NE(&blank, &g_currentUser);
    EXPECT_EQ(&back.Player(), &blank) << "the same blank profile every time";
    EXPECT_EQ(log.CountProblems(L"A scene was handed no player"), 1) << "logged once";
}

}  // namespace
