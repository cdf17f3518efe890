// The demo's motion effects played headless as the scenes run them: on the
// quay the buoy bobs and its reflection's vertices change about 30 times a
// second; in the street the garden tree swings in a gust and settles before
// the next. Neither scene logs a problem.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "Common/GameRandom.h"
#include "Objects/Derevo.h"
#include "Objects/ROOtragenie.h"
#include "Objects/ROPlavaet.h"
#include "QRNCore/Model/ModelCache.h"
#include "QRNCore/RenderSystem.h"
#include "QRNGame/GameCore.h"
#include "QRNGame/StaticObject3D.h"
#include "Shell/AppGlobals.h"
#include "Support/DemoWindow.h"
#include "Support/LogCatcher.h"
#include "Support/RealWindow.h"
#include "Support/SceneHarness.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class DemoMotion : public ::testing::Test {
protected:
    DemoMotion() : saved_(g_currentUser.EpisodState) { EXPECT_TRUE(testsupport::OpenWindow(core_, L"Motion")); }
    ~DemoMotion() override {
        ForceGameRand(-1);
        g_currentUser.EpisodState = saved_;
    }

    // One frame of `back`: its objects' update, then their draw.
    void Frame(testsupport::CHarnessBack& back) {
        core_.GetRender()->Begin();
        back.UpdateObjects(kFrame);
        back.RenderScene();
        core_.GetRender()->End();
    }

    testsupport::LogCatcher log_;
    SEpisodState saved_;
    qrngame::CGameCore core_{qrncore::EPlatformBackend::Headless};
    testsupport::DemoData data_;
};

TEST_F(DemoMotion, OnTheQuayTheBuoyBobsAndItsReflectionRipplesThirtyTimesASecond) {
    ASSERT_TRUE(data_.StartEpisode1());
    ASSERT_GT(core_.GetRender()->LoadSetingsFromXml(L"BaseSetings.xml", 1), 0);  // the smoke's
    testsupport::SDemoQuay demo(&core_);
    ASSERT_TRUE(demo.Create());
    ASSERT_TRUE(demo.quay.Enter());
    auto* buoy = dynamic_cast<CROPlavaet*>(demo.quay.GetObjectByName(L"B1Buy"));
    auto* reflection = dynamic_cast<CROOtragenie*>(demo.quay.GetObjectByName(L"B1Buy_otr"));
    ASSERT_NE(buoy, nullptr);
    ASSERT_NE(reflection, nullptr);
    ASSERT_TRUE(reflection->Ripples());
    float lowest = 1e9f, highest = -1e9f;
    const unsigned revision = reflection->GetModel()->GetMesh()->GetVertexRevision();
    for (int frame = 0; frame < 300; ++frame) {  // five seconds
        Frame(demo.quay);
        const float z = buoy->GetModel()->GetTempMatrix3D().GetTranslation().z;
        lowest = std::min(lowest, z);
        highest = std::max(highest, z);
    }
    EXPECT_GT(highest - lowest, 3.0f);  // bobbing 2.5 up and down
    EXPECT_LE(highest - lowest, 5.0f + 1e-3f);
    EXPECT_NEAR(static_cast<int>(reflection->GetModel()->GetMesh()->GetVertexRevision() - revision), 150, 3);
    demo.quay.Leave();
    EXPECT_EQ(log_.CountProblems(), 0) << testing::PrintToString(log_.ProblemTexts());
}

TEST_F(DemoMotion, InTheStreetTheGardenTreeSwingsInAGustAndSettles) {
    ASSERT_TRUE(data_.StartEpisode1());
    ASSERT_GT(core_.GetRender()->LoadSetingsFromXml(L"BaseSetings.xml", 1), 0);  // the brazier's
    ASSERT_TRUE(testsupport::LoadDemoSounds(&core_));
    testsupport::CHarnessBack street(&core_, L"Back_3.xml");
    ASSERT_TRUE(street.CreateBack(L"Data\\Level\\Back_3.xml"));
    street.InitBack(nullptr, nullptr);
    // Every draw at its top: the strongest gusts, 2.5 s long, 5 s apart.
    ForceGameRand(kGameRandMax);
    ASSERT_TRUE(street.Enter());
    auto* tree = dynamic_cast<CDerevo*>(street.GetObjectByName(L"S_B3Derevo"));
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(tree->GetDrawList().size(), 8u);
    const float restX = tree->GetBranchMatrix(L"B3Derevo_list_1").GetTranslation().x;
    float duringGust = 0.0f, settling = 0.0f, largest = 0.0f;
    for (int frame = 0; frame < 300; ++frame) {
        Frame(street);
        const float away = std::fabs(tree->GetBranchMatrix(L"B3Derevo_list_1").GetTranslation().x - restX);
        largest = std::max(largest, away);
        if (frame < 150) duringGust = std::max(duringGust, away);
        if (frame >= 240) settling = std::max(settling, away);
    }
    EXPECT_GT(duringGust, 5.0f);
    EXPECT_LT(largest, 60.0f);
    EXPECT_LT(settling, duringGust / 2.0f);
    street.Leave();
    EXPECT_EQ(log_.CountProblems(), 0) << testing::PrintToString(log_.ProblemTexts());
}

}  // namespace

namespace {

// The street in a real window, at rest and one second into a gust: the
// tree is drawn bent. The pictures go to $QRN_SCENE_SCREENSHOTS (a folder)
// when it is set.
TEST(DemoMotionSeen, TheStreetsTreeIsSeenBentMidGust) {
    if (const char* missing = testsupport::RealWindowMissing()) GTEST_SKIP() << missing;
    testsupport::LogCatcher log;
    const SEpisodState saved = g_currentUser.EpisodState;
    qrncore::ClearModelCache();  // no meshes of the headless runs
    qrngame::CGameCore core;
    testsupport::DemoData data;
    ASSERT_TRUE(testsupport::OpenDemoWindow(core, data, L"Harbour Street"));
    testsupport::CHarnessBack street(&core, L"Back_3.xml");
    ASSERT_TRUE(street.CreateBack(L"Data\\Level\\Back_3.xml"));
    street.InitBack(nullptr, nullptr);
    ForceGameRand(kGameRandMax);
    ASSERT_TRUE(street.Enter());
    testsupport::CWindowShots shots(core, "QRN_SCENE_SCREENSHOTS");
    const auto picture = [&](const char* name) { return shots.Take(name, [&] { street.RenderScene(); }); };
    const std::vector<uint32_t> rest = picture("street_tree_rest.png");
    for (int frame = 0; frame < 60; ++frame) street.UpdateObjects(kFrame);
    EXPECT_NE(picture("street_tree_gust.png"), rest);
    street.Leave();
    ForceGameRand(-1);
    g_currentUser.EpisodState = saved;
    EXPECT_EQ(log.CountProblems(), 0) << testing::PrintToString(log.ProblemTexts());
}

}  // namespace
