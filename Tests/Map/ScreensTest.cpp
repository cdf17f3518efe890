// Under a display, in a real window: the map with a hovered name, Greta's
// note in the diary, the encyclopedia and the amber shell's entry window are
// drawn, checked for their colours and, when $QRN_SCREENSHOT_DIR names a
// folder, saved there:
//
//   QRN_SCREENSHOT_DIR=/tmp/shots xvfb-run -a -s "-screen 0 1280x1024x24"
//       build/test/Tests/TestMap --gtest_filter='*Screens*'
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "Support/RealWindow.h"
#include "Shell/AppGlobals.h"
#include "Interface/DataWindow.h"
#include "Interface/Dnevnik.h"
#include "Interface/Map.h"
#include "QRNCore/InputSystem.h"
#include "QRNCore/Model/ModelCache.h"
#include "QRNCore/RenderSystem.h"
#include "QRNCore/Utf.h"
#include "QRNCore/WindowSystem.h"
#include "QRNFileSystem/FileSystem.h"
#include "QRNGame/GameCore.h"
#include "QRNGame/InterfaceKoef.h"
#include "QRNGame/MouseCursor.h"
#include "QRNGame/StaticObject3D.h"
#include "QRNGame/TextManager.h"
#include "QRNCore/Font/FontManager.h"
#include "Save/UserInfo.h"
#include "Support/SceneHarness.h"

namespace {

std::wstring Demo(const std::string& path) { return qrncore::Utf8ToWide(std::string(QRN_SOURCE_ROOT) + "/Demo/" + path); }

}  // namespace

TEST(MapScreens, MapDiaryEncyclopediaAndEntryWindow) {
    if (const char* missing = testsupport::RealWindowMissing()) GTEST_SKIP() << missing;
    qrncore::ClearModelCache();
    qrngame::CGameCore core;
    ASSERT_TRUE(testsupport::OpenRealWindow(core, L"Map"));
    testsupport::DemoData data;
    ASSERT_GT(core.GetRender()->LoadSetingsFromXml(L"BaseSetings.xml", 1), 0);
    ASSERT_TRUE(core.GetTextManager()->Load(L"DataLoc\\Text\\journal.xml"));
    core.GetFontManager()->AddResourceFont(L"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                                           Demo("Data/Fonts/DejaVuSans_Metrik.xml"));
    g_gameCore = &core;
    g_currentUser = SUserInfo{};
    g_currentUser.CurrentGame = 1;
    g_currentUser.MapHintStage = 2;
    g_currentUser.MapLocations = {L"Back_1", L"Back_3", L"Back_3_Hog"};
    g_currentUser.MapCurrentLocation = L"Back_3";
    g_currentUser.DiaryPages = {L"page_01", L"page_02", L"page_03"};
    g_currentUser.DiaryPage = 0;
    g_currentUser.Collectibles = {1};

    const char* outDir = std::getenv("QRN_SCREENSHOT_DIR");
    qrncore::CRenderSystem& render = *core.GetRender();
    render.SetKeepLastFrame(true);
    std::vector<uint32_t> pixels;
    int width = 0, height = 0;
    auto frame = [&](const char* name, auto draw) {
        ASSERT_EQ(render.Begin(), qrncore::QRN_OK);
        render.Clear(qrncore::D3DCLEAR_TARGET | qrncore::D3DCLEAR_ZBUFFER, 0xFF000000u, 1.0f);
        draw();
        render.End();
        ASSERT_TRUE(render.ReadScreenshot(pixels, width, height));
        if (outDir && *outDir) {
            EXPECT_TRUE(render.SaveScreenshot(qrncore::Utf8ToWide(std::string(outDir) + "/" + name)));
        }
    };
    const auto at = [&](int x, int y) { return pixels[static_cast<size_t>(y * width + x)] & 0x00FFFFFFu; };
    const auto channel = [](uint32_t rgb, int shift) { return static_cast<int>((rgb >> shift) & 0xFF); };

    // The map, open, with the quay hovered.
    CMap map(&core);
    ASSERT_GE(map.Load(L"Data\\Interface\\Map.xml", 9), 0);
    map.OpenFromScene(nullptr);
    while (!map.AnimateWindow(0.05f)) {}
    qrngame::CMouseCursor cursor(&core);
    cursor.SetPosition3D({-250.0f, 0.0f, -150.0f}, 1);
    for (int i = 0; i < 30; ++i) map.Update(0.02f, &cursor);
    frame("map.png", [&] { map.Render(); });
    // Parchment at the chart's middle-left, brass at the screen's edge.
    const uint32_t chart = at(300, 200);
    EXPECT_GT(channel(chart, 16), 150) << std::hex << chart;
    const uint32_t brass = at(40, 400);
    EXPECT_GT(channel(brass, 16), channel(brass, 0) + 40) << std::hex << brass;

    // The diary at its first spread: Greta's note on the right page.
    CDnevnik diary(&core);
    ASSERT_GE(diary.Load(L"Data\\Interface\\Dnevnik.xml", 9), 0);
    diary.OpenDiary(nullptr);
    while (!diary.StepOpenClose(0.05f)) {}
    frame("diary.png", [&] { diary.Render(); });
    EXPECT_EQ(at(300, 400), 0xEDE0C0u & 0xFFFFFFu) << std::hex << at(300, 400);

    // The encyclopedia with the amber shell in its first cell.
    CDataWindow window(&core);
    ASSERT_GE(window.Load(L"Data\\Interface\\DataWindow.xml", 9), 0);
    g_dataWindow = &window;
    const qrngame::SGUIRect button = diary.GetChild(L"BZozuvaredu")->GetRect2D();
    core.GetWindow()->InjectEvent({qrncore::EPlatformEvent::MouseMove, static_cast<int>(button.CenterX()),
                                   static_cast<int>(button.CenterY()), false});
    // The drawn cursor on the button too: controls are hit where it stands
    // (following the pointer's own moves would depend on where the shared
    // display's pointer happens to be).
    cursor.SetPosition({button.CenterX(), button.CenterY()});
    for (bool down : {true, false}) {
        core.GetWindow()->InjectEvent({qrncore::EPlatformEvent::Button, qrncore::MOUSE_LEFT, 0, down});
        core.GetWindow()->PeekMessageWindow();
        core.GetInput()->Update();
        diary.Update(0.02f, &cursor);
    }
    for (int i = 0; i < 30; ++i) diary.Update(0.02f, &cursor);
    ASSERT_EQ(diary.GetEncyclopediaMode(), 1);
    frame("encyclopedia.png", [&] { diary.Render(); });
    // The shell's amber in the first cell (x -350, z 170 -> pixel 162, 214).
    const uint32_t shell = at(162, 214);
    EXPECT_GT(channel(shell, 16), 150) << std::hex << shell;

    // The entry window, flown in from the shell's cell and settled.
    window.OpenWindow({-350.0f, 0.0f, 170.0f}, nullptr, 1);
    for (int i = 0; i < 100 && window.GetState() != 0; ++i) window.Update(0.02f, nullptr);
    frame("entry.png", [&] {
        diary.Render();
        window.Render();
    });
    const uint32_t picture = at(342, 384);
    EXPECT_GT(channel(picture, 16), 150) << std::hex << picture;

    g_dataWindow = nullptr;
    g_gameCore = nullptr;
    g_currentUser = SUserInfo{};
}
