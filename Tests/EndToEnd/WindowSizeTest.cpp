// The built program in a real window on X servers of its own (Xvfb) with
// screens of two shapes, each start after a run on the other screen (the
// first after a headless run): the window is the screen, the whole 4:3
// picture lies in its middle and nothing is drawn in the bands beside it
// (the title's drifting smoke, the quay's clouds). Shots are kept in
// $QRN_SCREENSHOT_DIR when it is set.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "EndToEnd/ProgramRun.h"
#include "EndToEnd/XServer.h"
#include "QRNCore/ImageDecode.h"
#include "Support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

// To the title (a returning player's second click skips the intro), then
// into play on the quay, with its clouds drifting past the picture's sides:
// a new player the first time (the story's intro skipped), then the
// chooser's main game, under way.
const std::string kToTitle = R"(frame 0.05
speed fast
wait state 16
wait 1
click 512 384
wait 1
click 512 384
wait state 0
wait 1.5
shot title
)";
const std::string kToPlay = kToTitle + "click 512 692\n";
const std::string kOnTheQuay = "wait mode 1\nwait 1.5\nshot quay\nquit\n";
const std::string kFirst = kToPlay + R"script(wait window UserNameMenu
text "Greta"
wait 0.2
click 411 448
wait log "Video->Play()"
wait 0.5
click 944 732
wait back Back_1.xml
)script" + kOnTheQuay;
const std::string kAgain =
    kToPlay + "wait window PlayMenu\nclick 512 326\nwait back Back_1.xml timeout 90\n" + kOnTheQuay;
const std::string kTitleOnly = kToTitle + "quit\n";

// What a headless run of old left in game.ini: its own made-up screen.
const char* const kHeadlessLeftover =
    "[Video]\nAntialising=0\nFullScreen=1\nWidth=1024\nHeight=768\nRefreshRate=60\nWide=1\n";

bool IsBlack(uint32_t pixel) { return (pixel & 0x00FFFFFFu) == 0; }

// The shot is the screen; outside the middle 4:3 rectangle every pixel is
// black; along each of that rectangle's edges most pixels are drawn.
void ExpectPictureWholeInTheMiddle(const fs::path& shot, int width, int height) {
    SCOPED_TRACE(shot.string());
    qrncore::SImage image;
    std::string error;
    ASSERT_TRUE(qrncore::DecodeImage(endtoend::ReadAll(shot), image, error)) << error;
    ASSERT_EQ(image.width, width);
    ASSERT_EQ(image.height, height);
    const int pictureWidth = std::min(width, height * 4 / 3);
    const int pictureHeight = pictureWidth * 3 / 4;
    const int left = (width - pictureWidth) / 2, top = (height - pictureHeight) / 2;
    const auto at = [&](int x, int y) { return image.pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + x]; };
    int bandPixels = 0, drawnInBands = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // a pixel's rounding either way at the picture's edge
            const bool band = x < left - 1 || x > left + pictureWidth || y < top - 1 || y > top + pictureHeight;
            if (!band) continue;
            ++bandPixels;
            if (!IsBlack(at(x, y))) ++drawnInBands;
        }
    EXPECT_EQ(drawnInBands, 0) << "of " << bandPixels << " pixels in the bands";
    int edge = 0, drawn = 0;
    for (int x = left + 1; x < left + pictureWidth - 1; ++x)
        for (const int y : {top + 1, top + pictureHeight - 2}) {
            ++edge;
            drawn += IsBlack(at(x, y)) ? 0 : 1;
        }
    for (int y = top + 1; y < top + pictureHeight - 1; ++y)
        for (const int x : {left + 1, left + pictureWidth - 2}) {
            ++edge;
            drawn += IsBlack(at(x, y)) ? 0 : 1;
        }
    EXPECT_GT(drawn, edge * 9 / 10) << "the picture does not reach its edges: cut off or out of place";
}

}  // namespace

TEST(WindowSize, EachStartFillsItsScreenWithTheWholePictureAfterARunOnAnother) {
    testsupport::TempFolder home;
    ASSERT_TRUE(home.Write("first.play", kFirst));
    ASSERT_TRUE(home.Write("again.play", kAgain));
    ASSERT_TRUE(home.Write("title.play", kTitleOnly));
    const fs::path ini = endtoend::SaveFolderIn(home.Native()) / "game.ini";
    ASSERT_TRUE(home.Write("OrvaneEntertainment/AmberHarborTale/game.ini", kHeadlessLeftover));
    // A headless run (the player made there) changes none of it.
    ASSERT_EQ(endtoend::RunProgram(home.Native(), home.NativeFile("first.play")).exitCode, 0);
    ASSERT_EQ(endtoend::ReadAll(ini).substr(0, std::string(kHeadlessLeftover).size()), kHeadlessLeftover);

    const char* kept = std::getenv("QRN_SCREENSHOT_DIR");
    // 1280 x 1024 after the old 1024 x 768 (its title, whose smoke drifts
    // by the bands above and below), then 1920 x 1080 after it (the title,
    // and the quay, whose clouds drift past the sides).
    struct Screen {
        int width, height;
        const char* script;
        std::vector<const char*> shots;
    };
    const Screen screens[] = {{1280, 1024, "title.play", {"title.png"}},
                              {1920, 1080, "again.play", {"title.png", "quay.png"}}};
    for (const auto& [width, height, script, names] : screens) {
        const std::string size = std::to_string(width) + "x" + std::to_string(height);
        SCOPED_TRACE(size);
        endtoend::CXServer server(width, height);
        if (server.Display().empty()) GTEST_SKIP() << "no Xvfb to start";
        const std::string shots = home.NativeFile("shots_" + size);
        fs::create_directories(shots);
        const endtoend::SProgramResult result = endtoend::RunProgram(
            home.Native(), home.NativeFile(script), std::chrono::minutes(3), server.Display(), shots);
        ASSERT_EQ(result.exitCode, 0) << result.errors;
        for (const char* name : names) {
            ExpectPictureWholeInTheMiddle(fs::path(shots) / name, width, height);
            if (kept) fs::copy_file(fs::path(shots) / name, fs::path(kept) / (size + "_" + name),
                                    fs::copy_options::overwrite_existing);
        }
        const std::string written = endtoend::ReadAll(ini);
        EXPECT_NE(written.find("Width=" + std::to_string(width)), std::string::npos) << written;
        EXPECT_NE(written.find("Height=" + std::to_string(height)), std::string::npos) << written;
    }
}
