// Amber Quay from the demo data played as the episode will play it, by the
// level's frame order with the scene's clicks and the stand-in episode: the
// cursor over the gull
// asks the panel for the click cursor, a press sends the gull off along its
// path and brings the coin out, a press on the arrow to Harbour Street zooms
// onto the street's end of the quay and back; the chimney smokes and the
// weather vane turns all the while. Headless, the moves and presses are
// injected into the platform layer. Under an X server the same run is drawn
// into a real window and pictured normal, zoomed and in the developer's hide
// mode (F1 + H); the pictures go to $QRN_SCENE_SCREENSHOTS (a folder) when set.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "Shell/AppConfig.h"
#include "Shell/AppGlobals.h"
#include "Shell/GameFlowLink.h"
#include "Interface/GamePanel.h"
#include "Levels/DebugHide.h"
#include "ParticleEngine/ParticleEffect.h"
#include "QRNCore/InputSystem.h"
#include "QRNCore/Model/ModelCache.h"
#include "QRNCore/RenderSystem.h"
#include "QRNCore/Utf.h"
#include "QRNCore/WindowSystem.h"
#include "QRNGame/Camera.h"
#include "QRNGame/GameCore.h"
#include "QRNGame/MouseCursor.h"
#include "Support/HarnessEpisod.h"
#include "Support/LogCatcher.h"
#include "Support/SceneDoubles.h"
#include "Support/SceneHarness.h"
#include "Shell/VideoSettings.h"
#include "Support/RealWindow.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Where a point of the quay (x, z) lies on the 1024 x 768 screen.
qrnmath::Vec2f ScreenOf(float x, float z) { return {x + 512.0f, 384.0f - z}; }

// The quay on a core with its window, renderer, camera and input as the
// game sets them up, the panel a recording double.
class QuayPlay {
public:
    explicit QuayPlay(qrngame::CGameCore& core) : core_(core), cursor_(&core), quay_(&core, L"Back_1.xml") {}
    ~QuayPlay() {
        testsupport::HarnessContext().panel = nullptr;
        testsupport::HarnessContext().flow = nullptr;
        g_debugHideMode = 0;
        ConfigApp.Debug = 0;
        g_camera = nullptr;
        testsupport::HarnessContext().camera = nullptr;
        g_inputSys = nullptr;
        g_renderSys = nullptr;
        g_gameCore = nullptr;
        g_currentUser = saved_;
    }

    bool SetUp() {
        if (!testsupport::OpenWindow(core_, L"Amber Quay")) return false;
        g_gameCore = &core_;
        g_renderSys = core_.GetRender();
        core_.GetRender()->SetRecordDraws(true);
        g_inputSys = core_.GetInput();
        g_camera = &camera_;
        testsupport::HarnessContext().camera = &camera_;
        testsupport::HarnessContext().panel = &panel;
        testsupport::HarnessContext().flow = &flow_;
        if (!InitCamera() || !data_.StartEpisode1()) return false;
        if (core_.GetRender()->LoadSetingsFromXml(L"BaseSetings.xml", 1) <= 0) return false;
        if (!testsupport::LoadDemoSounds(&core_) || !quay_.CreateBack(L"Data\\Level\\Back_1.xml")) return false;
        episode_.backs = {&quay_};
        quay_.InitBack(&episode_, nullptr);
        panel.answers[L"IsHandEmpty"] = 1;
        if (!quay_.Enter()) return false;
        quay_.PutInfoObjectsInPlay();
        Inject({qrncore::EPlatformEvent::MouseInside, 0, 0, true});  // the pointer comes into the window
        return true;
    }

    // The pointer moved to a point of the quay, and the left button.
    void MoveTo(float x, float z) {
        const qrnmath::Vec2f at = ScreenOf(x, z);
        Inject({qrncore::EPlatformEvent::MouseMove, static_cast<int>(at.x), static_cast<int>(at.y), false});
        pointer_ = at;
    }
    void Press() { Inject({qrncore::EPlatformEvent::Button, qrncore::MOUSE_LEFT, 0, true}); }
    void Release() { Inject({qrncore::EPlatformEvent::Button, qrncore::MOUSE_LEFT, 0, false}); }
    void Key(int key, bool down) { Inject({qrncore::EPlatformEvent::Key, key, 0, down}); }

    // One frame as the game runs it: platform events, input, cursor, scene.
    void Frame() {
        core_.GetWindow()->PeekMessageWindow();
        core_.GetInput()->Update();
        cursor_.UpdatePosition();
        // A real pointer under a virtual X server stays where it is: the
        // cursor is put where the injected move said.
        if (!core_.IsHeadless()) cursor_.SetPosition(pointer_);
        quay_.Update(kFrame, &cursor_);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    // A press and its release, a frame each.
    void Click(float x, float z) {
        MoveTo(x, z);
        Frame();
        Press();
        Frame();
        Release();
        Frame();
    }

    std::vector<uint32_t> Draw() {
        qrncore::CRenderSystem& render = *core_.GetRender();
        render.SetKeepLastFrame(true);
        render.Begin();
        render.Clear(qrncore::D3DCLEAR_TARGET | qrncore::D3DCLEAR_ZBUFFER, 0xFF000000u, 1.0f);
        quay_.Render();
        render.End();
        std::vector<uint32_t> pixels;
        int width = 0, height = 0;
        render.ReadScreenshot(pixels, width, height);
        return pixels;
    }

    testsupport::CHarnessBack& quay() { return quay_; }
    qrngame::CMouseCursor& cursor() { return cursor_; }
    testsupport::CRecordingGamePanel panel;

private:
    void Inject(const qrncore::SPlatformEvent& event) { core_.GetWindow()->InjectEvent(event); }

    SUserInfo saved_ = g_currentUser;
    CGameFlowLink flow_;
    qrngame::CGameCore& core_;
    qrngame::CCamera camera_{&core_};
    qrngame::CMouseCursor cursor_;
    testsupport::DemoData data_;
    testsupport::CHarnessEpisod episode_;
    testsupport::CHarnessBack quay_;
    qrnmath::Vec2f pointer_{512.0f, 384.0f};
};

// The play, with a picture taken at the moments worth seeing.
void PlayThrough(QuayPlay& play, const std::function<void(const char*)>& shoot) {
    CBaseBack& quay = play.quay();
    const int gull = quay.GetObjectIndex(L"M_B1Chaika");
    ASSERT_GE(gull, 0);

    // The effects: smoke from the chimney, the vane a form child that turns.
    const int smoke = quay.GetObjectIndex(L"S_B1Dym");
    const int vane = quay.GetObjectIndex(L"S_B1Flyuger");
    EXPECT_NE(dynamic_cast<ParticleEngine::CParticleEffect*>(quay.Objects[static_cast<size_t>(smoke)].Object),
              nullptr);
    EXPECT_EQ(quay.Objects[static_cast<size_t>(vane)].FormOwned, 1);
    EXPECT_FLOAT_EQ(quay.Objects[static_cast<size_t>(vane)].RotationSpeed, 1.2f);
    EXPECT_NE(quay.GetObjectByName(L"S_B1Voda"), nullptr) << "the water is its scrolling effect";
    EXPECT_NE(quay.GetObjectByName(L"S_B1Flag"), nullptr);

    // Over the sea nothing is offered; over the gull the click cursor.
    play.MoveTo(-300.0f, 40.0f);
    play.Frames(150);  // the smoke rises meanwhile
    EXPECT_EQ(play.panel.Count(L"SetCursorByName"), 0);
    shoot("quay_normal.png");
    play.MoveTo(150.0f, -50.0f);
    play.Frame();
    EXPECT_TRUE(play.panel.Called(L"SetCursorByName(click,null,null)"));

    // A press sends the gull off one to two seconds later, along its path;
    // the flight holds the scene, and the gull is gone and saved so at its end.
    play.Press();
    play.Frame();
    play.Release();
    EXPECT_FALSE(quay.HasNoDelayedSteps());
    int frames = 0;
    while (quay.PickBlockCount == 0 && frames++ < 150) play.Frame();
    EXPECT_GE(frames, 55);
    EXPECT_EQ(quay.PickBlockCount, 1);
    while (!quay.IsIdle() && frames++ < 600) play.Frame();
    EXPECT_TRUE(quay.IsIdle());
    EXPECT_EQ(quay.Objects[static_cast<size_t>(gull)].Visible, 0);
    EXPECT_TRUE(quay.IsObjectVisible(L"B1Moneta"));
    int savedVisible = 1;
    EXPECT_TRUE(quay.GetSavedVisible(L"M_B1Chaika", savedVisible));
    EXPECT_EQ(savedVisible, 0);

    // The arrow to Harbour Street: the view zooms in on the street's end,
    // rests and zooms back.
    play.Click(-25.0f, 0.0f);
    EXPECT_FALSE(quay.ModeQueue.empty());
    float widest = 1.0f;
    bool shotZoomed = false;
    frames = 0;
    while (!quay.IsIdle() && frames++ < 600) {
        play.Frame();
        widest = std::max(widest, quay.ViewMatrix.m[0][0]);
        if (!shotZoomed && !quay.ModeQueue.empty() && quay.ModeQueue.front() == kBackModePause) {
            shotZoomed = true;
            EXPECT_NEAR(quay.ViewMatrix.m[0][0], 2.0f, 1e-3f);
            EXPECT_LT(quay.ViewMatrix.m[3][2], 0.0f) << "the top of the quay comes down into view";
            shoot("quay_zoomed.png");
        }
    }
    EXPECT_TRUE(shotZoomed);
    EXPECT_NEAR(widest, 2.0f, 1e-3f);
    EXPECT_TRUE(quay.IsIdle());
    EXPECT_NEAR(quay.ViewMatrix.m[0][0], 1.0f, 1e-3f);
    EXPECT_EQ(quay.ZoomState, 0);

    // The developer's hide mode: F1 held, then H.
    ConfigApp.Debug = 1;
    play.Key(qrncore::VK_F1, true);
    play.Frame();
    play.Key('H', true);
    play.Frame();
    play.Key('H', false);
    play.Key(qrncore::VK_F1, false);
    play.Frame();
    EXPECT_EQ(g_debugHideMode, 1);
    shoot("quay_hide.png");
}

}  // namespace

TEST(DemoQuayPlay, IsPlayedThroughByInjectedMovesAndPresses) {
    testsupport::LogCatcher log;
    qrngame::CGameCore core(qrncore::EPlatformBackend::Headless);
    QuayPlay play(core);
    ASSERT_TRUE(play.SetUp()) << testing::PrintToString(log.ProblemTexts());
    const int vane = play.quay().GetObjectIndex(L"S_B1Flyuger");
    const auto vaneAxis = [&] {
        play.Draw();
        for (const qrncore::SDrawRecord& draw : core.GetRender()->GetDrawRecord())
            if (draw.what == L"S_B1Flyuger") return draw.world.m[0][0];
        return 10.0f;
    };
    ASSERT_GE(vane, 0);
    const float before = vaneAxis();
    EXPECT_NEAR(before, 1.0f, 1e-4f);
    int smokeDraws = 0;
    PlayThrough(play, [&](const char*) {
        play.Draw();
        for (const qrncore::SDrawRecord& draw : core.GetRender()->GetDrawRecord())
            if (draw.texture == L"E_smoke.tga" && ++smokeDraws == 1) {
                // The first picture: the puffs rise from the chimney top,
                // blended over the sky (added to it they burn into a blob).
                EXPECT_EQ(draw.renderSetingName.str(), L"MT_PARTICLE_OVERLAY");
                EXPECT_GT(draw.boundsMin.x, 330.0f);
                EXPECT_LT(draw.boundsMax.x, 520.0f);
                EXPECT_GT(draw.boundsMin.z, 210.0f);
            }
    });
    EXPECT_GT(smokeDraws, 0) << "the chimney smokes";
    g_debugHideMode = 0;
    EXPECT_LT(vaneAxis(), 0.999f) << "the vane has turned";
    play.quay().Leave();
    EXPECT_EQ(log.CountProblems(), 0) << testing::PrintToString(log.ProblemTexts());
}

// The quay's portal pop-up points at (-25, 0): the way to Harbour Street
// must be seen there, since the portal's own arrow is not drawn in play (a
// click there is the portal's: PlayThrough walks through it).
TEST(DemoQuayPlay, TheWayToTheStreetIsDrawnWhereItsPopUpPoints) {
    testsupport::LogCatcher log;
    qrngame::CGameCore core(qrncore::EPlatformBackend::Headless);
    QuayPlay play(core);
    ASSERT_TRUE(play.SetUp()) << testing::PrintToString(log.ProblemTexts());
    play.Draw();
    int signs = 0;
    for (const qrncore::SDrawRecord& draw : core.GetRender()->GetDrawRecord()) {
        if (draw.texture.str().find(L"AMBR_B1_arrow") == std::wstring::npos) continue;
        // The quad's corners as given, placed by the model's translation.
        const float x = draw.world.m[3][0], z = draw.world.m[3][2];
        if (draw.boundsMin.x + x <= -25.0f && draw.boundsMax.x + x >= -25.0f && draw.boundsMin.z + z <= 0.0f &&
            draw.boundsMax.z + z >= 0.0f)
            ++signs;
    }
    EXPECT_EQ(signs, 1) << "no sign of the way out where the portal's pop-up points";
    play.quay().Leave();
}

TEST(DemoQuayPlay, IsSeenInARealWindow) {
    if (const char* missing = testsupport::RealWindowMissing()) GTEST_SKIP() << missing;
    testsupport::LogCatcher log;
    qrncore::ClearModelCache();  // no meshes of the headless runs
    qrngame::CGameCore core;
    ASSERT_FALSE(core.IsHeadless());
    QuayPlay play(core);
    ASSERT_TRUE(play.SetUp()) << testing::PrintToString(log.ProblemTexts());
    const char* folder = std::getenv("QRN_SCENE_SCREENSHOTS");
    std::vector<std::vector<uint32_t>> pictures;
    PlayThrough(play, [&](const char* name) {
        pictures.push_back(play.Draw());
        if (folder) {
            EXPECT_TRUE(core.GetRender()->SaveScreenshot(qrncore::Utf8ToWide(std::string(folder) + "/" + name)));
        }
    });
    ASSERT_EQ(pictures.size(), 3u);
    EXPECT_NE(pictures[0], pictures[1]) << "zoomed";
    EXPECT_NE(pictures[0], pictures[2]) << "hide mode";
    play.quay().Leave();
    EXPECT_EQ(log.CountProblems(), 0) << testing::PrintToString(log.ProblemTexts());
}
