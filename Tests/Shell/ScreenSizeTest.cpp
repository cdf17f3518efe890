// The size a start gives the window, on the headless backend with a desktop
// of its own: full screen is the desktop whatever game.ini says, a window
// larger than the desktop goes full screen too, one that fits keeps its
// size; the 1024 x 768 picture keeps its shape, whole, inside the window.
// A headless run leaves game.ini as it found it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "QRNCore/RenderSystem.h"
#include "QRNCore/Utf.h"
#include "QRNCore/WindowSystem.h"
#include "QRNGame/GameCore.h"
#include "Shell/AppGlobals.h"
#include "Shell/RunGame.h"
#include "Shell/VideoSettings.h"
#include "Support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::string VideoKeys(int fullScreen, int width, int height) {
    return "[Video]\nAntialising=0\nFullScreen=" + std::to_string(fullScreen) + "\nWidth=" + std::to_string(width) +
           "\nHeight=" + std::to_string(height) + "\nRefreshRate=60\nWide=1\n";
}

struct SSeen {
    qrncore::SDevInitParams params;
    int clientWidth = 0, clientHeight = 0;
    qrncore::SClipRect picture;
};

// One headless start on a desktop of that size with that game.ini, closed
// after a few frames; what the window and the render system ran with.
SSeen StartOn(int desktopWidth, int desktopHeight, const std::string& ini, std::string& iniAfter) {
    testsupport::TempFolder saveBase;
    const fs::path folder = fs::path(saveBase.Native()) / "OrvaneEntertainment" / "AmberHarborTale";
    fs::create_directories(folder);
    if (!ini.empty()) std::ofstream(folder / "game.ini", std::ios::binary) << ini;

    SRunOptions options;
    options.backend = qrncore::EPlatformBackend::Headless;
    options.dataFolder = qrncore::Utf8ToWide(QRN_SOURCE_ROOT "/Demo");
    options.saveBase = saveBase.Wide();
    options.waitFrameTimer = false;
    qrncore::SDesktopInfo desktop;
    desktop.Width = desktopWidth;
    desktop.Height = desktopHeight;
    desktop.WorkArea = {0, 0, desktopWidth, desktopHeight};
    options.headlessDesktop = desktop;
    SSeen seen;
    int turn = 0;
    options.onTurn = [&](GameApp&) {
        g_gameCore->AdvanceTime(1.0 / 60.0);
        if (++turn != 3) return;
        seen.params = g_videoParams;
        g_windowSys->GetClientSize(seen.clientWidth, seen.clientHeight);
        seen.picture = g_renderSys->GetPictureRect();
        qrncore::SPlatformEvent close;
        close.kind = qrncore::EPlatformEvent::CloseRequest;
        g_windowSys->InjectEvent(close);
    };
    EXPECT_EQ(RunGame(options), 0);
    iniAfter = ReadAll(folder / "game.ini");
    return seen;
}

}  // namespace

TEST(ScreenSize, FullScreenIsTheDesktopAndThePictureStaysWholeInTheWindow) {
    struct Case {
        const char* name;
        int desktopWidth, desktopHeight;
        std::string ini;
        int fullScreen, width, height;
    };
    const Case cases[] = {
        // After a run on another screen, or a headless one's 1024 x 768.
        {"full 1280 x 1024 saved, 16:9 desktop", 1920, 1080, VideoKeys(1, 1280, 1024), 1, 1920, 1080},
        {"full 1024 x 768 saved, 16:9 desktop", 1920, 1080, VideoKeys(1, 1024, 768), 1, 1920, 1080},
        {"full 1920 x 1080 saved, 5:4 desktop", 1280, 1024, VideoKeys(1, 1920, 1080), 1, 1280, 1024},
        {"nothing saved", 1280, 1024, "", 1, 1280, 1024},
        // A window larger than the desktop is fitted: full screen.
        {"window 2560 x 1440 saved, 16:9 desktop", 1920, 1080, VideoKeys(0, 2560, 1440), 1, 1920, 1080},
        {"window 1920 x 1080 saved, 5:4 desktop", 1280, 1024, VideoKeys(0, 1920, 1080), 1, 1280, 1024},
        // One that fits with its frame keeps its size.
        {"window 1280 x 720 saved, 16:9 desktop", 1920, 1080, VideoKeys(0, 1280, 720), 0, 1280, 720},
        {"window 1024 x 768 saved, 5:4 desktop", 1280, 1024, VideoKeys(0, 1024, 768), 0, 1024, 768},
    };
    for (const Case& c : cases) {
        std::string iniAfter;
        const SSeen seen = StartOn(c.desktopWidth, c.desktopHeight, c.ini, iniAfter);
        EXPECT_EQ(seen.params.FullScreen, c.fullScreen) << c.name;
        EXPECT_EQ(seen.params.Width, c.width) << c.name;
        EXPECT_EQ(seen.params.Height, c.height) << c.name;
        EXPECT_EQ(seen.clientWidth, c.width) << c.name;
        EXPECT_EQ(seen.clientHeight, c.height) << c.name;
        // The picture: inside the window, 4:3, touching two opposite edges.
        const float width = (seen.picture.right - seen.picture.left) * static_cast<float>(seen.clientWidth);
        const float height = (seen.picture.bottom - seen.picture.top) * static_cast<float>(seen.clientHeight);
        EXPECT_NEAR(width / height, 4.0f / 3.0f, 0.01f) << c.name;
        EXPECT_GE(seen.picture.left, 0.0f) << c.name;
        EXPECT_GE(seen.picture.top, 0.0f) << c.name;
        EXPECT_LE(seen.picture.right, 1.0f) << c.name;
        EXPECT_LE(seen.picture.bottom, 1.0f) << c.name;
        EXPECT_TRUE(seen.picture.left == 0.0f || seen.picture.top == 0.0f) << c.name;
        // A headless run wrote none of it.
        EXPECT_EQ(iniAfter.find("[Video]") != std::string::npos, !c.ini.empty()) << c.name;
        if (!c.ini.empty()) {
            EXPECT_EQ(iniAfter.substr(0, c.ini.size()), c.ini) << c.name;
        }
    }
}
