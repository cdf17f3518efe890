// The panel drawn in a real window (under xvfb-run) over Amber Quay: the
// funnel tutorial with its arrow, the item pop-up giving the oil can, and
// the oil can on the cursor over the open strip. With QRN_PANEL_SCREENSHOTS
// set to a folder, each picture is saved there as a PNG.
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
#include "QRNGame/TextManager.h"
#include "StoryLogicLink.h"
#include "Support/SceneDoubles.h"
#include "Support/SceneHarness.h"

namespace {

TEST(PanelScreens, ThePanelAndItsPopUpsAreDrawnOverTheQuay) {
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
    testsupport::CRecordingEpisod episode;
    episode.answers[L"GetMode"] = 1;
    panel.SetEpisode(&episode);
    for (const wchar_t* item : {L"Funnel", L"OfficeKey", L"B1Doska", L"Coin"}) panel.AddItem(item, std::wstring());
    qrngame::CMouseCursor cursor(&core);
    cursor.SetPosition({512.0f, 760.0f});
    for (int i = 0; i < 40; ++i) panel.Update(1.0f / 60.0f, &cursor);
    ASSERT_EQ(panel.GetSlideOffset(), 0.0f);

    qrncore::CRenderSystem& render = *core.GetRender();
    render.SetKeepLastFrame(true);
    const char* folder = std::getenv("QRN_PANEL_SCREENSHOTS");
    const auto shot = [&](const char* name, const std::function<void()>& over) {
        ASSERT_EQ(render.Begin(), qrncore::QRN_OK);
        render.Clear(qrncore::D3DCLEAR_TARGET | qrncore::D3DCLEAR_ZBUFFER, 0xFF000000u, 1.0f);
        demo.quay.RenderScene();
        panel.Render();
        over();
        render.End();
        std::vector<uint32_t> pixels;
        int width = 0, height = 0;
        ASSERT_TRUE(render.ReadScreenshot(pixels, width, height));
        // The strip is drawn at the bottom, open.
        EXPECT_NE(pixels[static_cast<size_t>(740 * width + 512)] & 0x00FFFFFFu, 0u) << name;
        if (folder) {
            EXPECT_TRUE(render.SaveScreenshot(qrncore::Utf8ToWide(std::string(folder) + "/" + name)));
        }
    };

    // The funnel tutorial, its arrow on the funnel.
    CHintMenu hints(&core);
    ASSERT_EQ(hints.Load(L"Data\\Interface\\HintMenu.xml"), 1);
    auto* funnel = dynamic_cast<qrngame::CBaseGeometryObject*>(
        demo.quay.Objects[static_cast<size_t>(demo.quay.GetObjectIndex(L"B2Voronka"))].Object);
    ASSERT_NE(funnel, nullptr);
    const qrnmath::Vec3f point = funnel->GetPosition3D();
    hints.SelectHint(L"HintLeyka");
    hints.Show(&point, 1, 1, 0, 0.0f, 0.0f, 0, 8);
    shot("quay_tutorial.png", [&] { hints.Render(); });
    hints.Hide(1, 0.0f);

    // The item pop-up giving the oil can (two of them).
    ASSERT_TRUE(panel.ShowItemMenu(L"OilCan"));
    for (int i = 0; i < 30; ++i) panel.UpdateItemMenu(1.0f / 60.0f, nullptr);
    shot("quay_item_popup.png", [&] { panel.RenderItemMenu(); });
    panel.AddItem(L"OilCan", std::wstring(L"p_menu"));
    for (int i = 0; i < 80; ++i) panel.Update(1.0f / 60.0f, &cursor);

    // The oil can on the cursor over the open strip.
    panel.TakeItemToCursor(L"OilCan", nullptr);
    cursor.SetPosition({560.0f, 420.0f});
    panel.UpdateCursor(0.0f, &cursor);
    shot("quay_carried_item.png", [&] { panel.RenderCursorItem(); });

    demo.quay.Leave();
    g_logic = nullptr;
    g_currentUser.EpisodState = saved;
    mGameCore = nullptr;
    mRenderSys = nullptr;
    mTextManager = nullptr;
}

}  // namespace
