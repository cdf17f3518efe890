// The way back's pop-up over a running puzzle, played in-process headless by
// the whole program from the saved Workshop profile (WorkshopProfile.h): the
// first door of the hall opens the fasteners' swap board, where the pop-up's
// box stands over the bottom right chips. A chip beside the box is taken
// while the pop-up stands; then a click (or a press and a release apart)
// over and beside the box must act only where its press went: the OK closes
// the pop-up and reaches no chip under it; a click begun on the box and let
// go beside it acts nowhere; a right click begun beside it deselects
// wherever it is let go.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "EndToEnd/InProcessRun.h"
#include "Logic/BaseEpisod.h"
#include "Logic/Logic.h"
#include "Replay/ReplayRun.h"
#include "Scripts/Swap/SwapPuzzle.h"
#include "Shell/AppGlobals.h"
#include "Shell/StoryLogic.h"
#include "Support/TempFolder.h"
#include "WorkshopProfile.h"

namespace {

CSwapPuzzle* SwapBoardShown() {
    CLogic* logic = GetLogic();
    return dynamic_cast<CSwapPuzzle*>(logic && logic->Episode ? logic->Episode->GetCurrentBack() : nullptr);
}

}  // namespace

namespace {

struct SPopUpClick {
    const char* name;
    const char* lines;  // after the chip beside the box is taken
    bool popUpCloses;
    bool keepsChip;  // else the chip is put down
};

std::ostream& operator<<(std::ostream& out, const SPopUpClick& click) { return out << click.name; }

// The box spans about (533, 390) to (910, 590); its OK stands at (718, 555)
// over the bottom row's last chip; (452, 305) is a chip beside it.
const SPopUpClick kClicks[] = {
    {"its OK", "click 718 555\n", true, true},
    {"a right click begun on its box, let go beside it",
     "move 600 450\npress right\nmove 452 305\nrelease right\n", false, true},
    {"a click begun on its OK, let go on a chip beside it", "move 718 555\npress\nmove 452 305\nrelease\n", false,
     true},
    {"a right click begun beside it, let go on its box",
     "move 452 305\npress right\nmove 600 450\nrelease right\n", false, false},
};

class WayBackPopUp : public testing::TestWithParam<SPopUpClick> {};

}  // namespace

TEST_P(WayBackPopUp, AClickActsOnlyWhereItsPressWent) {
    const SPopUpClick& click = GetParam();
    std::string error;
    ASSERT_TRUE(routetest::EnsureWorkshopProfile(error)) << error;
    testsupport::TempFolder home;
    ASSERT_TRUE(routetest::CopyWorkshopProfile(home.Native()));

    std::string script = endtoend::PlayLinesUntil("workshop.play", "shot workshop_hall", false);
    script += "click 72 152\nwait back Back_17_MG3.xml timeout 30\nwait mode 1\nwait 1\n";
    script += "click 334 186\nwait 0.5\n";  // the top left chip, beside the pop-up
    script += std::string(click.lines) + "wait 1\nquit\n";
    ASSERT_TRUE(home.Write("popup.play", script));

    int takenBeside = -1;  // the chip taken while the pop-up stood
    int takenAtEnd = -1;
    bool popUpSeen = false, popUpGone = false, swapped = false;
    SRunOptions options = endtoend::HeadlessIn(home);
    options.onTurn = [&](GameApp&) {
        CSwapPuzzle* board = SwapBoardShown();
        if (!board) return;
        const bool shown = board->IsTutorialHintShown();
        popUpSeen = popUpSeen || shown;
        if (shown && takenBeside < 0) takenBeside = board->Board().selected;
        if (popUpSeen && !shown) popUpGone = true;
        takenAtEnd = board->Board().selected;
        for (const SSwapPiece& piece : board->Board().pieces) swapped = swapped || piece.moving != 0;
    };
    ASSERT_EQ(RunReplay(home.WideFile(L"popup.play"), home.WideFile(L"shots"), options), 0);

    ASSERT_TRUE(popUpSeen) << "the first puzzle showed no way-back pop-up";
    ASSERT_GE(takenBeside, 0) << "a chip beside the pop-up was not taken while it stood";
    EXPECT_EQ(popUpGone, click.popUpCloses);
    if (click.keepsChip)
        EXPECT_EQ(takenAtEnd, takenBeside) << "the click reached the board where its press did not";
    else
        EXPECT_EQ(takenAtEnd, -1) << "the right click the board took did not put the chip down";
    EXPECT_FALSE(swapped) << "the click swapped a chip";
}

INSTANTIATE_TEST_SUITE_P(Clicks, WayBackPopUp, testing::ValuesIn(kClicks));
