// The windows drawn in a real window (under xvfb-run): the name entry with
// its refusal, the difficulty choice, the options and
// a credits page. With QRN_WINDOW_SCREENSHOTS set to a folder, each picture
// is saved there as a PNG.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>

#include "Support/RealWindow.h"
#include "Shell/AppGlobals.h"
#include "Shell/Game.h"
#include "Interface/Windows.h"
#include "QRNCore/Font/FontManager.h"
#include "QRNCore/RenderSystem.h"
#include "QRNCore/Utf.h"
#include "QRNCore/WindowSystem.h"
#include "QRNFileSystem/FileSystem.h"
#include "QRNFileSystem/PathTypes.h"
#include "QRNGame/GameCore.h"
#include "QRNGame/GUIEditBox.h"
#include "QRNGame/InterfaceKoef.h"
#include "QRNGame/ScriptFunctions.h"
#include "QRNGame/TextManager.h"
#include "Save/UserInfo.h"
#include "Shell/VideoSettings.h"

namespace {

// Appends to QRN_SOURCE_ROOT as UTF-8 and widens the whole path once: "BaseSetings.xml" becomes
// the root plus "/Demo/BaseSetings.xml".
std::wstring Demo(const std::string& relative) {
    return qrncore::Utf8ToWide(std::string(QRN_SOURCE_ROOT) + "/Demo/" + relative);
}

// Settles the window's opening in frames that are not drawn.
void Settle(CBaseWindow& window) {
    // At most 200 steps of a sixtieth of a second, about 3.3 seconds of window time, so an
    // animation that never reaches state 0 cannot hang the test.
    for (int i = 0; i < 200 && window.GetAnimState() != 0; ++i) window.Update(1.0f / 60.0f, nullptr);
}

}  // namespace

// All four windows are opened and settled first; only then is each drawn alone in a frame of its
// own.
TEST(WindowScreens, TheWindowsAreDrawnInARealWindow) {
    if (const char* missing = testsupport::RealWindowMissing()) GTEST_SKIP() << missing;
    qrngame::CGameCore core;
    ASSERT_TRUE(testsupport::OpenRealWindow(core, L"Windows"));
    core.GetFileSystem()->InsertPath(Demo("Data/Models"), qrnfile::PATH_MODELS);
    core.GetFileSystem()->InsertPath(Demo("Data/Textures"), qrnfile::PATH_TEXTURES);
    core.GetRender()->LoadSetingsFromXml(Demo("BaseSetings.xml"), 1);
    ASSERT_TRUE(core.GetTextManager()->Load(Demo("DataLoc/Text/texts.xml")));
    ASSERT_TRUE(core.GetTextManager()->Load(Demo("DataLoc/Text/players_options.xml")));
    // Both faces share one metrics file; the bold one is registered under an explicit name.
    core.GetFontManager()->AddResourceFont(L"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                                           Demo("Data/Fonts/DejaVuSans_Metrik.xml"));
    core.GetFontManager()->AddResourceFont(L"DejaVu Sans Bold", L"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
                                           Demo("Data/Fonts/DejaVuSans_Metrik.xml"));
    // The global points at a local object, so it has to be cleared before this test returns.
    g_gameCore = &core;
    g_currentUser = SUserInfo{};
    // The options window takes its modes and selection from these globals, so they are filled in
    // before it opens.
    g_modeList.Modes = {{800, 600, {60}}, {1024, 768, {60}}, {1280, 1024, {60}}};
    g_desktopWidth = 1280;
    g_desktopHeight = 1024;
    g_workArea = qrncore::SRect{0, 0, 1280, 1000};
    g_videoParams.Width = 1024;
    g_videoParams.Height = 768;
    g_currentUser.Width = 1024;
    g_currentUser.Height = 768;

    g_userNameMenu = new CUserNameMenu(&core);
    g_selectDifficultyMenu = new CSelectDifficultyMenu(&core);
    g_optionsMenu = new COptionsMenu(&core);
    g_creditsMenu = new CCreditsMenu(&core);
    ASSERT_GE(g_userNameMenu->Load(Demo("Data/Interface/UserNameMenu.xml"), 9), 0);
    ASSERT_GE(g_selectDifficultyMenu->Load(Demo("Data/Interface/SelectDifficultyMenu.xml"), 9), 0);
    ASSERT_GE(g_optionsMenu->Load(Demo("Data/Interface/OptionsMenu.xml"), 9), 0);
    ASSERT_GE(g_creditsMenu->Load(Demo("Data/Interface/CreditsMenu.xml"), 9), 0);

    // Set before OpenWindow, because the name entry acts according to the state it was opened
    // from.
    g_gameState = kGameStateUserNameFromPlay;
    g_userNameMenu->OpenWindow();
    Settle(*g_userNameMenu);
    // The leading dot makes the name check refuse the text, so the command below leaves the window
    // open with its error label showing.
    g_userNameMenu->GetEdit()->SetText(L".Greta");
    core.GetScript()->RunCommand(L"UserNBCOk");
    g_selectDifficultyMenu->OpenWindow();
    Settle(*g_selectDifficultyMenu);
    // 0 opens it as from the main menu; 1 is the way in from the pause menu.
    g_optionsMenu->OpenWindow(0);
    Settle(*g_optionsMenu);
    g_creditsMenu->OpenWindow();
    Settle(*g_creditsMenu);

    struct Shot {
        const char* name;
        CBaseWindow* window;
    };
    const Shot shots[] = {{"name_entry", g_userNameMenu},
                          {"difficulty", g_selectDifficultyMenu},
                          {"options", g_optionsMenu},
                          {"credits", g_creditsMenu}};
    qrncore::CRenderSystem& render = *core.GetRender();
    // The pixels are read after End, so the finished frame has to be kept.
    render.SetKeepLastFrame(true);
    const char* folder = std::getenv("QRN_WINDOW_SCREENSHOTS");
    for (const Shot& shot : shots) {
        SCOPED_TRACE(shot.name);
        // Opaque black removes the previous window's picture and gives the pixel check below a
        // known empty value.
        render.Clear(qrncore::D3DCLEAR_TARGET | qrncore::D3DCLEAR_ZBUFFER, 0xFF000000u, 1.0f);
        ASSERT_EQ(render.Begin(), qrncore::QRN_OK);
        shot.window->Render();
        render.End();
        std::vector<uint32_t> pixels;
        int width = 0, height = 0;
        ASSERT_TRUE(render.ReadScreenshot(pixels, width, height));
        // The window's background.
        const uint32_t centre = pixels[static_cast<size_t>(388 * width + 516)] & 0x00FFFFFFu;
        EXPECT_NE(centre, 0u);
        if (folder) {
            // A failed save is reported without ending the loop, so the remaining windows are
            // still drawn.
            EXPECT_TRUE(render.SaveScreenshot(qrncore::Utf8ToWide(std::string(folder) + "/" + shot.name + ".png")));
        }
    }

    // The windows were built with a pointer to core, so they go before it leaves scope.
    delete g_userNameMenu;
    delete g_selectDifficultyMenu;
    delete g_optionsMenu;
    delete g_creditsMenu;
    g_userNameMenu = nullptr;
    g_selectDifficultyMenu = nullptr;
    g_optionsMenu = nullptr;
    g_creditsMenu = nullptr;
    g_gameCore = nullptr;
    ResetVideoGlobals();
}
