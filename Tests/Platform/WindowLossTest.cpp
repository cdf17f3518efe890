// The real window destroyed by another program (as a window manager's kill
// or "xdotool windowclose" does): the process lives on, and the window
// system reports the loss to the window procedure as a close. Skipped
// without a display.
#include <gtest/gtest.h>

#include "QRNCore/RenderSystem.h"
#include "QRNCore/WindowSystem.h"
#include "QRNGame/GameCore.h"
#include "Support/RealWindow.h"

// Xlib's macros clash with the test library's names: it comes last.
#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#undef None

#include <cstdlib>
#include <vector>

TEST(WindowLoss, AWindowDestroyedFromOutsideIsReportedAsLost) {
    if (const char* missing = testsupport::RealWindowMissing()) GTEST_SKIP() << missing;

    qrngame::CGameCore core;
    ASSERT_FALSE(core.IsHeadless()) << "a display is set but could not be opened";
    qrncore::CWindowSystem& window = *core.GetWindow();
    std::vector<qrncore::EWindowMessage> messages;
    ASSERT_TRUE(window.Init(L"Loss test", L"QRN Class name", 101, 320, 240, 0,
                            [&](qrncore::CWindowSystem&, qrncore::EWindowMessage m, int) {
                                messages.push_back(m);
                                return true;
                            },
                            nullptr));
    qrncore::SDevInitParams params;
    params.Width = 320;
    params.Height = 240;
    ASSERT_EQ(core.GetRender()->Init(window.GetHWND(), params), qrncore::QRN_OK);
    window.PeekMessageWindow();

    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    ASSERT_TRUE(SDL_GetWindowWMInfo(static_cast<SDL_Window*>(window.GetHWND()), &info))
        << SDL_GetError() << "; the window procedure saw " << messages.size() << " messages";
    if (info.subsystem != SDL_SYSWM_X11) GTEST_SKIP() << "not on X11";

    // Another client destroys the window.
    Display* other = XOpenDisplay(nullptr);
    ASSERT_NE(other, nullptr);
    XDestroyWindow(other, info.info.x11.window);
    XSync(other, False);
    XCloseDisplay(other);

    // The game goes on drawing and pumping; the errors this causes are about
    // its window, and the next pump reports the loss.
    for (int frame = 0; frame < 5 && !window.IsLost(); ++frame) {
        if (core.GetRender()->Begin() == qrncore::QRN_OK) {
            core.GetRender()->Clear(qrncore::D3DCLEAR_TARGET, 0xFF000000u);
            core.GetRender()->End();
        }
        XSync(static_cast<Display*>(info.info.x11.display), False);
        window.PeekMessageWindow();
    }
    EXPECT_TRUE(window.IsLost());
    ASSERT_GE(messages.size(), 2u);
    EXPECT_EQ(messages[messages.size() - 2], qrncore::WINMSG_CLOSE);
    EXPECT_EQ(messages.back(), qrncore::WINMSG_DESTROY);
    EXPECT_TRUE(window.IsDelete());
    core.GetRender()->Release();
}
