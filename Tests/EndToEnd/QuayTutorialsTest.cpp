// The quay's two tutorial pop-ups played by the game itself, headless, from
// a new player's first minute: with tutorials on, the funnel's pop-up, then
// the portal's, each letting only its own object's clicks through; with
// tutorials off, no pop-up and no click refused. Greta's line at the top,
// which the portal's pop-up covers, waits under it.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "EndToEnd/InProcessRun.h"
#include "EndToEnd/ProgramRun.h"
#include "Levels/BaseBack.h"
#include "Logic/BaseEpisod.h"
#include "Logic/Logic.h"
#include "QRNCore/NativePath.h"
#include "QRNGame/DialogManager.h"
#include "Replay/ReplayRun.h"
#include "Save/UserInfo.h"
#include "Shell/AppGlobals.h"
#include "Shell/StoryLogic.h"
#include "Support/TempFolder.h"

namespace {

const std::string kPlayFolder = QRN_SOURCE_ROOT "/Demo/Play/";

// After story_1.play's difficulty window: Casual, then clicks on the gull
// and the funnel with the pop-ups left standing.
const char* const kCasual = "click 366 478\nwait 1\n";
const char* const kGull = "click 662 434\nwait 1\n";
const char* const kFunnel = "click 862 574\nwait 1\n";

struct SQuaySeen {
    std::vector<std::wstring> hints;  // the pop-ups shown, in order
    int gullWhileFunnelHint = -1;     // the gull's task when the funnel was found
    int gull = -1;                    // the tasks' last states (3: done)
    int funnel = -1;
};

CBaseBack* QuayShown() {
    CLogic* logic = GetLogic();
    CBaseBack* back = logic && logic->Episode ? logic->Episode->GetCurrentBack() : nullptr;
    return back && back->GetName() == L"Back_1.xml" ? back : nullptr;
}

// story_1.play up to the difficulty window, then `clicks`, played with
// `onTurn` watching every turn.
void PlayFromTheDifficultyWindow(const std::string& clicks, const std::function<void()>& onTurn) {
    testsupport::TempFolder home;
    const std::string full = endtoend::ReadAll(kPlayFolder + "story_1.play");
    const std::string anchor = "wait window SelectDifficultyMenu\n";
    const size_t at = full.find(anchor);
    EXPECT_NE(at, std::string::npos);
    EXPECT_TRUE(home.Write("quay.play", full.substr(0, at + anchor.size()) + clicks + "quit\n"));
    SRunOptions options = endtoend::HeadlessIn(home);
    options.onTurn = [&](GameApp&) { onTurn(); };
    EXPECT_EQ(RunReplay(home.WideFile(L"quay.play"), home.WideFile(L"shots"), options), 0);
}

SQuaySeen PlayTheQuay(bool tutorials, const std::string& clicks) {
    SQuaySeen seen;
    PlayFromTheDifficultyWindow(clicks, [&] {
        CBaseBack* back = QuayShown();
        if (!tutorials) g_currentUser.TutorialHints = 0;
        if (!back) return;
        const std::wstring shown = back->IsTutorialHintShown() ? back->TutorialHintName : std::wstring();
        if (!shown.empty() && (seen.hints.empty() || seen.hints.back() != shown)) seen.hints.push_back(shown);
        const SEpisodState& state = back->Player().EpisodState;
        if (seen.gullWhileFunnelHint < 0 && state.GetSimpleTaskState(L"find", L"B2Voronka") == 3)
            seen.gullWhileFunnelHint = state.GetSimpleTaskState(L"mouse", L"B1Chaika");
        // (the greatest: quitting unloads the tasks)
        seen.gull = std::max(seen.gull, state.GetSimpleTaskState(L"mouse", L"B1Chaika"));
        seen.funnel = std::max(seen.funnel, state.GetSimpleTaskState(L"find", L"B2Voronka"));
    });
    return seen;
}

}  // namespace

// The funnel is clicked while its pop-up stands, the gull while either
// does; the portal's pop-up is closed by its OK, then the arrow walks on.
// (The gull, once flown, would cover the arrow for a while.)
TEST(QuayTutorials, TheFunnelsPopUpThenThePortalsEachLetOnlyTheirObjectThrough) {
    const SQuaySeen seen = PlayTheQuay(
        true, std::string(kCasual) + kGull + kFunnel + kGull +
                                "click 253 574\nwait 1\nclick 487 384\nwait back Back_3.xml\n");
    EXPECT_EQ(seen.hints, (std::vector<std::wstring>{L"HintLeyka", L"HintPortal"}));
    EXPECT_EQ(seen.gullWhileFunnelHint, 1) << "the gull flew while the funnel's pop-up stood";
    EXPECT_EQ(seen.gull, 1) << "the gull flew while the portal's pop-up stood";
    EXPECT_EQ(seen.funnel, 3);
}

TEST(QuayTutorials, WithTutorialsOffNothingShowsAndNothingIsRefused) {
    // The funnel first: the gull, once flown, may pass over it.
    const SQuaySeen seen = PlayTheQuay(false, std::string(kCasual) + kFunnel + kGull + "wait 5\n");
    EXPECT_TRUE(seen.hints.empty());
    EXPECT_EQ(seen.gull, 3) << "the gull's click was refused";
    EXPECT_EQ(seen.funnel, 3);
}

// Greta's line (five seconds from the difficulty's choice) comes while the
// portal's pop-up stands. Wherever the pop-up stands, the line is read: where
// the pop-up's box covers it, it waits under it, undrawn with its time
// stopped, and shows once the OK has closed the pop-up; elsewhere it runs
// beside it. Either way it stands uncovered for most of its time.
TEST(QuayTutorials, GretasLineIsReadBesideOrAfterThePortalsPopUp) {
    constexpr float kFrame = 0.05f;  // story_1.play's frame
    bool popUpSeen = false;
    int lineUncovered = 0;  // the turns the line stood with no pop-up over it
    PlayFromTheDifficultyWindow(std::string(kCasual) + "click 642 496\nwait 6\nclick 253 574\nwait 6\n", [&] {
        CBaseBack* back = QuayShown();
        if (!back) return;
        const bool popUp = back->IsTutorialHintShown() && back->TutorialHintName == L"HintPortal";
        popUpSeen = popUpSeen || popUp;
        const qrngame::CDialogManager* dialogs = back->PanelDialogs();
        if (!dialogs || dialogs->GetCurrentDialog() != L"tips2_gp") return;
        qrngame::SGUIRect line;
        bool covered = false;
        if (back->IsTutorialHintShown() && back->TutorialHintWindow && dialogs->GetShownRect(line)) {
            const SRectF box = back->TutorialHintWindow->GetRect();
            covered = box.x1 < line.right && line.left < box.x2 && box.y1 < line.bottom && line.top < box.y2;
        }
        if (!covered) ++lineUncovered;
    });
    ASSERT_TRUE(popUpSeen) << "the portal's pop-up did not show";
    EXPECT_GE(static_cast<float>(lineUncovered) * kFrame, 3.0f) << "Greta's line ran out under the pop-up";
}
