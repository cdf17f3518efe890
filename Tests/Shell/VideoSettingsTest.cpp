// Display modes: the best full-screen mode and the validation of the video
// parameters against a mode list, the window-fits test, and the wide
// coefficients of a mode on a desktop.
#include <gtest/gtest.h>

#include "Shell/VideoSettings.h"

using qrncore::SDevInitParams;
using qrncore::SDisplayModeI;

namespace {

SDisplayModeI Modes(std::initializer_list<qrncore::SDisplayMode> modes) {
    SDisplayModeI list;
    list.Modes = modes;
    return list;
}

SDevInitParams Params(int width, int height, int fullScreen, int wide = 0) {
    SDevInitParams p;
    p.Width = width;
    p.Height = height;
    p.FullScreen = fullScreen;
    p.Wide = wide;
    return p;
}

class VideoModes : public ::testing::Test {
protected:
    void SetUp() override {
        ResetVideoGlobals();
        g_workArea = {0, 0, 1920, 1040};
    }
    void TearDown() override { ResetVideoGlobals(); }
};

}  // namespace

TEST_F(VideoModes, BestFullScreenModeIs1024x768Else800x600WithTheHighestRefresh) {
    struct Case {
        const char* name;
        SDisplayModeI modes;
        int found, width, height, refresh;
    };
    const Case cases[] = {
        {"both", Modes({{800, 600, {60}}, {1024, 768, {60, 75}}, {1920, 1080, {60}}}), 1, 1024, 768, 75},
        {"only 800", Modes({{800, 600, {56, 72}}, {1280, 1024, {60}}}), 1, 800, 600, 72},
        {"1024 without rates", Modes({{800, 600, {60}}, {1024, 768, {}}}), 1, 800, 600, 60},
        {"later match wins", Modes({{1024, 768, {60}}, {1024, 768, {85}}}), 1, 1024, 768, 85},
        {"neither", Modes({{1280, 720, {60}}, {1920, 1080, {144}}}), 0, 0, 0, 0},
        {"empty", Modes({}), 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SBestMode best{1, 1, 1, 1};
        EXPECT_EQ(FindBestFullscreenMode(c.modes, best), c.found) << c.name;
        EXPECT_EQ(best.Width, c.width) << c.name;
        EXPECT_EQ(best.Height, c.height) << c.name;
        EXPECT_EQ(best.RefreshRate, c.refresh) << c.name;
    }
    const SDisplayModeI modes = Modes({{800, 600, {60}}, {1024, 768, {60}}, {1024, 768, {75}}});
    EXPECT_EQ(FindModeIndex(modes, 1024, 768), 1);
    EXPECT_EQ(FindModeIndex(modes, 768, 1024), -1);
}

TEST_F(VideoModes, ParametersAreMadeValidAgainstTheModeList) {
    g_modeList = Modes({{800, 600, {60}}, {1024, 768, {60, 75}}, {1280, 1024, {}}, {1920, 1080, {60, 144}}});
    ASSERT_EQ(FindBestFullscreenMode(), 1);

    struct Case {
        const char* name;
        SDevInitParams in;
        int fullScreen, width, height, refresh, wide;
    };
    const Case cases[] = {
        // A size the screen does not offer: the best mode, full screen and wide.
        {"unknown size", Params(1366, 768, 0, 0), 1, 1024, 768, 75, 1},
        {"windowed, fits", Params(1024, 768, 0, 0), 0, 1024, 768, 75, 0},
        // The frame does not fit the 1040-pixel-high work area.
        {"windowed, too tall", Params(1920, 1080, 0, 0), 1, 1920, 1080, 144, 0},
        {"no refresh list", Params(1280, 1024, 1, 0), 1, 1280, 1024, 60, 0},
    };
    for (const Case& c : cases) {
        SDevInitParams p = c.in;
        ASSERT_TRUE(InitRenderParams(p)) << c.name;
        EXPECT_EQ(p.FullScreen, c.fullScreen) << c.name;
        EXPECT_EQ(p.Width, c.width) << c.name;
        EXPECT_EQ(p.Height, c.height) << c.name;
        EXPECT_EQ(p.RefreshRate, c.refresh) << c.name;
        EXPECT_EQ(p.Wide, c.wide) << c.name;
    }

    // Without a best mode an unknown size cannot be placed.
    ResetBestMode();
    SDevInitParams unknown = Params(1366, 768, 0);
    EXPECT_FALSE(InitRenderParams(unknown));
}

TEST_F(VideoModes, WindowFitsTheWorkAreaWithItsFrame) {
    const qrncore::SRect work{0, 0, 1920, 1040};  // a panel takes 40 pixels
    const SWindowFrame frame{4, 30};
    struct Case {
        int width, height;
        bool doesNotFit;
    };
    const Case cases[] = {
        {1024, 768, false},
        {1916, 1010, false},  // exactly fills the work area
        {1917, 1010, true},
        {1916, 1011, true},
        {1920, 1080, true},
        // Portrait and square sizes are tested with the sides exchanged.
        {768, 1024, false},
        {1010, 1916, false},
        {1011, 1916, true},
        {1040, 1040, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WindowDoesNotFit(c.width, c.height, frame, work), c.doesNotFit)
            << c.width << " x " << c.height;
    // A work area that starts below a top panel has the same height.
    EXPECT_FALSE(WindowDoesNotFit(1916, 1010, frame, qrncore::SRect{0, 40, 1920, 1080}));
}

TEST_F(VideoModes, WideCoefficientsFollowTheDesktopAndTheMode) {
    struct Case {
        const char* name;
        int desktopWidth, desktopHeight;
        SDevInitParams mode;
        float a, b;
    };
    const Case cases[] = {
        {"4:3 desktop, 4:3 mode", 1600, 1200, Params(1024, 768, 1), 1.0f, 1.0f},
        {"16:10 desktop, 4:3 mode", 1920, 1200, Params(1024, 768, 1), 1.2f, 1.0f},
        {"16:9 desktop, 4:3 mode", 1920, 1080, Params(1024, 768, 1), 4.0f / 3.0f, 1.0f},
        {"21:9 desktop, 4:3 mode", 2560, 1080, Params(1024, 768, 1), (2560.0f / 1080.0f) / (4.0f / 3.0f), 1.0f},
        {"portrait 16:9 desktop", 1080, 1920, Params(1024, 768, 1), 4.0f / 3.0f, 1.0f},
        // Full screen fills the desktop: the mode's own shape plays no part.
        {"16:9 desktop, 16:9 mode", 1920, 1080, Params(1920, 1080, 1), 4.0f / 3.0f, 1.0f},
        {"4:3 desktop, 16:9 mode", 1024, 768, Params(1280, 720, 1), 1.0f, 1.0f},
        {"5:4 desktop", 1280, 1024, Params(1280, 1024, 1), 1.0f, (4.0f / 3.0f) / 1.25f},
        // Windowed, the window is the mode's size.
        {"windowed 4:3", 1920, 1080, Params(1024, 768, 0), 1.0f, 1.0f},
        {"windowed 16:10", 1920, 1080, Params(1280, 800, 0), 1.2f, 1.0f},
        {"windowed 16:9", 1920, 1080, Params(1920, 1080, 0), 4.0f / 3.0f, 1.0f},
        {"windowed 5:4", 1920, 1080, Params(1280, 1024, 0), 1.0f, (4.0f / 3.0f) / 1.25f},
        // A zero side means no correction, never a division by zero.
        {"zero desktop width", 0, 1080, Params(1024, 768, 1), 1.0f, 1.0f},
        {"zero desktop height", 1920, 0, Params(1024, 768, 1), 1.0f, 1.0f},
        {"zero mode height", 1920, 1080, Params(1024, 0, 1), 1.0f, 1.0f},
    };
    for (const Case& c : cases) {
        float a = -1.0f;
        float b = -1.0f;
        ComputeWideKoef(c.desktopWidth, c.desktopHeight, c.mode, a, b);
        EXPECT_NEAR(a, c.a, 1e-5) << c.name;
        EXPECT_NEAR(b, c.b, 1e-5) << c.name;
    }
}
