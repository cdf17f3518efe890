// The way back's pop-up over a running puzzle, played in-process headless by
// the whole program from the saved Workshop profile (WorkshopProfile.h): the
// first door of the hall opens the fasteners' swap board, where the pop-up's
// box stands over a chip. A chip beside the box is taken while the pop-up
// stands; the click on the pop-up's OK then closes it and reaches no chip
// under it (no second chip taken, no swap).
#include <gtest/gtest.h>

#include <string>

#include "AppGlobals.h"
#include "EndToEnd/InProcessRun.h"
#include "Logic/BaseEpisod.h"
#include "Logic/Logic.h"
#include "Replay/ReplayRun.h"
#include "Scripts/Swap/SwapPuzzle.h"
#include "Support/TempFolder.h"
#include "WorkshopProfile.h"

namespace {

CSwapPuzzle* SwapBoardShown() {
    CLogic* logic = GetLogic();
    return dynamic_cast<CSwapPuzzle*>(logic && logic->Episode ? logic->Episode->GetCurrentBack() : nullptr);
}

}  // namespace

TEST(WayBackPopUp, ItsOkClosesItAndReachesNoPieceUnderIt) {
    std::string error;
    ASSERT_TRUE(routetest::EnsureWorkshopProfile(error)) << error;
    testsupport::TempFolder home;
    ASSERT_TRUE(routetest::CopyWorkshopProfile(home.Native()));

    std::string script = endtoend::PlayLinesUntil("workshop.play", "shot workshop_hall", false);
    script += "click 72 152\nwait back Back_17_MG3.xml timeout 30\nwait mode 1\nwait 1\n";
    script += "click 334 186\nwait 0.5\n";  // the top left chip, beside the pop-up
    script += "click 718 555\nwait 1\n";    // the pop-up's OK, over the bottom row's last chip
    script += "quit\n";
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
    EXPECT_GE(takenBeside, 0) << "a chip beside the pop-up was not taken while it stood";
    EXPECT_TRUE(popUpGone) << "the OK did not close the pop-up";
    EXPECT_EQ(takenAtEnd, takenBeside) << "the OK's click reached a chip under the pop-up";
    EXPECT_FALSE(swapped) << "the OK's click swapped the chip under the pop-up";
}
