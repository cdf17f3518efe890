// The panel at play drawn in a real window (under xvfb-run) over Amber
// Quay: the hidden-object list with a found name in flight, hint sparks
// circling the funnel, the collectible window and Tobin's dialog. With
// QRN_PANEL_SCREENSHOTS set to a folder, each picture is saved there.
#include <gtest/gtest.h>

#include "Panel/PanelOverQuay.h"
#include "QRNGame/MouseCursor.h"
#include "QRNGame/StaticObject3D.h"
#include "Support/SceneDoubles.h"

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
    CListEpisod episode;
    testsupport::CPanelOverQuay view;
    ASSERT_TRUE(view.Open());
    testsupport::SDemoQuay& demo = view.demo;
    CGamePanel& panel = view.panel;
    episode.answers[L"GetMode"] = 1;
    panel.SetEpisode(&episode);
    qrngame::CMouseCursor cursor(&view.core);
    cursor.SetPosition({512.0f, 300.0f});
    const auto shot = [&](const char* name, const std::function<void()>& over) { view.Shot(name, over, nullptr); };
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
}

}  // namespace
