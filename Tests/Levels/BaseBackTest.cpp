// The scene class as constructed: field and record defaults, the trivial
// slots, named values, the mini-game list.
#include <gtest/gtest.h>

#include "Levels/BaseBack.h"
#include "Logic/Logic.h"
#include "QRNGame/GUIForm.h"
#include "Support/SceneDoubles.h"

// Checks the state of scenes and their object records right after construction, and the small
// lookups that need no loaded level. Scenes are built here with a null constructor argument. Named
// values are matched by exact case, while mini-games are found in the logic's list whatever the
// case. The kind of mode a scene reports depends on the front of its mode queue.
TEST(BaseBack, FreshRecordIsVisibleUpdatedClosedAndAStaticModel) {
    const SBackObject r;
    EXPECT_EQ(r.Object, nullptr);
    EXPECT_EQ(r.HitMesh, nullptr);
    EXPECT_EQ(r.Visible, 1);
    EXPECT_EQ(r.Update, 1);
    EXPECT_EQ(r.Open, 0);
    EXPECT_EQ(r.State, 0);
    EXPECT_EQ(r.RenderPass, 0);
    EXPECT_EQ(r.FollowsView, 1);
    EXPECT_EQ(r.NeedsModel, 1);
    EXPECT_EQ(r.StaticModel, 1);
    EXPECT_EQ(r.Render2D, 0);
    EXPECT_EQ(r.FormOwned, 0);
    EXPECT_EQ(r.Mark, 0);
    EXPECT_FLOAT_EQ(r.RotationSpeed, 0.0f);
}

TEST(BaseBack, FreshSceneHasABlankFormAndNeutralState) {
    CBaseBack back(nullptr);
    EXPECT_NE(back.Form, nullptr);
    EXPECT_EQ(back.Episod, nullptr);
    EXPECT_EQ(back.ParentBack, nullptr);
    EXPECT_TRUE(back.Objects.empty());
    EXPECT_FLOAT_EQ(back.DarkScreenAlpha, 1.0f);
    EXPECT_FLOAT_EQ(back.BlackoutAlpha, 1.0f);
    EXPECT_FLOAT_EQ(back.ZoomScale, 1.0f);
    EXPECT_EQ(back.ZoomFrameShown, 1);
    EXPECT_EQ(back.HintTargetIndex, -1);
    EXPECT_TRUE(back.IsIdle());
    EXPECT_EQ(back.OnScriptEvent(L"any", ERunType::Plain), 1);
    EXPECT_EQ(back.Update(0.1f, nullptr), 0);
    EXPECT_FALSE(back.RenderCarriedItem(L"key", {}));
    // The pointer starts at a real record, so the null afterwards proves that a failed search
    // clears it.
    SActionInfo dummy;
    SActionInfo* action = &dummy;
    EXPECT_FALSE(back.FindAction(L"a", action));
    EXPECT_EQ(action, nullptr);
    back.ScenePath = L"Data\\Level\\Back_1.xml";
    EXPECT_EQ(back.GetScenePath(), L"Data\\Level\\Back_1.xml");
}

TEST(BaseBack, NamedValuesOverwriteTheFirstAndAbsentIsMinusOne) {
    CBaseBack back(nullptr);
    EXPECT_FLOAT_EQ(back.GetNamedValue(L"wind"), -1.0f);
    back.SetNamedValue(L"wind", 0.5f);
    back.SetNamedValue(L"wind", 0.7f);
    // Names differ by case, so this adds a second entry, while the repeated "wind" above replaced
    // 0.5 with 0.7.
    back.SetNamedValue(L"Wind", 0.1f);
    EXPECT_EQ(back.NamedValues.size(), 2u);
    EXPECT_FLOAT_EQ(back.GetNamedValue(L"wind"), 0.7f);
    back.RemoveNamedValue(L"wind");
    EXPECT_FLOAT_EQ(back.GetNamedValue(L"wind"), -1.0f);
    EXPECT_FLOAT_EQ(back.GetNamedValue(L"Wind"), 0.1f);
}

TEST(BaseBack, ModeQueueFrontTellsItemMenuAndTutorialHint) {
    CBaseBack back(nullptr);
    // Both modes are queued, but only the front one is reported; the hint shows once it stands
    // first.
    back.ModeQueue = {kBackModeItemMenu, kBackModeTutorialHint};
    EXPECT_TRUE(back.IsItemMenuMode());
    EXPECT_FALSE(back.IsTutorialHintShown());
    EXPECT_FALSE(back.IsIdle());
    back.ModeQueue = {kBackModeTutorialHint};
    EXPECT_FALSE(back.IsItemMenuMode());
    EXPECT_TRUE(back.IsTutorialHintShown());
}

TEST(BaseBack, RectangleKeepsItsExtentFromTheCorners) {
    // The corners are given in reverse along x: the width is |4 - 10| = 6 and the height |50 - 40|
    // = 10, so the extent stays positive.
    SRectF r(10.0f, 40.0f, 4.0f, 50.0f);
    EXPECT_FLOAT_EQ(r.width, 6.0f);
    EXPECT_FLOAT_EQ(r.height, 10.0f);
    // Set after construction to show that assignment carries the factor over; the width stays 6,
    // not scaled by it.
    r.factorX = 2.0f;
    SRectF copy;
    copy = r;
    EXPECT_FLOAT_EQ(copy.width, 6.0f);
    EXPECT_FLOAT_EQ(copy.factorX, 2.0f);
    EXPECT_FLOAT_EQ(copy.factorY, 1.0f);
}

TEST(BaseBack, MiniGamesAreFoundByNameWithoutCase) {
    CLogic logic;
    // An empty slot at the front, which the search has to step over. It also puts "Other" at index
    // 1 and "SignalBoard" at index 2.
    logic.MiniGames.push_back(nullptr);
    for (const wchar_t* name : {L"Other", L"SignalBoard"}) {
        logic.MiniGames.push_back(std::make_unique<testsupport::CRecordingMiniGame>());
        logic.MiniGames.back()->SetName(name);
    }
    CBaseMiniGame* const board = logic.MiniGames[2].get();
    EXPECT_EQ(logic.FindMiniGameByName(L"signalboard"), board);
    EXPECT_EQ(logic.FindMiniGameByName(L"SIGNALBOARD"), board);
    // The whole name has to match; a beginning is not enough.
    EXPECT_EQ(logic.FindMiniGameByName(L"Signal"), nullptr);
    // The list owns the games, so board dangles from here on and is not used again.
    logic.MiniGames.clear();
    EXPECT_EQ(logic.FindMiniGameByName(L"SignalBoard"), nullptr);
}
