// The panel at play drawn in a real window (under xvfb-run) over Amber
// Quay: the hidden-object list with a found name in flight, hint sparks
// circling the funnel, the collectible window and Tobin's dialog. With
// QRN_PANEL_SCREENSHOTS set to a folder, each picture is saved there.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>

#include "Support/RealWindow.h"
#include "AppGlobals.h"
#include "Interface/GamePanel.h"
#include "Interface/HintMenu.h"
#include "Logic/Logic.h"
#include "QRNCore/Font/FontManager.h"
#include "QRNCore/Model/ModelCache.h"
#include "QRNCore/RenderSystem.h"
#include "QRNCore/Utf.h"
#include "QRNCore/WindowSystem.h"
#include "QRNGame/BaseGeometryObject.h"
#include "QRNGame/GameCore.h"
#include "QRNGame/InterfaceKoef.h"
#include "QRNGame/MouseCursor.h"
#include "QRNGame/StaticObject3D.h"
#include "QRNGame/TextManager.h"
#include "StoryLogicLink.h"
#include "Support/SceneDoubles.h"
#include "Support/SceneHarness.h"

namespace {

class CListEpisod : public testsupport::CRecordingEpisod {
public:
    void GetHogItems(std::vector<SHogItem>& out, const std::wstring& /*hog*/) override {
        out = {{1, L"Anchor", {1, 3}, {}, 1.0f}, {2, L"Funnel", {2}, {}, 1.0f}, {3, L"Cork float", {4}, {}, 1.0f},
               {4, L"Sail needle", {5}, {}, 1.0f}};
    }
};

TEST(PanelPlayScreens, TheListFlightsHintDialogAndCollectibleAreDrawnOverTheQuay) {
    if (const char* missing = testsupport::RealWindowMissing()) GTEST_SKIP() << missing;
    qrncore::ClearModelCache();
    qrngame::CGameCore core;
    ASSERT_TRUE(testsupport::OpenRealWindow(core, L"Panel"));
    testsupport::DemoData data;
    ASSERT_GT(core.GetRender()->LoadSetingsFromXml(L"BaseSetings.xml", 1), 0);
    core.GetFontManager()->AddResourceFont(L"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                                           L"Data\\Fonts\\DejaVuSans_Metrik.xml");
    ASSERT_TRUE(core.GetTextManager()->Load(L"DataLoc\\Text\\texts.xml"));
    mGameCore = &core;
    mRenderSys = core.GetRender();
    mTextManager = core.GetTextManager();
    const SEpisodState saved = g_currentUser.EpisodState;
    ASSERT_TRUE(data.StartEpisode1());
    CLogic logic;
    g_logic = &logic;
    ASSERT_EQ(logic.LoadPredmets(L"Data\\Logic\\predmets.xml"), 1);

    testsupport::SDemoQuay demo(&core);
    ASSERT_TRUE(demo.Create());
    ASSERT_TRUE(demo.quay.Enter());
    CGamePanel panel(&core);
    ASSERT_GE(panel.Load(L"Data\\Interface\\GamePanel.xml", 9), 0);
    CListEpisod episode;
    episode.answers[L"GetMode"] = 1;
    panel.SetEpisode(&episode);
    qrngame::CMouseCursor cursor(&core);
    cursor.SetPosition({512.0f, 300.0f});

    qrncore::CRenderSystem& render = *core.GetRender();
    render.SetKeepLastFrame(true);
    const char* folder = std::getenv("QRN_PANEL_SCREENSHOTS");
    const auto shot = [&](const char* name, const std::function<void()>& over) {
        ASSERT_EQ(render.Begin(), qrncore::QRN_OK);
        render.Clear(qrncore::D3DCLEAR_TARGET | qrncore::D3DCLEAR_ZBUFFER, 0xFF000000u, 1.0f);
        demo.quay.RenderScene();
        over();
        panel.Render();
        render.End();
        std::vector<uint32_t> pixels;
        int width = 0, height = 0;
        ASSERT_TRUE(render.ReadScreenshot(pixels, width, height));
        if (folder) {
            EXPECT_TRUE(render.SaveScreenshot(qrncore::Utf8ToWide(std::string(folder) + "/" + name)));
        }
    };
    auto* funnel = dynamic_cast<qrngame::CStaticObject3D*>(
        demo.quay.Objects[static_cast<size_t>(demo.quay.GetObjectIndex(L"B2Voronka"))].Object);
    ASSERT_NE(funnel, nullptr);

    // The hidden-object list, a found name flying to its object.
    panel.SetPanelMode(L"hog", std::wstring());
    panel.SetHogList(L"Loft");
    for (int i = 0; i < 60; ++i) panel.Update(1.0f / 60.0f, &cursor);
    ASSERT_TRUE(panel.MarkHogObjectFound(L"Loft", 2, funnel));
    for (int i = 0; i < 18; ++i) panel.Update(1.0f / 60.0f, &cursor);
    shot("play_hog_list.png", [] {});

    // Hint sparks circling the funnel.
    panel.SetPanelMode(L"push", std::wstring());
    const qrnmath::Vec3f at = funnel->GetPosition3D();
    panel.ShowHintAtPoint(at.x, at.y, at.z, funnel, 0);
    for (int i = 0; i < 70; ++i) panel.Update(1.0f / 60.0f, &cursor);
    EXPECT_TRUE(panel.GetHintSlot(0).active);
    shot("play_hint.png", [&] { panel.RenderHintEffect(qrnmath::Mat4f::Identity()); });
    panel.StopHintEffects();

    // The collectible window, in.
    panel.AddCollectible();
    for (int i = 0; i < 60; ++i) panel.Update(1.0f / 60.0f, &cursor);
    shot("play_collectible.png", [] {});

    // Tobin's dialog with its bars and subtitle.
    panel.LoadDialog(L"Data\\Dialogs\\Tobin.xml");
    ASSERT_NE(panel.GetDialogTrack(), nullptr);
    panel.SetPanelMode(L"dialog", std::wstring());
    for (int i = 0; i < 90; ++i) panel.Update(1.0f / 60.0f, &cursor);
    shot("play_dialog.png", [] {});

    demo.quay.Leave();
    g_logic = nullptr;
    g_currentUser.EpisodState = saved;
    mGameCore = nullptr;
    mRenderSys = nullptr;
    mTextManager = nullptr;
}

}  // namespace
