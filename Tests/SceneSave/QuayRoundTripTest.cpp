// Amber Quay and its tackle crate from the demo data keep what the player changed: the gull faded out, the
// coin faded in, the plank laid over the gap in the top pass with its loose copy hidden, and in the crate the
// items taken. Headless, the changes survive leaving, writing the profile and reading it into a fresh player;
// in a real window under an X server the fade, the darkening screen behind the crate and the restored quay
// are drawn (each picture is written into the folder $QRN_SAVE_SCREENSHOTS when set).
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "Shell/AppGlobals.h"
#include "Support/RealWindow.h"
#include "Interface/GamePanel.h"
#include "QRNCore/Model/ModelCache.h"
#include "QRNCore/RenderSystem.h"
#include "QRNCore/Utf.h"
#include "QRNCore/WindowSystem.h"
#include "QRNGame/GameCore.h"
#include "QRNGame/InterfaceKoef.h"
#include "QRNGame/StaticObject3D.h"
#include "Save/ProfileFile.h"
#include "Support/LogCatcher.h"
#include "Support/SceneDoubles.h"
#include "Support/SceneHarness.h"

namespace {

using testsupport::SDemoQuay;

// The panel's shades are the demo's full-screen "Alpha_ekran".
class CShadePanel : public testsupport::CRecordingGamePanel {
public:
    explicit CShadePanel(qrngame::CGameCore* core) : CRecordingGamePanel(core) {
        for (qrngame::CStaticObject3D* shade : {&blackout, &levelShade, &regionShade})
            loaded = shade->LoadModel(L"AMBR_GP.qrnm", L"Alpha_ekran", 0, 0) == 1 && loaded;
    }
    qrngame::CStaticObject3D* GetDarkScreen2() override { return &blackout; }
    qrngame::CStaticObject3D* GetDarkScreen3() override { return &levelShade; }
    qrngame::CStaticObject3D* GetDarkScreen4() override { return &regionShade; }

    qrngame::CStaticObject3D blackout{GetCore()}, levelShade{GetCore()}, regionShade{GetCore()};
    bool loaded = true;
};

class QuayRoundTrip : public ::testing::Test {
protected:
    QuayRoundTrip() : saved_(g_currentUser) {
        g_currentUser = SUserInfo{};
        g_currentUser.Name = L"Ada";
    }
    ~QuayRoundTrip() override {
        g_currentUser = saved_;
        testsupport::HarnessContext().panel = nullptr;
    }

    // What the player does on the quay and in the crate, through the
    // scene's operations, with the fades run to their end unless asked.
    static void MakeQuayChanges(CBaseBack& quay, float fadeTime = 2.0f) {
        quay.ApplyVisible(L"M_B1Chaika", 0, L"alpha-_0.5", 0);
        quay.ApplyVisible(L"B1Moneta", 1, L"alpha+_1", 0);
        quay.ApplyVisible(L"B1Doska", 0, L"", 0);
        quay.ApplyVisible(L"B1Doska_lay", 1, L"", 0);
        quay.ApplyTopRender(L"B1Doska_lay", 1);
        for (float t = 0.0f; t < fadeTime - 1e-4f; t += 0.05f) quay.UpdateAlphaFades(0.05f, 1.0f);
    }
    static void TakeCrateItems(CBaseBack& crate) {
        crate.ApplyVisible(L"R1Klyuch", 0, L"", 0);
        crate.ApplyVisible(L"R1Maslenka", 0, L"", 0);
    }
    static const SBackObject& Record(CBaseBack& scene, const wchar_t* name) {
        return scene.Objects.at(static_cast<size_t>(scene.GetObjectIndex(name)));
    }
    static void ExpectAsLeft(CBaseBack& quay, CBaseBack& crate) {
        EXPECT_EQ(Record(quay, L"M_B1Chaika").Visible, 0);
        EXPECT_EQ(Record(quay, L"B1Moneta").Visible, 1);
        ASSERT_NE(Record(quay, L"B1Moneta").Object, nullptr);
        EXPECT_EQ(Record(quay, L"B1Moneta").Object->GetAlpha(), 1.0f);
        EXPECT_EQ(Record(quay, L"B1Doska").Visible, 0);
        EXPECT_EQ(Record(quay, L"B1Doska_lay").Visible, 1);
        EXPECT_EQ(Record(quay, L"B1Doska_lay").RenderPass, 2);
        EXPECT_EQ(Record(crate, L"R1Klyuch").Visible, 0);
        EXPECT_EQ(Record(crate, L"R1Maslenka").Visible, 0);
        EXPECT_EQ(Record(crate, L"S_R1Fon").Visible, 1);
    }

    testsupport::LogCatcher log_;
    SUserInfo saved_;
};

TEST_F(QuayRoundTrip, ChangesSurviveLeavingSavingAndLoading) {
    qrngame::CGameCore core(qrncore::EPlatformBackend::Headless);
    testsupport::DemoData data;
    ASSERT_TRUE(data.StartEpisode1());
    CShadePanel panel(&core);
    ASSERT_TRUE(panel.loaded);
    testsupport::HarnessContext().panel = &panel;
    {
        SDemoQuay demo(&core);
        ASSERT_TRUE(demo.Create());
        ASSERT_TRUE(demo.quay.Enter());
        EXPECT_EQ(demo.quay.DarkScreen, &panel.levelShade);
        MakeQuayChanges(demo.quay);
        ASSERT_TRUE(demo.crate.Enter());
        EXPECT_EQ(demo.crate.DarkScreen, &panel.regionShade);
        TakeCrateItems(demo.crate);
        ExpectAsLeft(demo.quay, demo.crate);
        demo.crate.Leave();
        demo.quay.Leave();
    }
    // The crate's values sit in the quay's save, under the crate's name.
    ASSERT_TRUE(g_currentUser.HasRegionSave(L"Back_1.xml", L"Back_1_reg_1.xml"));
    EXPECT_FALSE(g_currentUser.HasBackSave(L"Back_1_reg_1.xml"));

    CBinaryWriter writer;
    ASSERT_TRUE(WriteProfile(g_currentUser, writer));
    SUserInfo fresh;
    CBinaryReader reader(writer.Bytes());
    ASSERT_TRUE(ReadProfile(fresh, reader));
    g_currentUser = fresh;

    SDemoQuay again(&core);
    ASSERT_TRUE(again.Create());
    ASSERT_TRUE(again.quay.Enter());
    ASSERT_TRUE(again.crate.Enter());
    ExpectAsLeft(again.quay, again.crate);
    again.crate.Leave();
    again.quay.Leave();
    EXPECT_EQ(log_.CountProblems(), 0) << testing::PrintToString(log_.ProblemTexts());
}

// Headless, the draws of a frame show the fade: the gull halfway out and the
// coin a quarter in are blended with those alphas, under their unlit setting.
TEST_F(QuayRoundTrip, FadingObjectsAreDrawnWithTheirAlpha) {
    qrngame::CGameCore core(qrncore::EPlatformBackend::Headless);
    qrncore::SDevInitParams params;
    params.Width = 1024;
    params.Height = 768;
    ASSERT_TRUE(core.GetWindow()->Init(L"Amber Quay", L"QRN Class name", 101, 1024, 768, 0, nullptr, nullptr));
    qrncore::CRenderSystem& render = *core.GetRender();
    ASSERT_EQ(render.Init(core.GetWindow()->GetHWND(), params), qrncore::QRN_OK);
    testsupport::DemoData data;
    ASSERT_TRUE(data.StartEpisode1());
    ASSERT_GT(render.LoadSetingsFromXml(L"BaseSetings.xml", 1), 0);
    SDemoQuay demo(&core);
    ASSERT_TRUE(demo.Create());
    ASSERT_TRUE(demo.quay.Enter());
    MakeQuayChanges(demo.quay, 0.25f);

    render.SetRecordDraws(true);
    render.Begin();
    demo.quay.RenderScene();
    render.End();
    const auto drawnAlpha = [&](const wchar_t* model) {
        for (const qrncore::SDrawRecord& r : render.GetDrawRecord())
            if (r.what == model) return r.alphaBlend ? static_cast<int>(r.textureFactor >> 24) : -1;
        return -2;
    };
    EXPECT_NEAR(drawnAlpha(L"M_B1Chaika"), 127, 1);
    EXPECT_NEAR(drawnAlpha(L"B1Moneta"), 63, 1);
    demo.quay.Leave();
}

// The fade, the darkening screen behind the open crate and the restored quay, drawn.
TEST_F(QuayRoundTrip, IsDrawnInARealWindow) {
    if (const char* missing = testsupport::RealWindowMissing()) GTEST_SKIP() << missing;
    qrncore::ClearModelCache();  // no meshes of the headless runs
    qrngame::CGameCore core;
    ASSERT_TRUE(testsupport::OpenRealWindow(core, L"Amber Quay"));
    testsupport::DemoData data;
    ASSERT_TRUE(data.StartEpisode1());
    ASSERT_GT(core.GetRender()->LoadSetingsFromXml(L"BaseSetings.xml", 1), 0);
    CShadePanel panel(&core);
    ASSERT_TRUE(panel.loaded);
    testsupport::HarnessContext().panel = &panel;

    qrncore::CRenderSystem& render = *core.GetRender();
    render.SetKeepLastFrame(true);
    std::vector<uint32_t> pixels;
    int width = 0, height = 0;
    // Draws a frame and keeps its picture; `name` is its file in the folder.
    const auto frame = [&](const char* name, const auto& draw) {
        ASSERT_EQ(render.Begin(), qrncore::QRN_OK);
        render.Clear(qrncore::D3DCLEAR_TARGET | qrncore::D3DCLEAR_ZBUFFER, 0xFF000000u, 1.0f);
        draw();
        render.End();
        ASSERT_TRUE(render.ReadScreenshot(pixels, width, height));
        if (const char* folder = std::getenv("QRN_SAVE_SCREENSHOTS")) {
            EXPECT_TRUE(render.SaveScreenshot(qrncore::Utf8ToWide(std::string(folder) + "/" + name)));
        }
    };
    const auto brightness = [&](int x, int y) {
        const uint32_t p = pixels[static_cast<size_t>(y * width + x)];
        return static_cast<int>((p & 0xFF) + ((p >> 8) & 0xFF) + ((p >> 16) & 0xFF));
    };

    const int cornerX = 40, cornerY = 720;  // the boardwalk, outside the crate
    {
        SDemoQuay demo(&core);
        ASSERT_TRUE(demo.Create());
        ASSERT_TRUE(demo.quay.Enter());
        frame("quay_entered.png", [&] { demo.quay.RenderScene(); });
        const int plain = brightness(cornerX, cornerY);
        ASSERT_GT(plain, 0);

        MakeQuayChanges(demo.quay, 0.25f);
        const SBackObject& gull = Record(demo.quay, L"M_B1Chaika");
        ASSERT_NE(gull.Object, nullptr);
        EXPECT_FLOAT_EQ(gull.Object->GetAlpha(), 0.5f);
        frame("quay_mid_fade.png", [&] { demo.quay.RenderScene(); });
        for (int i = 0; i < 20; ++i) demo.quay.UpdateAlphaFades(0.05f, 1.0f);

        ASSERT_TRUE(demo.crate.Enter());
        TakeCrateItems(demo.crate);
        demo.quay.FadeInDarkScreen(0.7f);
        demo.quay.UpdateDarkScreen(0.5f);
        EXPECT_FLOAT_EQ(panel.levelShade.GetAlpha(), 0.7f);
        // The crate is drawn as a layer of its own over the level and its shade.
        const auto crateLayer = [&] {
            render.Clear(qrncore::D3DCLEAR_ZBUFFER, 0, 1.0f);
            demo.crate.RenderScene();
        };
        frame("crate_without_shade.png", [&] {
            demo.quay.RenderScene();
            crateLayer();
        });
        const int crateInside = brightness(512, 384);
        frame("crate_over_dark_screen.png", [&] {
            demo.quay.RenderScene();
            demo.quay.RenderDarkScreen();
            crateLayer();
        });
        EXPECT_NEAR(brightness(512, 384), crateInside, 3) << "the crate is drawn over the shade, not darkened";
        EXPECT_LT(brightness(cornerX, cornerY), plain / 2) << "the quay behind the crate is darkened";
        EXPECT_GT(brightness(cornerX, cornerY), 0) << "and still shows through the shade";
        demo.crate.Leave();
        demo.quay.Leave();
    }
    SDemoQuay again(&core);
    ASSERT_TRUE(again.Create());
    ASSERT_TRUE(again.quay.Enter());
    frame("quay_restored.png", [&] { again.quay.RenderScene(); });
    EXPECT_EQ(Record(again.quay, L"M_B1Chaika").Visible, 0);
    EXPECT_EQ(Record(again.quay, L"B1Doska_lay").RenderPass, 2);
    again.quay.Leave();
    EXPECT_EQ(log_.CountProblems(), 0) << testing::PrintToString(log_.ProblemTexts());
}

}  // namespace
