// The first level's script: the factory makes it for the quay's scene file,
// its start timer opens the difficulty window once per visit, shortly after
// the player arrives, for a player who has not chosen yet, and its two
// tutorial pop-ups let only their own object's actions through.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "Interface/HintMenu.h"
#include "Interface/PlayWindows.h"
#include "Interface/Windows.h"
#include "Logic/Factories.h"
#include "QRNGame/GameCore.h"
#include "Save/UserInfo.h"
#include "Scripts/HarnessScenes.h"
#include "Scripts/Plain/Level_1.h"
#include "Scripts/ScriptFixture.h"
#include "Shell/AppGlobals.h"
#include "Support/LogCatcher.h"

namespace {

// The script with the names its hook is asked in real runs recorded.
class CQuayScript : public CLevel_1 {
public:
    explicit CQuayScript(qrngame::CGameCore* core) : CLevel_1(core) {}
    std::vector<std::wstring> asked;
    CScriptRunWatch watch{[this](CBaseBack& scene, const std::wstring& name, ERunType) {
        if (&scene == this) asked.push_back(name);
    }};
};

// The scene's pop-up window, with what it is asked recorded.
class CRecordingHints : public CHintMenu {
public:
    std::vector<std::wstring> calls;
    int SelectHint(const std::wstring& name) override {
        calls.push_back(L"select " + name);
        return 1;
    }
    int Show(const qrnmath::Vec3f* point, int, int, int, float, float, int hSide, int vSide) override {
        calls.push_back(L"show " + std::to_wstring(static_cast<int>(point->x)) + L"," +
                        std::to_wstring(static_cast<int>(point->z)) + L" sides " + std::to_wstring(hSide) + L"," +
                        std::to_wstring(vSide));
        return 1;
    }
    void Hide(int, float) override { calls.push_back(L"hide"); }
};

constexpr float kFrame = 1.0f / 60.0f;

class Level1 : public ::testing::Test {
protected:
    Level1() : saved_(g_currentUser) {
        context.player = &g_currentUser;
        context.windows = &windows;
        quay.SetContext(&context);
    }
    ~Level1() override { g_currentUser = saved_; }

    // Frames until the window shows (at most `limit`); the frame count.
    int FramesUntilOpen(int limit) {
        int frame = 0;
        while (frame < limit && !menu.GetVisible()) {
            quay.UpdateLevel(kFrame, nullptr);
            ++frame;
        }
        return frame;
    }

    qrngame::CGameCore core{qrncore::EPlatformBackend::Headless};
    CSelectDifficultyMenu menu{&core};
    CPlayWindows windows{nullptr, nullptr, nullptr, &menu};
    SGameContext context;
    CQuayScript quay{&core};

private:
    SUserInfo saved_;
};

}  // namespace

TEST(Level1Factory, TheQuaysSceneFileGetsTheScriptWhateverItsCase) {
    testsupport::LogCatcher log;
    for (const wchar_t* file : {L"Back_1.xml", L"back_1.XML"}) {
        std::unique_ptr<CBaseLevel> level = CreateLevelByFile(file, nullptr);
        EXPECT_NE(dynamic_cast<CLevel_1*>(level.get()), nullptr);
    }
    std::unique_ptr<CBaseLevel> other = CreateLevelByFile(L"Back_12.xml", nullptr);
    EXPECT_EQ(dynamic_cast<CLevel_1*>(other.get()), nullptr);
    EXPECT_EQ(log.Count(L"CLevel_1 is not built yet"), 0);
}

TEST_F(Level1, TheWindowOpensOnceAVisitJustAfterArrivalWhileNoDifficultyIsChosen) {
    g_currentUser.Difficulty = 0;
    quay.OnScriptEvent(L"a_back_start", ERunType::Plain);
    const int opened = FramesUntilOpen(600);
    EXPECT_GE(opened, 6);  // not before a tenth of a second
    EXPECT_LE(opened, 7);
    EXPECT_FLOAT_EQ(quay.GetStartTimer(), CLevel_1::kTimerDone);
    EXPECT_EQ(std::count(quay.asked.begin(), quay.asked.end(), L"test_hint_find_leyka"), 1);

    // Once a visit: closed without a choice, it stays closed for the rest.
    menu.SetVisible(0);
    EXPECT_EQ(FramesUntilOpen(600), 600);
    // The hint search's test run does not restart the timer; the next visit does.
    quay.OnScriptEvent(L"a_back_start", ERunType::Test);
    EXPECT_EQ(FramesUntilOpen(60), 60);
    quay.OnScriptEvent(L"a_back_start", ERunType::Plain);
    EXPECT_LE(FramesUntilOpen(600), 7);
}

TEST_F(Level1, APlayerWhoHasChosenIsNotAskedAgain) {
    for (int difficulty : {1, 2}) {
        g_currentUser.Difficulty = difficulty;
        quay.asked.clear();
        quay.OnScriptEvent(L"a_back_start", ERunType::Plain);
        EXPECT_EQ(FramesUntilOpen(600), 600) << difficulty;
        EXPECT_FLOAT_EQ(quay.GetStartTimer(), CLevel_1::kTimerDone);
        // The timer's action still runs once.
        EXPECT_EQ(std::count(quay.asked.begin(), quay.asked.end(), L"test_hint_find_leyka"), 1);
    }
}

TEST_F(Level1, WithoutTheWindowNothingBreaks) {
    context.windows = nullptr;
    g_currentUser.Difficulty = 0;
    quay.OnScriptEvent(L"a_back_start", ERunType::Plain);
    for (int frame = 0; frame < 30; ++frame) quay.UpdateLevel(kFrame, nullptr);
    EXPECT_FLOAT_EQ(quay.GetStartTimer(), CLevel_1::kTimerDone);
    EXPECT_EQ(menu.GetVisible(), 0);
}

TEST_F(Level1, TheFunnelsPopUpThenThePortalsEachPassOnlyTheirOwnObject) {
    CRecordingHints hints;
    quay.TutorialHintWindow = &hints;
    const auto asked = [&](const wchar_t* name) {
        return std::count(quay.asked.begin(), quay.asked.end(), name);
    };

    g_currentUser.TutorialHints = 0;
    EXPECT_EQ(quay.ShowTutorialHint(L"HintLeyka"), 0);
    EXPECT_FALSE(quay.IsTutorialHintShown());
    EXPECT_TRUE(hints.calls.empty());

    g_currentUser.TutorialHints = 1;
    quay.OnScriptEvent(L"a_test_find_leyka", ERunType::Plain);
    ASSERT_TRUE(quay.IsTutorialHintShown());
    EXPECT_EQ(hints.calls, (std::vector<std::wstring>{L"select HintLeyka", L"show 350,-190 sides 2,8"}));
    // The gate: the gull, the portal and the plank wait; the funnel's own
    // actions act, and its removal ends the pop-up and calls the next one.
    for (const wchar_t* refused : {L"mc_TM_B1Chaika", L"mc_portal_B1Back2", L"del_sfind_B1Doska"})
        EXPECT_EQ(quay.OnScriptEvent(refused, ERunType::Plain), 0) << refused;
    EXPECT_EQ(quay.OnScriptEvent(L"mm_TF_B2Voronka", ERunType::Plain), 1);
    EXPECT_TRUE(quay.IsTutorialHintShown());
    EXPECT_EQ(quay.OnScriptEvent(L"del_find_B2Voronka", ERunType::Plain), 1);
    EXPECT_FALSE(quay.IsTutorialHintShown());
    EXPECT_EQ(asked(L"test_hint_show_for_portal"), 1);

    hints.calls.clear();
    quay.OnScriptEvent(L"a_test_show_for_portal", ERunType::Plain);
    ASSERT_TRUE(quay.IsTutorialHintShown());
    EXPECT_EQ(hints.calls, (std::vector<std::wstring>{L"select HintPortal", L"show -25,0 sides 2,0"}));
    EXPECT_EQ(quay.OnScriptEvent(L"mc_region_B1Yashik", ERunType::Plain), 0);
    EXPECT_EQ(quay.OnScriptEvent(L"mc_portal_B1Back2", ERunType::Plain), 1);
    EXPECT_FALSE(quay.IsTutorialHintShown());
    EXPECT_EQ(asked(L"a_end_HintPortal"), 1);
    // With no pop-up up every action acts, and closing the portal's pop-up
    // (its OK button) calls no further one.
    EXPECT_EQ(quay.OnScriptEvent(L"mc_TM_B1Chaika", ERunType::Plain), 1);
    quay.OnScriptEvent(L"a_test_show_for_portal", ERunType::Plain);
    quay.HideTutorialHint(L"HintPortal");
    EXPECT_EQ(asked(L"test_hint_show_for_portal"), 1);
    quay.TutorialHintWindow = nullptr;
}

// Both pop-ups point at their own fixed places, (350, -190) and (-25, 0),
// wherever a scene puts the funnel and the portal.
TEST(Level1Scene, BothPopUpsPointAtTheirFixedPlaces) {
    scripttest::SSceneSpec spec = scripttest::QuayScene();
    for (scripttest::SSceneObject& object : spec.objects)
        if (object.hitMesh == L"TF_B2Voronka" || object.hitMesh == L"TPO_B1Back2")
            object.position = {-300.0f, 0.0f, 200.0f};
    scripttest::CScriptHarness h;
    h.player.TutorialHints = 1;
    ASSERT_TRUE(h.Load(spec));
    h.Act(L"a_test_find_leyka");
    EXPECT_TRUE(h.sceneHints.Called(L"Show(350 0 -190,1,1,0,0.000000,2.000000,2,8)"));
    h.Act(L"del_find_B2Voronka");
    h.Act(L"a_test_show_for_portal");
    EXPECT_TRUE(h.sceneHints.Called(L"Show(-25 0 0,1,1,0,0.000000,2.000000,2,0)"));
    EXPECT_EQ(h.sceneHints.Count(L"Show"), 2);
}
