// The panel drawn in a real window (under xvfb-run) over Amber Quay: the
// funnel tutorial with its arrow, the item pop-up giving the oil can, and
// the oil can on the cursor over the open strip. With QRN_PANEL_SCREENSHOTS
// set to a folder, each picture is saved there as a PNG.
#include <gtest/gtest.h>

#include "Interface/HintMenu.h"
#include "Panel/PanelOverQuay.h"
#include "QRNGame/BaseGeometryObject.h"
#include "QRNGame/MouseCursor.h"
#include "Support/SceneDoubles.h"

namespace {

TEST(PanelScreens, ThePanelAndItsPopUpsAreDrawnOverTheQuay) {
    if (const char* missing = testsupport::RealWindowMissing()) GTEST_SKIP() << missing;
    testsupport::CRecordingEpisod episode;
    testsupport::CPanelOverQuay view;
    ASSERT_TRUE(view.Open());
    qrngame::CGameCore& core = view.core;
    testsupport::SDemoQuay& demo = view.demo;
    CGamePanel& panel = view.panel;
    episode.answers[L"GetMode"] = 1;
    panel.SetEpisode(&episode);
    for (const wchar_t* item : {L"Funnel", L"OfficeKey", L"B1Doska", L"Coin"}) panel.AddItem(item, std::wstring());
    qrngame::CMouseCursor cursor(&core);
    cursor.SetPosition({512.0f, 760.0f});
    for (int i = 0; i < 40; ++i) panel.Update(1.0f / 60.0f, &cursor);
    ASSERT_EQ(panel.GetSlideOffset(), 0.0f);

    const auto shot = [&](const char* name, const std::function<void()>& over) {
        const std::vector<uint32_t> pixels = view.Shot(name, nullptr, over);
        ASSERT_FALSE(pixels.empty()) << name;
        // The strip is drawn at the bottom, open.
        EXPECT_NE(pixels[static_cast<size_t>(740 * view.width + 512)] & 0x00FFFFFFu, 0u) << name;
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
}

}  // namespace
