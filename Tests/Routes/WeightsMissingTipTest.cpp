// The nested weights while a weight is missing from its rail, played
// in-process headless by the whole program from the saved Workshop profile
// (WorkshopProfile.h): down to the cellar and through its fifth door, with
// none or one of the two weights found on the cellar floor. The tip that
// says what is missing shows a moment after the door opens and fades; then
// a move that does nothing while a weight is missing (a drag on a weight, a
// click on the frame, a carried weight put on its rail beside its place)
// says so again.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "EndToEnd/InProcessRun.h"
#include "Levels/BaseBack.h"
#include "Logic/BaseEpisod.h"
#include "Logic/Logic.h"
#include "QRNGame/DialogManager.h"
#include "QRNGame/TextManager.h"
#include "Replay/ReplayRun.h"
#include "Save/UserInfo.h"
#include "Shell/AppGlobals.h"
#include "Shell/StoryLogic.h"
#include "Support/TempFolder.h"
#include "WorkshopProfile.h"

namespace {

struct SWrongMove {
    const char* name;
    const char* inCellar;  // after the cellar is entered
    const char* move;      // in the weights' scene, once the first tip has faded
};

std::ostream& operator<<(std::ostream& out, const SWrongMove& move) { return out << move.name; }

// Weight 1 stands at (571, 134); weight 2's place on its rail at (386, 234),
// the rail running on to its right; (112, 284) is the bare frame.
const SWrongMove kMoves[] = {
    {"a drag on a weight", "", "move 571 134\npress\nmove 590 134\nmove 610 134\nrelease\n"},
    {"a click on the frame", "", "click 112 284\n"},
    {"a carried weight put on its rail beside its place",
     "click 322 619\nwait 1\n",  // the first weight, found on the floor
     "move 512 760\nwait 0.5\nclick 254 722\nwait 0.3\n"  // out of the bag onto the cursor
     "click 486 234\n"},
};

class WeightsMissingTip : public testing::TestWithParam<SWrongMove> {};

}  // namespace

TEST_P(WeightsMissingTip, AMoveThatDoesNothingSaysWhatIsMissing) {
    const SWrongMove& wrong = GetParam();
    std::string error;
    ASSERT_TRUE(routetest::EnsureWorkshopProfile(error)) << error;
    testsupport::TempFolder home;
    ASSERT_TRUE(routetest::CopyWorkshopProfile(home.Native()));

    std::string script = endtoend::PlayLinesUntil("workshop.play", "shot workshop_hall", false);
    script += "click 842 634\nwait back Back_14.xml\nwait mode 1\nwait 1\n";  // down to the cellar
    script += wrong.inCellar;
    script += "click 488 234\nwait back Back_47_MG7.xml\nwait mode 1\nwait 1\n";  // its fifth door
    script += "click 718 555\n";  // the way back's pop-up: OK
    script += "wait 7\n";         // the first tip has come and gone
    script += std::string(wrong.move) + "wait 1\nquit\n";
    ASSERT_TRUE(home.Write("weights.play", script));

    int tips = 0;  // times the tip came up
    bool shown = false, placed = false;
    SRunOptions options = endtoend::HeadlessIn(home);
    options.onTurn = [&](GameApp&) {
        CLogic* logic = GetLogic();
        CBaseBack* back = logic && logic->Episode ? logic->Episode->GetCurrentBack() : nullptr;
        if (!back || back->GetName() != L"Back_47_MG7.xml" || !g_textManager) return;
        const qrngame::CDialogManager* dialogs = back->PanelDialogs();
        const bool now = dialogs && !dialogs->GetCurrentDialog().empty() &&
                         dialogs->GetCurrentText() == g_textManager->GetText(L"k_game_text", L"t_weights_missing");
        if (now && !shown) ++tips;
        shown = now;
        placed = placed || back->Player().EpisodState.GetSimpleTaskState(L"push", L"B47Gruzik1") == 3;
    };
    ASSERT_EQ(RunReplay(home.WideFile(L"weights.play"), home.WideFile(L"shots"), options), 0);
    EXPECT_EQ(tips, 2) << "the tip came up " << tips << " times: once on entering, once for the move is right";
    EXPECT_FALSE(placed) << "the move put the weight in";
}

INSTANTIATE_TEST_SUITE_P(Moves, WeightsMissingTip, testing::ValuesIn(kMoves));
