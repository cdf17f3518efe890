// The six-chip row's close-up with its clue line, played in-process headless
// by the whole program from the saved Workshop profile (WorkshopProfile.h):
// the hall's first cabinet opened; while the clue stands over the close-up's
// top, no chip is drawn under its box.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Shell/AppGlobals.h"
#include "EndToEnd/InProcessRun.h"
#include "QRNCore/RenderSystem.h"
#include "Replay/ReplayRun.h"
#include "Support/TempFolder.h"
#include "InterfaceBoxes.h"
#include "WorkshopProfile.h"

using routetest::SBox;

TEST(SixChipClue, TheClueLineCoversNoChip) {
    std::string error;
    ASSERT_TRUE(routetest::EnsureWorkshopProfile(error)) << error;
    testsupport::TempFolder home;
    ASSERT_TRUE(routetest::CopyWorkshopProfile(home.Native()));
    std::string script = endtoend::PlayLinesUntil("workshop.play", "shot workshop_hall", false);
    script += "click 280 322\nwait 1.5\nquit\n";  // the hall's first cabinet
    ASSERT_TRUE(home.Write("clue.play", script));

    // Each frame: the chips, and the panel's boxes (drawn plain, without
    // picture) that hold a text, the clue's among them.
    int framesWithBoth = 0, covered = 0;
    SRunOptions options = endtoend::HeadlessIn(home);
    options.onTurn = [&](GameApp&) {
        if (!g_renderSys) return;
        g_renderSys->SetRecordDraws(true);
        std::vector<SBox> chips;
        for (const qrncore::SDrawRecord& draw : g_renderSys->GetDrawRecord())
            if (draw.what.str().rfind(L"A_krujok_", 0) == 0) chips.push_back(routetest::InterfaceBox(draw));
        const std::vector<SBox> boxes = routetest::TextBoxes();
        const bool clue = std::any_of(boxes.begin(), boxes.end(), [](const SBox& b) { return b.x1 < 512.0f && b.x2 > 512.0f; });
        if (chips.empty() || !clue) return;
        ++framesWithBoth;
        for (const SBox& chip : chips)
            for (const SBox& box : boxes) covered += routetest::Overlap(chip, box) ? 1 : 0;
    };
    ASSERT_EQ(RunReplay(home.WideFile(L"clue.play"), home.WideFile(L"shots"), options), 0);
    ASSERT_GT(framesWithBoth, 0) << "the close-up's chips and its clue were never drawn together";
    EXPECT_EQ(covered, 0) << "the clue's box covered a chip";
}
