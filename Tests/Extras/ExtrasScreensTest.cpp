// Under a display, the program in a real window: the chooser over the
// menu, a zoomed concept picture, a guide page with its screenshots and the
// wallpaper notice are drawn and saved as pictures into $QRN_SCREENSHOT_DIR,
// each with the colours its window shows. It runs only when that folder is
// given, since a window sharing the X server with other tests' windows may
// lose the focus and pause:
//
//   QRN_SCREENSHOT_DIR=/tmp/shots xvfb-run -a -s "-screen 0 1280x1024x24"
//       build/test/Tests/TestExtras --gtest_filter='*Screens*'
#include <cstdlib>
#include <filesystem>

#include "Extras/RunHarness.h"
#include "QRNCore/RenderSystem.h"
#include "QRNGame/StaticObject3D.h"
#include "Shell/AppGlobals.h"
#include "Support/RealWindow.h"

namespace {

// The share of pixels near a colour.
double Share(uint32_t rgb, int tolerance) {
    std::vector<uint32_t> pixels;
    int w = 0, h = 0;
    if (!g_renderSys->ReadScreenshot(pixels, w, h) || pixels.empty()) return 0.0;
    size_t near = 0;
    for (uint32_t p : pixels) {
        bool ok = true;
        for (int shift : {16, 8, 0})
            ok = ok && std::abs(static_cast<int>((p >> shift) & 0xFF) - static_cast<int>((rgb >> shift) & 0xFF)) <=
                           tolerance;
        near += ok;
    }
    return static_cast<double>(near) / static_cast<double>(pixels.size());
}

}  // namespace

TEST_F(ExtrasRun, ScreensOfTheChooserArtGuideAndNotice) {
    if (const char* missing = testsupport::RealWindowMissing()) GTEST_SKIP() << missing;
    backend = qrncore::EPlatformBackend::Auto;
    const char* outDir = std::getenv("QRN_SCREENSHOT_DIR");
    if (!outDir || !*outDir) GTEST_SKIP() << "QRN_SCREENSHOT_DIR names no folder for the pictures";
    const std::string out = outDir;
    auto shot = [this, out](const char* name) {
        Do([out, name] { g_renderSys->SaveScreenshot(qrncore::WidePath(out + "/" + name)); });
    };
    SetWallpaperService(std::make_shared<qrncore::CDesktopWallpaper>(
        L"Amber Harbor Tale", qrncore::SDesktopEnvironment{"", "", home.Native(), ""}));
    double chooserBlue = 0, artShare = 0, pageShare = 0;

    WaitForMenu();
    Do([] { g_renderSys->SetKeepLastFrame(true); });
    // The window settles before a click;
    // a machine without sound output has its notice up first.
    Wait(60);
    Do([] {
        if (g_noSoundMenu && g_noSoundMenu->GetVisible()) g_noSoundMenu->SetVisible(0);
    });
    Click([] { return g_mainMenu; }, L"B_extras");
    WaitFor([] { return g_bonusDisableMenu->GetVisible() && g_bonusDisableMenu->GetAnimState() == 0; });
    shot("bonus_disabled.png");
    Click([] { return g_bonusDisableMenu; }, L"BOk");
    WaitFor([] { return !g_bonusDisableMenu->GetVisible(); });
    Do([] {
        g_currentUser.Name = L"Ada";
        g_currentUser.GameCompleted = 1;
        g_currentUser.BonusUnlockCount = 1;
        g_currentUser.CurrentGame = 1;
        g_mainMenu->OnShown();
        g_winMenu->SetVisible(0);
    });
    WaitFor([] { return g_playMenu->GetAnimState() == 0; });
    Wait(10);
    shot("chooser.png");
    Do([&] { chooserBlue = Share(0x36506E, 6); });
    Do([] { g_playMenu->SetVisible(0); });
    Command(L"MainBCExtras");
    WaitFor([] { return g_extrasMenu->GetAnimState() == 0; });
    Click([] { return g_extrasMenu; }, L"B1");
    Do([] {
        const auto& p = g_extrasMenu->GetConcept().pictures[0];
        const qrnmath::Vec3f at = p.thumbnail->GetPosition3D();
        const float kw = g_renderSys->GetWidth() / 1024.0f, kh = g_renderSys->GetHeight() / 768.0f;
        g_windowSys->InjectEvent({qrncore::EPlatformEvent::MouseMove, static_cast<int>((at.x + 512) * kw),
                                 static_cast<int>((384 - at.z) * kh), false});
        g_windowSys->InjectEvent({qrncore::EPlatformEvent::Button, qrncore::MOUSE_LEFT, 0, true});
    });
    Do([] { g_windowSys->InjectEvent({qrncore::EPlatformEvent::Button, qrncore::MOUSE_LEFT, 0, false}); });
    WaitFor([] { return g_extrasMenu->GetConcept().zoomed == 0 && g_extrasMenu->GetConcept().progress >= 1.0f; });
    Wait(5);
    shot("concept_zoomed.png");
    // The quay's dusk orange fills much of the zoomed picture.
    Do([&] { artShare = Share(0xE8965A, 40); });
    Click([] { return g_extrasMenu; }, L"BCloseSmall");
    WaitFor([] { return g_extrasMenu->GetConcept().zoomed < 0; });
    Click([] { return g_extrasMenu; }, L"B2");
    Click([] { return g_extrasMenu; }, L"B_glava4");
    Wait(10);
    shot("guide_page.png");
    Do([&] { pageShare = Share(0xEDE3C8, 6); });
    Click([] { return g_extrasMenu; }, L"B3");
    Click([] { return g_extrasMenu; }, L"L_wallpaper1_1280x800");
    WaitFor([] { return g_wallpaperMenu->GetVisible() && g_wallpaperMenu->GetAnimState() == 0; });
    Wait(5);
    shot("wallpaper_notice.png");
    Run();
    for (const char* name : {"bonus_disabled.png", "chooser.png", "concept_zoomed.png", "guide_page.png", "wallpaper_notice.png"})
        EXPECT_TRUE(std::filesystem::exists(out + "/" + name)) << name;
    EXPECT_GT(chooserBlue, 0.005) << "the chooser's buttons";
    EXPECT_GT(artShare, 0.05) << "the zoomed picture";
    EXPECT_GT(pageShare, 0.05) << "the guide's page";
}
