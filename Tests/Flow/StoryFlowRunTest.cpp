// The story in the whole program, run headless: a new player enters play,
// the intro passes, the first episode fades into Amber Quay and plays it,
// and the difficulty window drops in over the quay, where the player
// chooses casual; closing the window saves the position with the episode's
// state, and a second start continues on the quay by rebuilding the episode
// from the save, without asking for the difficulty again. The main menu is not built yet, so its Play is requested as its
// command would request it.
#include "FlowRunSupport.h"

#include "Interface/SelectDifficultyMenu.h"
#include "Interface/Windows.h"
#include "Levels/BaseBack.h"
#include "Logic/BaseEpisod.h"
#include "Logic/Logic.h"
#include "QRNGame/GUIEditBox.h"
#include "QRNGame/ScriptFunctions.h"
#include "Save/UserInfo.h"
#include "Save/UserList.h"
#include "Shell/StoryLogic.h"

using flowtest::FlowRun;

namespace {

class StoryFlow : public flowtest::StepRun {
public:
    // The episode plays the quay (mode 1).
    static bool OnQuay() {
        CLogic* logic = GetLogic();
        if (g_gameState != kGameStateInGame || !logic || !logic->Episode) return false;
        CBaseBack* back = logic->Episode->GetCurrentBack();
        return logic->Episode->GetMode() == kEpisodBack && back && back->GetName() == L"Back_1.xml";
    }
};

}  // namespace

TEST_F(StoryFlow, NewPlayerEntersTheQuayAndContinuesThereAfterARestart) {
    steps = flowtest::AfterNewPlayer({
        [] { return OnQuay(); },
        [] { return g_selectDifficultyMenu->GetVisible() && g_selectDifficultyMenu->GetAnimState() == 0; },
        [] {
            EXPECT_TRUE(g_gameCore->GetScript()->RunCommand(L"BCasualClick"));
            return true;
        },
        [] { return !g_selectDifficultyMenu->GetVisible() && OnQuay(); },
    });
    ASSERT_EQ(RunSteps(3000), 0);
    ASSERT_EQ(next, steps.size() + 1) << "stopped at step " << next;
    const SUserInfo first = SavedPlayer();
    EXPECT_EQ(first.Difficulty, kDifficultyCasual);
    EXPECT_EQ(first.TutorialHints, 1);
    EXPECT_EQ(first.StepName, L"Step_003");
    EXPECT_EQ(first.EpisodeName, L"Ep1");
    EXPECT_EQ(first.EpisodState.Name, L"Ep1");
    EXPECT_EQ(first.EpisodState.CurrentBack, L"Back_1.xml");

    // Second start: Play continues the saved step.
    int firstStep = -1;
    steps = {
        [] { return g_gameState == kGameStateMainMenu && (g_requestedGameState = kGameStateInGame); },
        [&] {
            CLogic* logic = GetLogic();
            if (firstStep < 0 && logic && logic->Episode) firstStep = logic->StepIndex;
            return OnQuay();
        },
        [] {
            // Past the moment the window would come: it does not.
            static int frames = 0;
            EXPECT_FALSE(g_selectDifficultyMenu->GetVisible());
            return ++frames > 120;
        },
    };
    ASSERT_EQ(RunSteps(3000), 0);
    ASSERT_EQ(next, steps.size() + 1) << "stopped at step " << next;
    EXPECT_EQ(firstStep, 2);  // CalculateEpisod, without the intro or InitEpisod
    EXPECT_EQ(SavedPlayer().StepName, L"Step_003");
    EXPECT_EQ(log.Count(L"Invalid temp episod"), 0);
    EXPECT_EQ(log.Count(L"Start episod"), 0);
}
