// The quay's actions of the demo's first episode, run by name on a scene
// holding the quay's objects: the greeting on the first visit only, the
// crate refusing until the plank lies and the gull is gone, and the gull
// flying off between one and two seconds after the click, followed frame by
// frame.
#include <gtest/gtest.h>

#include "Actions/ActionScene.h"
#include "Levels/SceneFixture.h"
#include "Logic/Logic.h"
#include "QRNCore/NativePath.h"
#include "QRNFileSystem/FileSystem.h"
#include "Support/LogCatcher.h"
#include "Support/SceneDoubles.h"

using namespace testsupport;

TEST(DemoQuayActions, GullFliesOffAndTheCrateOpensOnlyAfterThePlankLies) {
    LogCatcher log;
    qrnfile::CFileSystem files(qrncore::WidePath(std::string(QRN_SOURCE_ROOT) + "/Demo"));
    CLogic logic;
    SEpisodeTemplate episode;
    ASSERT_TRUE(logic.LoadEpisodeFile(L"Ep1.xml", episode, 1));

    CActionBack quay;
    quay.Actions = episode.State.Actions.Backs.at(L"Back_1.xml").Actions;
    CRecordingEpisod story;
    quay.Episod = &story;
    AddRecord(quay, L"M_B1Chaika", L"TM_B1Chaika");
    quay.Objects[static_cast<size_t>(AddRecord(quay, L"B1Moneta", L"TS_B1Moneta"))].Visible = 0;
    quay.Objects[static_cast<size_t>(AddRecord(quay, L"B1Doska_lay", L""))].Visible = 0;
    AddRecord(quay, L"B1Yashik", L"TR_B1Yashik");

    // The greeting belongs to the first visit.
    quay.RunAction(L"a_back_start", 0, nullptr, -1);
    quay.RunAction(L"a_back_start", 0, nullptr, -1);
    EXPECT_EQ(quay.Count(L"ShowTip(t_quay_greeting)"), 1);
    EXPECT_EQ(quay.Count(L"PlayMusic(Quay_theme,0.700000,0.000000,0,0.000000,0.000000)"), 2);

    // The crate refuses while the gull sits there and no plank lies.
    const std::wstring refusal = L"PlaySound(Yashik_zakryt,1.000000,0.000000,0)";
    EXPECT_EQ(quay.RunAction(L"mc_TR_B1Yashik", 0, nullptr, -1), 1);
    EXPECT_EQ(quay.Count(refusal), 1);

    EXPECT_EQ(quay.RunAction(L"mc_TM_B1Chaika", 0, nullptr, -1), 1);
    EXPECT_EQ(quay.Count(L"PlaySound(Chaika_krik,0.800000,0.000000,0)"), 1);
    EXPECT_EQ(quay.Count(L"DecEnd()"), 1);
    constexpr float kFrame = 1.0f / 60.0f;
    int flewAt = -1;
    for (int frame = 1; frame <= 150 && flewAt < 0; ++frame) {
        quay.UpdateDelayedSteps(kFrame);
        const bool gull = quay.IsObjectVisible(L"M_B1Chaika");
        EXPECT_EQ(quay.IsObjectVisible(L"B1Moneta"), !gull) << "frame " << frame;
        if (!gull) flewAt = frame;
    }
    ASSERT_GE(flewAt, 59);  // one second, give or take a frame's rounding
    EXPECT_LE(flewAt, 121);
    EXPECT_TRUE(story.Called(L"DeleteSimpleTask(mouse,B1Chaika)"));
    EXPECT_TRUE(quay.HasNoDelayedSteps());

    // The gull is gone but the gap is still open: still refused.
    quay.RunAction(L"mc_TR_B1Yashik", 0, nullptr, -1);
    EXPECT_EQ(quay.Count(refusal), 2);
    quay.RunAction(L"mc_TS_B1Prolom", 0, nullptr, -1);
    EXPECT_TRUE(quay.IsObjectVisible(L"B1Doska_lay"));
    EXPECT_EQ(quay.Count(L"DecEnd()"), 2);
    quay.calls.clear();
    EXPECT_EQ(quay.RunAction(L"mc_TR_B1Yashik", 0, nullptr, -1), 1);
    EXPECT_EQ(quay.Count(refusal), 0);
    EXPECT_EQ(quay.Count(L"OnScriptEvent(mc_TR_B1Yashik,0)"), 0);  // the branch ran

    EXPECT_EQ(log.CountProblems(), 0) << testing::PrintToString(log.ProblemTexts());
}
