// Amber Quay and its tackle crate from the demo data: created, entered and
// left as the episode will, a hundred times with the form reloaded between,
// and drawn into a real window under an X server (the picture is written to
// $QRN_SCENE_SCREENSHOT when set).
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "Shell/AppGlobals.h"
#include "Support/RealWindow.h"
#include "Objects/ROMoveTexture.h"
#include "Objects/ROOtragenie.h"
#include "Objects/ROPlavaet.h"
#include "Objects/ROSimpleDerevo.h"
#include "QRNCore/Model/ModelCache.h"
#include "QRNCore/RenderSystem.h"
#include "QRNCore/Utf.h"
#include "QRNCore/WindowSystem.h"
#include "QRNGame/GameCore.h"
#include "QRNGame/InterfaceKoef.h"
#include "Support/LogCatcher.h"
#include "Support/SceneHarness.h"

namespace {

using testsupport::SDemoQuay;

// Fixture shared by the tests below. Starting the episode and visiting scenes write to the global
// g_currentUser, so its episode state is copied before a test body runs and put back afterwards.
// The core, demo data and scenes are locals of each test and are gone before the fixture restores
// the state.
class DemoQuay : public ::testing::Test {
protected:
    DemoQuay() : saved_(g_currentUser.EpisodState) {}
    // Restoring in the destructor covers a failed ASSERT too: it returns early from the test body,
    // but gtest still destroys the fixture.
    ~DemoQuay() override { g_currentUser.EpisodState = saved_; }

    // Never cleared in these tests, so a problem count at the end of a test also covers creating
    // and entering the scenes.
    testsupport::LogCatcher log_;
    SEpisodState saved_;
};

TEST_F(DemoQuay, IsEnteredAndLeftAHundredTimesWithoutAProblem) {
    qrngame::CGameCore core(qrncore::EPlatformBackend::Headless);
    testsupport::DemoData data;
    ASSERT_TRUE(data.StartEpisode1());
    SDemoQuay demo(&core);
    ASSERT_TRUE(demo.Create()) << testing::PrintToString(log_.ProblemTexts());
    CBaseBack& quay = demo.quay;

    // An ASSERT, because the fixed indices used below (3, 4, 12, 16, 17, 18) are read without a
    // bounds check.
    ASSERT_EQ(quay.Objects.size(), 36u);
    for (const SBackObject& r : quay.Objects) {
        // A record that names no model may stay without an object; one that names a model must
        // have got it.
        if (!r.NameModel.empty()) {
            EXPECT_NE(r.Object, nullptr) << qrncore::WideToUtf8(r.NameModel);
        }
    }
    EXPECT_EQ(quay.SimpleInfo.at(L"find").at(0), (SSimpleObjectInfo{L"B2Voronka", 12, 11}));
    EXPECT_NE(quay.Objects[12].HitMesh, nullptr);
    EXPECT_EQ(quay.GetTriangleIndex(L"TPOC_B1Back2"), 14);
    EXPECT_EQ(demo.crate.SimpleInfo.at(L"find").size(), 2u);

    for (int visit = 0; visit < 100; ++visit) {
        ASSERT_TRUE(demo.quay.Enter()) << visit;
        ASSERT_TRUE(demo.crate.Enter()) << visit;
        // Compared with the form as it stands on this visit, so a record still pointing at a child
        // of an earlier load fails here.
        ASSERT_EQ(quay.Objects[4].FormOwned, 1) << visit;  // the harbour sign
        ASSERT_EQ(quay.Objects[4].Object, quay.Form->GetChild(L"Vyveska"));
        ASSERT_EQ(quay.Objects[3].FollowsView, 0);  // the lamp post of the ModelList
        ASSERT_EQ(quay.Objects[17].Object, quay.Form->GetChild(L"Flyuger"));  // the vane the effects turn
        ASSERT_NE(quay.Objects[16].Object, nullptr) << visit;                  // the chimney smoke
        ASSERT_NE(dynamic_cast<CROMoveTexture*>(quay.Objects[18].Object), nullptr) << visit;  // the water
        // The flag and the pennants sway, the buoy floats, its reflection ripples.
        for (const wchar_t* name : {L"S_B1Flag", L"S_B1Vympel_1_12", L"S_B1Vympel_2_12"})
            ASSERT_NE(dynamic_cast<CROSimpleDerevo*>(quay.GetObjectByName(name)), nullptr) << visit;
        ASSERT_NE(dynamic_cast<CROPlavaet*>(quay.GetObjectByName(L"B1Buy")), nullptr) << visit;
        ASSERT_NE(dynamic_cast<CROOtragenie*>(quay.GetObjectByName(L"B1Buy_otr")), nullptr) << visit;
        // After this command the sign and the vane must again be the children of the form the
        // scene holds now, which is why both comparisons are repeated.
        quay.RunConsoleCommand(L"form");
        ASSERT_EQ(quay.Objects[4].Object, quay.Form->GetChild(L"Vyveska"));
        ASSERT_EQ(quay.Objects[17].Object, quay.Form->GetChild(L"Flyuger"));
        // Left in the reverse order of entering: the close-up first, then the scene it belongs to.
        demo.crate.Leave();
        demo.quay.Leave();
    }
    EXPECT_EQ(log_.CountProblems(), 0) << testing::PrintToString(log_.ProblemTexts());
    // These lines are logged at Info level, so they are looked for separately from the problem
    // count.
    EXPECT_EQ(log_.Count(qrncore::LogLevel::Info, L"is not built yet; the object keeps its model"), 0);
    // The first visits counted down the Beg counters of both.
    const SBackProgress& progress = g_currentUser.EpisodState.Progress.at(L"Back_1.xml");
    // Exactly 0 after a hundred visits: a counter that went down on each visit without stopping
    // would be far below zero by now. A missing key makes at() throw, which fails the test as
    // well.
    EXPECT_EQ(progress.RegionBeg.at(L"Back_1_reg_1.xml"), 0);
    EXPECT_EQ(progress.Beg, 0);
}

TEST_F(DemoQuay, TheGullFliesOffAlongItsPathAndIsGoneAtTheEnd) {
    qrngame::CGameCore core(qrncore::EPlatformBackend::Headless);
    testsupport::DemoData data;
    ASSERT_TRUE(data.StartEpisode1());
    SDemoQuay demo(&core);
    ASSERT_TRUE(demo.Create());
    CBaseBack& quay = demo.quay;
    ASSERT_TRUE(demo.quay.Enter());
    ASSERT_EQ(quay.PathObjects.size(), 1u);
    ASSERT_EQ(quay.StartPathObject(L"gull_flies", L"", 1), 1);
    EXPECT_EQ(quay.PickBlockCount, 1);  // the flight holds the scene
    const int gull = quay.GetObjectIndex(L"M_B1Chaika");
    // At most 200 frames of 1/60 s, about 3.3 seconds, so a flight that never ends fails the idle
    // check below instead of hanging the test.
    for (int frame = 0; frame < 200 && !quay.IsIdle(); ++frame) quay.UpdatePathObjects(1.0f / 60.0f);
    EXPECT_TRUE(quay.IsIdle());
    EXPECT_EQ(quay.Objects[static_cast<size_t>(gull)].Visible, 0);
    demo.quay.Leave();
    // Entering filled this list with one path; leaving must empty it again.
    EXPECT_TRUE(quay.PathObjects.empty());
    EXPECT_EQ(log_.CountProblems(), 0) << testing::PrintToString(log_.ProblemTexts());
}

// The water's texture offset runs on from frame to frame in the draw record.
TEST_F(DemoQuay, TheWaterScrolls) {
    qrngame::CGameCore core(qrncore::EPlatformBackend::Headless);
    ASSERT_TRUE(testsupport::OpenWindow(core, L"Amber Quay"));
    testsupport::DemoData data;
    ASSERT_TRUE(data.StartEpisode1());
    ASSERT_GT(core.GetRender()->LoadSetingsFromXml(L"BaseSetings.xml", 1), 0);
    SDemoQuay demo(&core);
    ASSERT_TRUE(demo.Create());
    ASSERT_TRUE(demo.quay.Enter());
    qrncore::CRenderSystem& render = *core.GetRender();
    render.SetRecordDraws(true);
    std::vector<float> offsets;
    for (int frame = 0; frame < 3; ++frame) {
        // The update comes before the draw, so the first recorded frame already shows one step of
        // the scroll.
        demo.quay.UpdateObjects(0.5f);
        render.Begin();
        demo.quay.RenderScene();
        render.End();
        for (const qrncore::SDrawRecord& record : render.GetDrawRecord())
            if (record.what == L"S_B1Voda") offsets.push_back(record.textureTransform0.m[2][0]);
    }
    // One water draw for each frame. The record is read after every End, so it must hold the
    // latest frame alone: if it piled up, the count would be 1 + 2 + 3 = 6.
    ASSERT_EQ(offsets.size(), 3u);
    // Each 0.5 s step moves the texture by 0.02: 0.02 after the first frame, 0.04 after the
    // second, 0.06 after the third. An offset restarted every frame would stay at 0.02.
    EXPECT_NEAR(offsets[0], 0.02f, 1e-4f);
    EXPECT_NEAR(offsets[2], 0.06f, 1e-4f);
    demo.quay.Leave();
    EXPECT_EQ(log_.CountProblems(), 0) << testing::PrintToString(log_.ProblemTexts());
}

TEST_F(DemoQuay, IsDrawnInARealWindow) {
    if (const char* missing = testsupport::RealWindowMissing()) GTEST_SKIP() << missing;
    qrncore::ClearModelCache();  // no meshes of the headless runs
    qrngame::CGameCore core;
    ASSERT_TRUE(testsupport::OpenRealWindow(core, L"Amber Quay"));
    testsupport::DemoData data;
    ASSERT_TRUE(data.StartEpisode1());
    ASSERT_GT(core.GetRender()->LoadSetingsFromXml(L"BaseSetings.xml", 1), 0);

    SDemoQuay demo(&core);
    ASSERT_TRUE(demo.Create());
    ASSERT_TRUE(demo.quay.Enter());
    qrncore::CRenderSystem& render = *core.GetRender();
    render.SetKeepLastFrame(true);
    ASSERT_EQ(render.Begin(), qrncore::QRN_OK);
    // Cleared to opaque black, so any other colour at a sampled point was put there by the scene.
    render.Clear(qrncore::D3DCLEAR_TARGET | qrncore::D3DCLEAR_ZBUFFER, 0xFF000000u, 1.0f);
    demo.quay.RenderScene();
    render.End();

    std::vector<uint32_t> pixels;
    int width = 0, height = 0;
    ASSERT_TRUE(render.ReadScreenshot(pixels, width, height));
    // The sample points below are chosen for this width.
    ASSERT_EQ(width, 1024);
    // Pixels lie row by row: (512, 700) is element 700 * 1024 + 512 = 717312. The mask drops the
    // top byte, since the clear colour's 0xFF there would make even an empty pixel differ from
    // zero.
    const auto at = [&](int x, int y) { return pixels[static_cast<size_t>(y * width + x)] & 0x00FFFFFFu; };
    EXPECT_NE(at(512, 700), 0u) << "the boardwalk";
    EXPECT_NE(at(182, 262), 0u) << "the harbour sign of the form";
    if (const char* out = std::getenv("QRN_SCENE_SCREENSHOT")) {
        EXPECT_TRUE(render.SaveScreenshot(qrncore::Utf8ToWide(out)));
    }
    demo.quay.Leave();
    EXPECT_EQ(log_.CountProblems(), 0) << testing::PrintToString(log_.ProblemTexts());
}

}  // namespace
