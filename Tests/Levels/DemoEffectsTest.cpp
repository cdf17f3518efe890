// The demo's weather and fire: the quay's clouds and gulls, the street's
// brazier, the Net Loft's stove and the rain on the pier, loaded from the
// demo data as the game loads them, run for some seconds and drawn. Headless
// the draw record shows them at work; in a real window (under an X server)
// each scene's picture is written to $QRN_EFFECT_SCREENSHOTS when set.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "Objects/Fire.h"
#include "Objects/FirePart.h"
#include "Objects/Oblaka.h"
#include "Objects/ROMoveSpline.h"
#include "Objects/RORain.h"
#include "Shell/AppGlobals.h"
#include "QRNCore/Model/ModelCache.h"
#include "QRNCore/RenderSystem.h"
#include "QRNCore/Utf.h"
#include "QRNGame/Camera.h"
#include "QRNGame/GameCore.h"
#include "Support/DemoWindow.h"
#include "Support/LogCatcher.h"
#include "Support/RealWindow.h"
#include "Support/SceneHarness.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

using testsupport::CHarnessBack;

class DemoEffects : public ::testing::Test {
protected:
    DemoEffects() : saved_(g_currentUser.EpisodState) {}
    ~DemoEffects() override { g_currentUser.EpisodState = saved_; }

    // The game's render settings and camera: from above, looking down.
    void StartCore(qrngame::CGameCore& core) {
        data_ = std::make_unique<testsupport::DemoData>();
        ASSERT_TRUE(data_->StartEpisode1());
        ASSERT_TRUE(testsupport::LoadDemoSounds(&core));
        ASSERT_GT(core.GetRender()->LoadSetingsFromXml(L"BaseSetings.xml", 1), 0);
        camera_ = std::make_unique<testsupport::CDemoCamera>(core);
    }
    // The scene of `file` created and entered as the episode does.
    static ::testing::AssertionResult Open(CHarnessBack& back, const wchar_t* file) {
        if (!back.CreateBack(file)) return ::testing::AssertionFailure() << "created";
        back.InitBack(nullptr, nullptr);
        if (!back.Enter()) return ::testing::AssertionFailure() << "entered";
        return ::testing::AssertionSuccess();
    }
    // A frame of the scene: its own steps and its objects'.
    static void Step(CHarnessBack& back, float dt) {
        back.Update(dt, nullptr);
        back.UpdateObjects(dt);
    }
    void Frame(qrngame::CGameCore& core, CHarnessBack& back) {
        qrncore::CRenderSystem& render = *core.GetRender();
        render.Begin();
        render.Clear(qrncore::D3DCLEAR_TARGET | qrncore::D3DCLEAR_ZBUFFER, 0xFF000000u, 1.0f);
        camera_->SetView();
        back.RenderScene();
        render.End();
    }
    template <class T>
    T* Effect(CHarnessBack& back, const wchar_t* name) {
        const auto found = back.NameModelIndex.find(name);
        if (found == back.NameModelIndex.end()) return nullptr;
        return dynamic_cast<T*>(back.Objects[static_cast<size_t>(found->second)].Object);
    }

    testsupport::LogCatcher log_;
    std::unique_ptr<testsupport::DemoData> data_;  // made after the core: the newest file system serves
    std::unique_ptr<testsupport::CDemoCamera> camera_;
    SEpisodState saved_;
};

TEST_F(DemoEffects, WeatherAndFiresRunInTheirScenesWithoutAProblem) {
    qrncore::ClearModelCache();
    qrngame::CGameCore core(qrncore::EPlatformBackend::Headless);
    ASSERT_TRUE(testsupport::OpenWindow(core, L"Demo effects"));
    StartCore(core);

    CHarnessBack quay(&core, L"Back_1.xml");
    ASSERT_TRUE(Open(quay, L"Data\\Level\\Back_1.xml"));
    auto* ring = Effect<CROMoveSpline>(quay, L"S_B1Chaika_krug");
    auto* bay = Effect<CROMoveSpline>(quay, L"S_B1Chaika_bay");
    auto* clouds = Effect<COblaka>(quay, L"S_B1Oblaka");
    ASSERT_TRUE(ring && bay && clouds);
    ASSERT_TRUE(ring->HasPath() && bay->HasPath());
    EXPECT_GE(clouds->GetClouds().size(), 5u);
    // The first cloud drifts along +x (checked over half a second: over the
    // whole run it may reach the box's edge and be born again elsewhere).
    const float cloudX = clouds->GetClouds()[0].world.GetTranslation().x;
    for (int frame = 0; frame < 30; ++frame) Step(quay, kFrame);
    EXPECT_GT(clouds->GetClouds()[0].world.GetTranslation().x, cloudX);
    std::vector<int> segments;
    bool bayPaused = false, bayFlew = false;
    for (int frame = 0; frame < 60 * 20; ++frame) {
        Step(quay, kFrame);
        if (segments.empty() || segments.back() != ring->GetSegment()) segments.push_back(ring->GetSegment());
        EXPECT_FALSE(ring->IsPausing());  // a closed path never pauses
        (bay->IsPausing() ? bayPaused : bayFlew) = true;
    }
    EXPECT_GE(segments.size(), 12u);  // round the ring
    EXPECT_TRUE(bayPaused && bayFlew);
    core.GetRender()->SetRecordDraws(true);
    Frame(core, quay);
    int gulls = 0;
    for (const qrncore::SDrawRecord& draw : core.GetRender()->GetDrawRecord())
        gulls += draw.what.rfind(L"S_B1Chaika_", 0) == 0;
    EXPECT_EQ(gulls, bay->IsPausing() ? 1 : 2);
    quay.Leave();

    CHarnessBack street(&core, L"Back_3.xml");
    ASSERT_TRUE(Open(street, L"Data\\Level\\Back_3.xml"));
    auto* brazier = Effect<CFirePart>(street, L"S_B3Zharovnya_ogon");
    ASSERT_TRUE(brazier && brazier->GetFire() && brazier->GetFireSystem() && brazier->GetOverlaySystem());
    for (int frame = 0; frame < 120; ++frame) Step(street, kFrame);
    EXPECT_GT(brazier->GetFireSystem()->GetCount(), 0);
    EXPECT_GT(brazier->GetFire()->GetStepCount(), 0);
    street.Leave();

    CHarnessBack loft(&core, L"Back_3_Hog.xml");
    ASSERT_TRUE(Open(loft, L"Data\\Level\\Back_3_Hog.xml"));
    auto* stove = Effect<CFire>(loft, L"S_HKPechka_ogon");
    ASSERT_NE(stove, nullptr);
    EXPECT_TRUE(stove->UsesBuiltInPalette());
    Step(loft, 0.5f);
    const std::vector<uint32_t> flame = stove->GetTexture().Data()->pixels;
    Step(loft, 0.5f);
    EXPECT_NE(stove->GetTexture().Data()->pixels, flame);  // the fire texture changes
    loft.Leave();

    CHarnessBack pier(&core, L"Back_12.xml");
    ASSERT_TRUE(Open(pier, L"Data\\Level\\Back_12.xml"));
    auto* rain = Effect<CRORain>(pier, L"S_B12Dozhd");
    ASSERT_TRUE(rain && rain->GetDrops());
    for (int frame = 0; frame < 120; ++frame) Step(pier, kFrame);
    EXPECT_GT(rain->GetDrops()->GetCount(), 50);
    EXPECT_LE(rain->GetDrops()->GetCount(), rain->GetDrops()->GetCapacity());
    pier.Leave();

    EXPECT_EQ(log_.CountProblems(), 0) << testing::PrintToString(log_.ProblemTexts());
    qrncore::ClearModelCache();
}

TEST_F(DemoEffects, AreSeenInARealWindow) {
    if (const char* missing = testsupport::RealWindowMissing()) GTEST_SKIP() << missing;
    qrncore::ClearModelCache();
    qrngame::CGameCore core;
    ASSERT_TRUE(testsupport::OpenRealWindow(core, L"Demo effects"));
    StartCore(core);
    qrncore::CRenderSystem& render = *core.GetRender();
    render.SetKeepLastFrame(true);
    const char* folder = std::getenv("QRN_EFFECT_SCREENSHOTS");
    struct Scene {
        const wchar_t* name;
        const wchar_t* file;
        float seconds;
        const char* shot;
    } scenes[] = {
        {L"Back_1.xml", L"Data\\Level\\Back_1.xml", 6.0f, "fx_quay.png"},
        {L"Back_3.xml", L"Data\\Level\\Back_3.xml", 3.0f, "fx_street.png"},
        {L"Back_3_Hog.xml", L"Data\\Level\\Back_3_Hog.xml", 3.0f, "fx_net_loft.png"},
        {L"Back_12.xml", L"Data\\Level\\Back_12.xml", 3.0f, "fx_pier.png"},
    };
    for (const Scene& scene : scenes) {
        CHarnessBack back(&core, scene.name);
        ASSERT_TRUE(Open(back, scene.file));
        for (float t = 0; t < scene.seconds; t += kFrame) Step(back, kFrame);
        Frame(core, back);
        std::vector<uint32_t> pixels;
        int width = 0, height = 0;
        EXPECT_TRUE(render.ReadScreenshot(pixels, width, height));
        if (folder) {
            EXPECT_TRUE(render.SaveScreenshot(qrncore::Utf8ToWide(std::string(folder) + "/" + scene.shot)));
        }
        back.Leave();
    }
    EXPECT_EQ(log_.CountProblems(), 0) << testing::PrintToString(log_.ProblemTexts());
    qrncore::ClearModelCache();
}

}  // namespace
