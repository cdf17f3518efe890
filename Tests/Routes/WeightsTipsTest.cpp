// The nested weights' tips for moves that do nothing, played in-process
// headless by the whole program from the saved Workshop profile
// (WorkshopProfile.h): down to the cellar and through its fifth door, with
// none, one or both of the weights found on the cellar floor. While a
// weight is missing from its rail, the tip that says so shows a moment
// after the door opens and fades; then a move that does nothing (a drag on
// a weight, a click on the frame, a carried weight put on its rail beside
// its place) says so again. With both weights in and the puzzle under way,
// a click on a weight (a drag moves it) and a drag that a lighter weight
// holds at the end of its rail each say why nothing moved. Each move brings
// up its own tip once, and no other.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "EndToEnd/InProcessRun.h"
#include "Levels/BaseBack.h"
#include "Logic/BaseEpisod.h"
#include "Logic/Logic.h"
#include "QRNCore/Log.h"
#include "QRNCore/Utf.h"
#include "QRNGame/DialogManager.h"
#include "QRNGame/TextManager.h"
#include "Replay/ReplayRun.h"
#include "Save/UserInfo.h"
#include "Shell/AppGlobals.h"
#include "Shell/StoryLogic.h"
#include "Support/TempFolder.h"
#include "WorkshopProfile.h"

namespace {

struct SQuietMove {
    const char* name;
    const char* inCellar;  // after the cellar is entered
    const char* before;    // in the weights' scene, once the first tip has faded
    std::string move;
    const wchar_t* tip;    // the text key the move brings up
};

std::ostream& operator<<(std::ostream& out, const SQuietMove& move) { return out << move.name; }

// Found on the cellar floor: the first weight, the second.
const char* const kFirst = "click 322 619\nwait 1\n";
const char* const kBoth = "click 322 619\nwait 1\nclick 702 634\nwait 1\n";
// Both out of the bag onto the cursor and onto their places on their
// rails, at (386, 234) and (741, 334): the puzzle starts.
const char* const kBothIn =
    "move 512 760\nwait 0.5\nclick 254 722\nwait 0.3\nclick 386 234\nwait 1\n"
    "move 512 760\nwait 0.5\nclick 254 722\nwait 0.3\nclick 741 334\nwait 2\n";
constexpr const wchar_t* kMissing = L"t_weights_missing";

// Weight 1 stands at (571, 134), weight 4 at (392, 434); weight 2's place
// on its rail at (386, 234), the rail running on to its right; (112, 284)
// is the bare frame. Weight 4 pulled right carries weight 1, which meets
// the end of its rail 100 along.
const SQuietMove kMoves[] = {
    {"a drag on a weight while one is missing", "", "", "move 571 134\npress\nmove 590 134\nmove 610 134\nrelease\n",
     kMissing},
    {"a click on the frame while one is missing", "", "", "click 112 284\n", kMissing},
    {"a carried weight put on its rail beside its place", kFirst,
     "move 512 760\nwait 0.5\nclick 254 722\nwait 0.3\n",  // out of the bag onto the cursor
     "click 486 234\n", kMissing},
    {"a click on a weight in play", kBoth, kBothIn, "click 571 134\n", L"t_weights_drag"},
    {"a drag a lighter weight holds at its end", kBoth, kBothIn, [] {
         std::string drag = "move 392 434\npress\n";
         for (int x = 402; x <= 542; x += 10) drag += "move " + std::to_string(x) + " 434\n";
         return drag + "release\n";
     }(),
     L"t_weights_held"},
};

class WeightsTips : public testing::TestWithParam<SQuietMove> {};

}  // namespace

TEST_P(WeightsTips, AMoveThatDoesNothingSaysWhyOnce) {
    const SQuietMove& quiet = GetParam();
    std::string error;
    ASSERT_TRUE(routetest::EnsureWorkshopProfile(error)) << error;
    testsupport::TempFolder home;
    ASSERT_TRUE(routetest::CopyWorkshopProfile(home.Native()));

    std::string script = endtoend::PlayLinesUntil("workshop.play", "shot workshop_hall", false);
    script += "click 842 634\nwait back Back_14.xml\nwait mode 1\nwait 1\n";  // down to the cellar
    script += quiet.inCellar;
    script += "click 488 234\nwait back Back_47_MG7.xml\nwait mode 1\nwait 1\n";  // its fifth door
    script += "click 718 555\n";  // the way back's pop-up: OK
    script += "wait 7\n";         // the first tip has come and gone
    script += quiet.before;
    script += "wait 5\nshot move\n";
    script += quiet.move + "wait 1\nquit\n";
    ASSERT_TRUE(home.Write("weights.play", script));

    // The tips that came up after the move began, in order.
    bool moving = false;
    const int listener = qrncore::AddLogListener([&](const qrncore::LogEntry& entry) {
        if (entry.text.rfind(L"Replay: shot move", 0) == 0) moving = true;
    });
    std::vector<std::wstring> told;
    std::wstring shown, tip;
    bool placed = false;
    SRunOptions options = endtoend::HeadlessIn(home);
    options.onTurn = [&](GameApp&) {
        CLogic* logic = GetLogic();
        CBaseBack* back = logic && logic->Episode ? logic->Episode->GetCurrentBack() : nullptr;
        if (!back || back->GetName() != L"Back_47_MG7.xml" || !g_textManager) return;
        if (tip.empty()) tip = g_textManager->GetText(L"k_game_text", quiet.tip);
        const qrngame::CDialogManager* dialogs = back->PanelDialogs();
        const std::wstring now = dialogs && !dialogs->GetCurrentDialog().empty() ? dialogs->GetCurrentText() : L"";
        if (moving && !now.empty() && now != shown) told.push_back(now);
        shown = now;
        placed = placed || back->Player().EpisodState.GetSimpleTaskState(L"push", L"B47Gruzik1") == 3;
    };
    const int exitCode = RunReplay(home.WideFile(L"weights.play"), home.WideFile(L"shots"), options);
    qrncore::RemoveLogListener(listener);
    ASSERT_EQ(exitCode, 0);
    ASSERT_FALSE(tip.empty()) << qrncore::WideToUtf8(quiet.tip) << " has no text";
    EXPECT_EQ(told, std::vector<std::wstring>{tip}) << "the move brings up " << qrncore::WideToUtf8(quiet.tip) << " once";
    if (std::wstring(quiet.tip) == kMissing) {
        EXPECT_FALSE(placed) << "the move put the weight in";
    }
}

INSTANTIATE_TEST_SUITE_P(Moves, WeightsTips, testing::ValuesIn(kMoves));
