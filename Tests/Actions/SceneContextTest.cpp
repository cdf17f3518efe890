// A scene handed a context of doubles works on them alone: the player, the
// panel and the encyclopedia page it was handed, never the running game's;
// a scene or a puzzle handed none sees the running game's.
#include <gtest/gtest.h>

#include "Actions/ActionScene.h"
#include "Common/GameContext.h"
#include "Interface/DataWindow.h"
#include "Interface/GamePanel.h"
#include "Levels/SceneFixture.h"
#include "MiniGame/BaseMiniGame.h"
#include "Save/UserInfo.h"
#include "Support/SceneDoubles.h"

namespace {

using namespace testsupport;

TEST(SceneContext, StepsReachTheHandedPlayerPanelAndPageOnly) {
    // The running game's player and panel, which the scene must leave alone.
    const SUserInfo savedPlayer = g_currentUser;
    g_currentUser = SUserInfo{};
    CRecordingGamePanel runningPanel;
    g_gamePanel = &runningPanel;

    SUserInfo player;
    CRecordingGamePanel panel;
    CDataWindow page(nullptr);
    SGameContext context;
    context.player = &player;
    context.panel = &panel;
    context.encyclopediaPage = &page;
    CActionBack back;
    back.SetContext(context);
    qrngame::CBaseObject shell(nullptr);
    AddRecord(back, L"B1Rakushka", L"TM_B1Rakushka", &shell);

    SActionStep open = Step(kCommandOpen, kTypePage, L"p_harbor");
    back.ExecuteActionStep(open, ERunType::Plain, 1);
    SActionStep found = Step(kCommandStop, kTypeMorf, L"B1Rakushka", L"", L"", L"", 4);
    back.ExecuteActionStep(found, ERunType::Plain, 1);

    EXPECT_EQ(player.DiaryPages, std::vector<std::wstring>{L"p_harbor"});
    EXPECT_EQ(player.Collectibles, std::vector<int32_t>{4});
    EXPECT_EQ(panel.calls, (std::vector<std::wstring>{L"FlashDiaryButton(1)", L"AddCollectible()"}));
    EXPECT_EQ(page.GetEntry(), 4);
    EXPECT_TRUE(g_currentUser.DiaryPages.empty());
    EXPECT_TRUE(g_currentUser.Collectibles.empty());
    EXPECT_TRUE(runningPanel.calls.empty());

    back.Objects[0].Object = nullptr;
    g_gamePanel = nullptr;
    g_currentUser = savedPlayer;
}

TEST(SceneContext, ASceneOrPuzzleHandedNoneSeesTheRunningGamesAsItStandsNow) {
    CActionBack back;
    CBaseMiniGame puzzle(nullptr);
    EXPECT_EQ(back.Context().panel, nullptr);
    CRecordingGamePanel panel;
    g_gamePanel = &panel;
    EXPECT_EQ(back.Panel(), &panel);
    EXPECT_EQ(puzzle.Context().panel, &panel);
    EXPECT_EQ(&back.Player(), &g_currentUser);
    // Handed one, the puzzle keeps it.
    SUserInfo player;
    SGameContext handed;
    handed.player = &player;
    puzzle.SetContext(handed);
    EXPECT_EQ(puzzle.Context().player, &player);
    EXPECT_EQ(puzzle.Context().panel, nullptr);
    g_gamePanel = nullptr;
}

}  // namespace
