// The window of a headless core: events reach the window procedure and the
// input, closing follows the procedure's answer, and the desktop and display
// modes are what the platform reports.
#include "QRNCore/InputSystem.h"
#include "QRNCore/RenderSystem.h"
#include "QRNCore/Timer.h"
#include "QRNCore/WindowSystem.h"
#include "QRNGame/GameCore.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

using qrncore::CWindowSystem;
using qrncore::EPlatformEvent;
using qrncore::SPlatformEvent;

namespace {

// A headless core whose window procedure writes down what it is told. Tests inject platform
// events, pump the window and compare the messages that arrived, or what the input system made of
// them.
struct WindowFixture : ::testing::Test {
    qrngame::CGameCore core{qrncore::EPlatformBackend::Headless};
    CWindowSystem& window = *core.GetWindow();
    // Each message with its parameter, in order of arrival, over the whole test; nothing clears it
    // between steps.
    std::vector<std::pair<qrncore::EWindowMessage, int>> messages;
    // The procedure's answer to a close request. It is read anew at each request, so a test can
    // change its mind while the window is open.
    bool allowClose = true;

    // Kept out of SetUp so that a test can describe the desktop before the window is made. A
    // failed ASSERT in here ends this helper only, not the test that called it.
    void Open(int width = 1024, int height = 768, int fullScreen = 0) {
        ASSERT_TRUE(window.Init(L"Test", L"QRN Class name", 101, width, height, fullScreen,
                                [this](CWindowSystem&, qrncore::EWindowMessage m, int p) {
                                    messages.emplace_back(m, p);
                                    // Only a close can be refused; for all other messages the
                                    // answer is true.
                                    return m != qrncore::WINMSG_CLOSE || allowClose;
                                },
                                nullptr));
    }
    // The meaning of a and b depends on the kind: key and scan code, button number, or mouse
    // position. Tests pump the window before they look at the effect.
    void Inject(EPlatformEvent kind, int a = 0, int b = 0, bool down = false) {
        window.InjectEvent(SPlatformEvent{kind, a, b, down});
    }
};

}  // namespace

TEST_F(WindowFixture, HeadlessCoreHandsOutItsServices) {
    EXPECT_TRUE(core.IsHeadless());
    ASSERT_NE(core.GetInput(), nullptr);
    ASSERT_NE(core.GetRender(), nullptr);
    EXPECT_FALSE(core.GetRender()->HasPixels());
    Open();
    // Even without a display the handle is not null, so code that passes it on, such as Init of
    // the render system, can run unchanged.
    EXPECT_NE(window.GetHWND(), nullptr);
    EXPECT_EQ(window.PeekMessageWindow(), qrncore::PUMP_IDLE);
}

TEST_F(WindowFixture, CloseDuringLoadingKeepsTheWindow) {
    Open();
    allowClose = false;
    Inject(EPlatformEvent::CloseRequest);
    // A refused close still counts as a handled event; only a close that goes through turns the
    // pump's answer into a quit.
    EXPECT_EQ(window.PeekMessageWindow(), qrncore::PUMP_HANDLED);
    EXPECT_FALSE(window.IsDelete());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].first, qrncore::WINMSG_CLOSE);

    allowClose = true;
    Inject(EPlatformEvent::CloseRequest);
    EXPECT_EQ(window.PeekMessageWindow(), qrncore::PUMP_QUIT);
    EXPECT_TRUE(window.IsDelete());
    EXPECT_EQ(messages.back().first, qrncore::WINMSG_DESTROY);
    // No event is waiting any more, yet the answer is still to quit: a destroyed window does not
    // go back to idle.
    EXPECT_EQ(window.PeekMessageWindow(), qrncore::PUMP_QUIT);
}

// A close sent by the program needs no pump to reach the procedure. As allowClose is true from the
// start, the first call destroys the window.
TEST_F(WindowFixture, ProgramCloseDestroysOnceAndQuits) {
    Open();
    window.SendCloseMessage();
    window.SendCloseMessage();  // a second close after destruction does nothing
    int destroys = 0;
    // The comparison adds 1 for each destroy message and 0 for any other.
    for (const auto& m : messages) destroys += m.first == qrncore::WINMSG_DESTROY;
    EXPECT_EQ(destroys, 1);
    EXPECT_EQ(window.PeekMessageWindow(), qrncore::PUMP_QUIT);
}

TEST_F(WindowFixture, FocusAndMinimiseReachTheProcedureOncePerChange) {
    Open();
    Inject(EPlatformEvent::FocusLost);
    Inject(EPlatformEvent::FocusLost);
    Inject(EPlatformEvent::Minimized);
    Inject(EPlatformEvent::Restored);
    Inject(EPlatformEvent::FocusGained);
    Inject(EPlatformEvent::DesktopChanged);
    window.PeekMessageWindow();
    // Six events give five messages, because the second loss of focus changes nothing and is
    // swallowed. The parameter is 0 for inactive and 1 for active, and for the size it is 1 when
    // minimised and 0 when restored.
    const std::vector<std::pair<qrncore::EWindowMessage, int>> expected = {
        {qrncore::WINMSG_ACTIVATEAPP, 0}, {qrncore::WINMSG_SIZE, 1}, {qrncore::WINMSG_SIZE, 0},
        {qrncore::WINMSG_ACTIVATEAPP, 1}, {qrncore::WINMSG_SETTINGCHANGE, 0}};
    EXPECT_EQ(messages, expected);
    EXPECT_TRUE(window.IsActive());
    EXPECT_FALSE(window.IsMinimized());
}

TEST_F(WindowFixture, InputEventsReachTheInputSystem) {
    Open();
    Inject(EPlatformEvent::Key, qrncore::VK_ESCAPE, qrncore::DIK_ESCAPE, true);
    Inject(EPlatformEvent::Button, 1, 0, true);
    Inject(EPlatformEvent::MouseMove, 100, 200);
    window.PeekMessageWindow();
    qrncore::CInputSystem& input = *core.GetInput();
    // The pump only hands the events over; Update turns them into the state of this frame, so it
    // must come after the pump and before the queries.
    input.Update();
    EXPECT_TRUE(input.IsVKey(27, qrncore::INPUT_PRESSED));
    EXPECT_TRUE(input.IsButton(1, qrncore::INPUT_PRESSED));
    EXPECT_EQ(input.GetMouseX(), 100);
    EXPECT_EQ(input.GetMouseY(), 200);
    // Losing the focus lets go of what was held.
    Inject(EPlatformEvent::FocusLost);
    window.PeekMessageWindow();
    input.Update();
    // No key release was injected, so it is the loss of focus alone that frees the key. Without
    // that, a key let go in another window would seem held for good.
    EXPECT_FALSE(input.IsVKey(27, qrncore::INPUT_HELD));
}

TEST_F(WindowFixture, FullScreenScalesTheMouseToTheChosenResolution) {
    qrncore::SDesktopInfo desktop;
    desktop.Width = 1920;
    desktop.Height = 1200;
    desktop.WorkArea = {0, 0, 1920, 1160};
    desktop.DensityX = desktop.DensityY = 1.25f;
    // Done before Open, because a full-screen window takes its size from the desktop and the mouse
    // is scaled by it.
    window.SetHeadlessDesktop(desktop);
    EXPECT_EQ(window.GetDesktopWidth(), 1920);
    EXPECT_EQ(window.GetWorkArea().bottom, 1160);
    EXPECT_FLOAT_EQ(window.GetDensityX(), 1.25f);

    Open(1024, 768, 1);
    Inject(EPlatformEvent::MouseMove, 960, 600);  // the middle of the desktop-sized window
    window.PeekMessageWindow();
    // 960 * 1024 / 1920 = 512 across and 600 * 768 / 1200 = 384 down, each axis by its own ratio.
    EXPECT_EQ(core.GetInput()->GetMouseX(), 512);
    EXPECT_EQ(core.GetInput()->GetMouseY(), 384);

    ASSERT_TRUE(window.ReInit(800, 600, 0, 1, nullptr));
    EXPECT_FALSE(window.IsFullScreen());
    Inject(EPlatformEvent::MouseMove, 799, 599);
    window.PeekMessageWindow();
    // Back in a window the position passes through unscaled. Had the full-screen scaling stayed
    // on, 799 * 800 / 1920 would give about 332.
    EXPECT_EQ(core.GetInput()->GetMouseX(), 799);
}

// A point of the picture named through ClientPointFor lands on that very
// pixel whether the full-screen window stretches the mode up or squeezes it
// down; a squeezed mode's pixels that no window pixel reaches are missed by
// one at most.
TEST_F(WindowFixture, APointOfThePictureReachesItThroughAStretchedWindow) {
    struct SCase {
        const char* what;
        int desktopWidth, desktopHeight, modeWidth, modeHeight, fullScreen;
        // The largest allowed miss in pixels on either axis; 0 asks for an exact hit.
        int slack;
    };
    // Squeezing 1920 columns onto 1280 leaves one window pixel for every 1.5 picture pixels, so
    // some cannot be hit and the slack is 1. Stretching gives each picture pixel at least one
    // window pixel, so it must be exact.
    const SCase cases[] = {
        {"the window's own size", 1920, 1080, 800, 600, 0, 0},
        {"stretched over a larger desktop", 1920, 1200, 1024, 768, 1, 0},
        {"squeezed onto a smaller desktop", 1280, 1024, 1920, 1080, 1, 1},
    };
    Open();
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        qrncore::SDesktopInfo desktop;
        desktop.Width = c.desktopWidth;
        desktop.Height = c.desktopHeight;
        window.SetHeadlessDesktop(desktop);
        ASSERT_TRUE(window.ReInit(c.modeWidth, c.modeHeight, c.fullScreen, 1, nullptr));
        // The first and last pixels are among the samples because rounding goes wrong most easily
        // at the edges, where it can also leave the picture.
        for (const int x : {0, 1, 333, c.modeWidth / 2, c.modeWidth - 1})
            for (const int y : {0, 7, c.modeHeight / 2, c.modeHeight - 1}) {
                int clientX = 0, clientY = 0;
                window.ClientPointFor(x, y, clientX, clientY);
                Inject(EPlatformEvent::MouseMove, clientX, clientY);
                window.PeekMessageWindow();
                EXPECT_NEAR(core.GetInput()->GetMouseX(), x, c.slack) << x << ", " << y;
                EXPECT_NEAR(core.GetInput()->GetMouseY(), y, c.slack) << x << ", " << y;
            }
    }
}

TEST_F(WindowFixture, DisplayModesFitTheDesktop) {
    qrncore::SDesktopInfo desktop;
    desktop.Width = 1280;
    desktop.Height = 1024;
    desktop.RefreshRate = 75;
    window.SetHeadlessDesktop(desktop);
    qrncore::CRenderSystem& render = *core.GetRender();
    render.UpdateSizeDesktop(0, 0);
    qrncore::SFindModeParams request;
    request.PushFormat(qrncore::D3DFMT_X8R8G8B8);
    qrncore::SDisplayModeI modes;
    ASSERT_TRUE(render.FindMode(request, modes));
    bool has1024 = false;
    bool has800 = false;
    for (const auto& mode : modes.Modes) {
        EXPECT_GE(mode.Width, 800);
        EXPECT_GE(mode.Height, 600);
        // The limit is on the area, not on each side: 1360 by 768 is 1,044,480 pixels and passes
        // under 1,310,720, although it is wider than the desktop.
        EXPECT_LE(mode.Width * mode.Height, 1280 * 1024) << mode.Width << "x" << mode.Height;
        // An ASSERT, since reading the last element of an empty list is undefined.
        ASSERT_FALSE(mode.RefreshRates.empty());
        EXPECT_EQ(mode.RefreshRates.back(), 75);
        has1024 |= mode.Width == 1024 && mode.Height == 768;
        has800 |= mode.Width == 800 && mode.Height == 600;
    }
    EXPECT_TRUE(has1024);
    EXPECT_TRUE(has800);
    // Sorted by width, then height, each size once.
    for (size_t i = 1; i < modes.Modes.size(); ++i) {
        const auto& a = modes.Modes[i - 1];
        const auto& b = modes.Modes[i];
        // The strict comparison of the heights also rules out the same size appearing twice in a
        // row.
        EXPECT_TRUE(a.Width < b.Width || (a.Width == b.Width && a.Height < b.Height));
    }
    // A 16-bit request finds nothing.
    request.Bits = 16;
    EXPECT_FALSE(render.FindMode(request, modes));
}

// The timer is never given the core: AdvanceTime moves a clock that both use, so elapsed times are
// exact and no test has to wait.
TEST(HeadlessTime, TimersReadTheInjectedClock) {
    qrngame::CGameCore core(qrncore::EPlatformBackend::Headless);
    qrncore::CTimer timer;
    EXPECT_FLOAT_EQ(timer.GetElapsedTime(), 0.0f);
    core.AdvanceTime(0.2);
    // Peeking leaves the timer running, so the next call still sees the full 0.2. GetElapsedTime
    // starts a new interval, which is why asking again gives 0.
    EXPECT_NEAR(timer.PeekElapsedTime(), 0.2f, 1e-6f);
    EXPECT_NEAR(timer.GetElapsedTime(), 0.2f, 1e-6f);
    EXPECT_FLOAT_EQ(timer.GetElapsedTime(), 0.0f);
    core.AdvanceTime(5.0);
    timer.ZeroTimer();  // idle time is not handed to the next frame
    core.AdvanceTime(0.016);
    // Only the time after ZeroTimer is left: 0.016 and not 5.016.
    EXPECT_NEAR(timer.GetElapsedTime(), 0.016f, 1e-6f);
}
