// The nested weights' progress bars in play, in a real window (under
// xvfb-run), with the pictures kept: story_1.play and story_2.play headless
// make the profile, then the game resumes in a window in Greta's Workshop,
// goes down to the cellar, puts the two weights found there on their rails
// and drags the first weight to the middle. As it is being fixed its bar
// fills with red from the left to the share done so far; the other bars
// stay empty. The play's shots go to the folder QRN_WEIGHTS_SHOTS names;
// without it the test is skipped (the whole game loads in the window: a
// minute; Tests/Scripts/NestedWeightsPixelsTest.cpp checks the same pixels
// on the scene alone in every run).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "Shell/AppGlobals.h"
#include "QRNGame/MouseCursor.h"
#include "EndToEnd/InProcessRun.h"
#include "Logic/BaseEpisod.h"
#include "Logic/Logic.h"
#include "QRNCore/RenderSystem.h"
#include "Replay/ReplayRun.h"
#include "Scripts/Sliding/Level_47_MG7.h"
#include "Shell/StoryLogic.h"
#include "Support/RealWindow.h"
#include "Support/TempFolder.h"

namespace {

// A frame of the window, the share of bar 1 still to do when it was drawn,
// and where each bar's middle row runs in its pixels.
struct SFrame {
    std::vector<uint32_t> pixels;
    int width = 0, height = 0;
    float toDo = -1.0f;
    int rowY = 0;
    std::vector<std::pair<int, int>> bars;  // first and last pixel of each bar's row
};

// The fill's red over the bar's dark groove; the groove, the brass frame and
// the backdrop are not.
bool IsRed(uint32_t argb) {
    const int r = static_cast<int>((argb >> 16) & 0xFF), g = static_cast<int>((argb >> 8) & 0xFF),
              b = static_cast<int>(argb & 0xFF);
    return r > 120 && g < 100 && b < 100;
}

// Where the bars' rows lie in the window's pixels. The bars stand at scene
// x -275 + 110 bar, z -250, 68 by 18: interface x 237 + 110 bar, y 634; the
// two outermost pixels of each end are left out.
void PlaceBars(SFrame& frame) {
    const auto pixel = [](float x, float y) { return g_mouseCursor->WindowPointFor({x, y}); };
    frame.rowY = static_cast<int>(std::lround(pixel(512.0f, 634.0f).y));
    for (int bar = 0; bar < 6; ++bar) {
        const float middle = 237.0f + 110.0f * static_cast<float>(bar);
        frame.bars.emplace_back(static_cast<int>(std::ceil(pixel(middle - 34.0f, 634.0f).x)) + 2,
                                static_cast<int>(std::floor(pixel(middle + 34.0f, 634.0f).x)) - 2);
    }
}

// The red share of bar `bar` (0 to 5) along its middle row, and whether the
// red runs unbroken from its left end.
float RedShare(const SFrame& frame, int bar, bool& fromLeft) {
    const int y = frame.rowY;
    const auto [x0, x1] = frame.bars[static_cast<size_t>(bar)];
    int red = 0;
    bool gap = false;
    fromLeft = true;
    for (int x = x0; x <= x1; ++x) {
        const bool isRed = IsRed(frame.pixels[static_cast<size_t>(y * frame.width + x)]);
        red += isRed ? 1 : 0;
        if (isRed && gap) fromLeft = false;
        gap = gap || !isRed;
    }
    return static_cast<float>(red) / static_cast<float>(x1 - x0 + 1);
}

}  // namespace

TEST(WeightsBarsShot, AWeightBeingFixedFillsItsBarWithRedToTheShareDone) {
    if (const char* missing = testsupport::RealWindowMissing()) GTEST_SKIP() << missing;
    const char* kept = std::getenv("QRN_WEIGHTS_SHOTS");
    if (!kept || !*kept) GTEST_SKIP() << "QRN_WEIGHTS_SHOTS names no folder for the pictures";
    testsupport::TempFolder home;
    SRunOptions options = endtoend::HeadlessIn(home);
    std::string script = endtoend::IntoTheWorkshopHall(home, options);
    ASSERT_FALSE(script.empty()) << "story_1.play failed";
    ASSERT_TRUE(home.Write("hall.play", script + "quit\n"));
    ASSERT_EQ(RunReplay(home.WideFile(L"hall.play"), home.WideFile(L"shots"), options), 0) << "story_2.play failed";
    // The window opens as on a first start (the headless runs' video
    // settings would ask for a full screen of their own size), and the game
    // resumes in the Workshop's hall as workshop.play does.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(home.Native()))
        if (entry.path().filename() == "game.ini") std::filesystem::remove(entry.path());
    options.backend = qrncore::EPlatformBackend::Auto;
    script = "speed fast\n" + endtoend::PlayLinesUntil("workshop.play", "shot workshop_hall", false);

    // The cellar; its two weights found and put on their rails (as
    // workshop.play does), which starts the puzzle; then weight 1 (start x
    // 59 on the top rail) dragged to the middle.
    script +=
        "click 842 634\nwait back Back_14.xml timeout 30\nwait mode 1\nwait 1\n"
        "click 322 619\nwait 1\nclick 702 634\nwait 1\n"
        "click 488 234\nwait back Back_47_MG7.xml timeout 30\nwait mode 1\nwait 1\n"
        "move 512 760\nwait 0.5\nclick 254 722\nwait 0.3\nclick 386 234\nwait 1\n"
        "move 512 760\nwait 0.5\nclick 254 722\nwait 0.3\nclick 741 334\nwait 2\n"
        "shot weights_started\n"
        "move 571 134\npress\n";
    for (int x = 561; x >= 512; x -= 10) script += "move " + std::to_string(x) + " 134\n";
    script += "move 512 134\nrelease\nwait 0.1\nshot weights_fixing\nwait 1\nshot weights_fixed\nquit\n";
    ASSERT_TRUE(home.Write("weights.play", script));

    // Frames read back as they were drawn: the first with bar 1 between
    // empty and full, and the first with it full.
    SFrame fixing, full;
    full.toDo = -1.0f;
    options.onTurn = [&](GameApp&) {
        CLogic* logic = GetLogic();
        auto* weights = dynamic_cast<CLevel_47_MG7*>(logic && logic->Episode ? logic->Episode->GetCurrentBack() : nullptr);
        if (!weights || !g_renderSys || !g_mouseCursor) return;
        g_renderSys->SetKeepLastFrame(true);
        // Nothing has changed since the last frame was drawn: it shows this share.
        const float toDo = weights->GetProgress()[0];
        SFrame* into = fixing.toDo < 0.0f && toDo > 0.2f && toDo < 0.8f ? &fixing
                       : full.toDo != 0.0f && toDo == 0.0f                ? &full
                                                                           : nullptr;
        if (!into || !g_renderSys->ReadScreenshot(into->pixels, into->width, into->height) || into->pixels.empty())
            return;
        into->toDo = toDo;
        PlaceBars(*into);
    };
    ASSERT_EQ(RunReplay(home.WideFile(L"weights.play"), qrncore::WidePath(kept), options), 0);

    ASSERT_GE(fixing.toDo, 0.0f) << "no frame caught bar 1 half way";
    bool fromLeft = false;
    EXPECT_NEAR(RedShare(fixing, 0, fromLeft), 1.0f - fixing.toDo, 0.1f);
    EXPECT_TRUE(fromLeft);
    ASSERT_FALSE(full.pixels.empty()) << "bar 1 never came to full";
    EXPECT_GT(RedShare(full, 0, fromLeft), 0.9f) << "bar 1, its weight fixed";
    for (int bar = 1; bar < 6; ++bar) EXPECT_EQ(RedShare(full, bar, fromLeft), 0.0f) << "bar " << bar + 1;
}
