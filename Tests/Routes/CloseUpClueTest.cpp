// A close-up's clue line, played in-process headless by the whole program
// from the saved Workshop profile (WorkshopProfile.h): the first symbol
// lock's cabinet opened in the hall, a button pressed, the close-up left by
// its cross. The line (the panel's text box at the screen's top middle) is
// drawn from the first frames of the opening, stays past the panel's tips'
// five seconds and through the press, and is gone once the close-up is left.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Shell/AppGlobals.h"
#include "EndToEnd/InProcessRun.h"
#include "Levels/BaseLevel.h"
#include "Logic/BaseEpisod.h"
#include "Logic/Logic.h"
#include "QRNCore/Log.h"
#include "Regions/BaseRegion.h"
#include "Replay/ReplayRun.h"
#include "Shell/StoryLogic.h"
#include "Support/TempFolder.h"
#include "InterfaceBoxes.h"
#include "WorkshopProfile.h"

namespace {

bool ClueLineDrawn() {
    const std::vector<routetest::SBox> boxes = routetest::TextBoxes();
    return std::any_of(boxes.begin(), boxes.end(),
                       [](const routetest::SBox& b) { return b.x1 < 512.0f && b.x2 > 512.0f && b.y2 < 200.0f; });
}

bool CloseUpOpen() {
    CLogic* logic = GetLogic();
    auto* level = logic && logic->Episode ? dynamic_cast<CBaseLevel*>(logic->Episode->GetCurrentBack()) : nullptr;
    return level && level->ActiveRegion && level->ActiveRegion->GetName() == L"Back_7_reg_5.xml";
}

}  // namespace

TEST(CloseUpClue, ShownFromTheOpeningUntilTheCloseUpIsLeft) {
    std::string error;
    ASSERT_TRUE(routetest::EnsureWorkshopProfile(error)) << error;
    testsupport::TempFolder home;
    ASSERT_TRUE(routetest::CopyWorkshopProfile(home.Native()));
    std::string script = endtoend::PlayLinesUntil("workshop.play", "shot workshop_hall", false);
    script +=
        "click 384 322\nwait 7\n"  // the hall's second cabinet, grown and read past a tip's time
        "click 512 404\nwait 0.5\n"  // a symbol button
        "shot pressed\n"
        "click 798 120\nwait 1.5\n"  // the close-up's cross
        "shot left\nquit\n";
    ASSERT_TRUE(home.Write("clue.play", script));

    // The shots mark where the route is: opened, pressed, left.
    enum { kOpened, kPressed, kLeft } phase = kOpened;
    const int listener = qrncore::AddLogListener([&](const qrncore::LogEntry& entry) {
        if (entry.text.rfind(L"Replay: shot pressed", 0) == 0) phase = kPressed;
        if (entry.text.rfind(L"Replay: shot left", 0) == 0) phase = kLeft;
    });
    int openFrames = 0, firstDrawnAt = -1, missedWhileOpen = 0, drawnAfterPress = 0, drawnAfterLeaving = 0;
    SRunOptions options = endtoend::HeadlessIn(home);
    options.onTurn = [&](GameApp&) {
        if (!g_renderSys) return;
        g_renderSys->SetRecordDraws(true);
        const bool drawn = ClueLineDrawn();
        if (phase == kOpened && CloseUpOpen()) {
            ++openFrames;
            if (drawn && firstDrawnAt < 0) firstDrawnAt = openFrames;
            if (!drawn && firstDrawnAt >= 0) ++missedWhileOpen;
        }
        if (phase == kPressed) drawnAfterPress += drawn ? 1 : 0;
        if (phase == kLeft) drawnAfterLeaving += drawn ? 1 : 0;
    };
    const int result = RunReplay(home.WideFile(L"clue.play"), home.WideFile(L"shots"), options);
    qrncore::RemoveLogListener(listener);
    ASSERT_EQ(result, 0);
    ASSERT_GT(openFrames, 0) << "the close-up was never opened";
    // The route's frames are 1/20 s: drawn within the first quarter second.
    EXPECT_TRUE(firstDrawnAt >= 1 && firstDrawnAt <= 5) << "first drawn in open frame " << firstDrawnAt;
    EXPECT_EQ(missedWhileOpen, 0) << "the line went away while the close-up stood open";
    EXPECT_GT(drawnAfterPress, 0) << "a press on the puzzle took the line away";
    EXPECT_EQ(drawnAfterLeaving, 0) << "the line outlived the close-up";
}
