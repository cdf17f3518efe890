// The end of the first episode in the whole program, run headless on a copy
// of the demo whose episode has one more action, written as the story's last
// action is written: the lamp's clip over the scene, then the episode's own
// End counted down after a delay. The scenes' work is taken as done; the
// action runs on the quay. The lamp plays, fades out over the quay and is
// unloaded by the level; then the End reaches 0, the episode leaves the quay,
// the position is saved and the story moves on to the final clip.
#include "FlowRunSupport.h"

#include "Interface/SelectDifficultyMenu.h"
#include "Interface/Windows.h"
#include "Levels/BaseLevel.h"
#include "Logic/BaseEpisod.h"
#include "Logic/Logic.h"
#include "QRNGame/GUIEditBox.h"
#include "QRNGame/ScriptFunctions.h"
#include "Roliki/BaseRolik.h"
#include "Save/UserInfo.h"
#include "Save/UserList.h"
#include "Shell/AppGlobals.h"
#include "Shell/StoryLogic.h"

using flowtest::FlowRun;

namespace {

constexpr const char* kLampAction = R"(
    <Action Name="a_lamp_then_end">
      <Run Type="Rolik" par1="LampLit"/>
      <Run Type="End" time="8"/>
    </Action>
  </Actions>)";

class EpisodeEndFlow : public flowtest::StepRun {
public:
    static CBaseEpisod* Episode() {
        CLogic* logic = GetLogic();
        return g_gameState == kGameStateInGame && logic ? logic->Episode : nullptr;
    }
    static CBaseLevel* Quay() {
        CBaseEpisod* episode = Episode();
        if (!episode || episode->GetMode() != kEpisodBack) return nullptr;
        auto* level = dynamic_cast<CBaseLevel*>(episode->GetCurrentBack());
        return level && level->GetName() == L"Back_1.xml" ? level : nullptr;
    }
    static void Inject(qrncore::SPlatformEvent event) { g_windowSys->InjectEvent(event); }
};

TEST_F(EpisodeEndFlow, TheLampFadesOverTheQuayThenTheEpisodeEndsIntoTheFinalClip) {
    testsupport::TempFolder demo;
    const fs::path root = CopyDemo(demo);
    const fs::path story = root / "DataLoc" / "Episodes" / "Ep1_Story.xml";
    std::string text;
    {
        std::ifstream in(story, std::ios::binary);
        text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    const size_t actionsEnd = text.rfind("</Actions>");
    ASSERT_NE(actionsEnd, std::string::npos);
    text.replace(actionsEnd, std::string("</Actions>").size(), kLampAction);
    ASSERT_TRUE(demo.Write("DataLoc/Episodes/Ep1_Story.xml", text));

    CBaseRolik* lamp = nullptr;
    float lowestAlpha = 2.0f;
    bool unloadedOnQuay = false;
    SUserInfo saved;
    steps = flowtest::AfterNewPlayer({
        [] { return g_selectDifficultyMenu->GetVisible() && g_selectDifficultyMenu->GetAnimState() == 0; },
        [] {
            EXPECT_TRUE(g_gameCore->GetScript()->RunCommand(L"BCasualClick"));
            return true;
        },
        [] { return !g_selectDifficultyMenu->GetVisible() && Quay(); },
        // The funnel's tutorial pop-up came up with the window.
        [] { return !g_selectDifficultyMenu->GetVisible() && flowtest::CloseQuayTutorialHint(); },
        // Every scene's work done; the episode's own End is still 1.
        [&] {
            for (auto& [back, progress] : g_currentUser.EpisodState.Progress) progress.End = 0;
            EXPECT_EQ(g_currentUser.EpisodState.End, 1);
            Episode()->RunAction(L"a_lamp_then_end", ERunType::Plain, nullptr, -1);
            lamp = GetLogic()->OverlayClip();
            EXPECT_TRUE(lamp && lamp->GetName() == L"LampLit");
            EXPECT_EQ(Episode()->GetMode(), kEpisodClip);
            return true;
        },
        // Back on the quay at once; the lamp fades over it and the level
        // unloads it, while the episode goes on.
        [] { return Quay() != nullptr; },
        [&] {
            CBaseLevel* quay = Quay();
            if (!quay) return true;
            if (GetLogic()->OverlayClip()) {
                lowestAlpha = std::min(lowestAlpha, quay->OverlayClipAlpha);
                return false;
            }
            unloadedOnQuay = !lamp->IsLoaded();
            return true;
        },
        // The End reaches 0: the quay is left and the final clip plays.
        [&] {
            CLogic* logic = GetLogic();
            if (!logic || logic->Mode != 1 || !logic->Clip || logic->Clip->GetName() != L"FinalLoop") return false;
            EXPECT_EQ(logic->Episode, nullptr);
            saved = SavedPlayer();
            return true;
        },
    });
    ASSERT_EQ(RunSteps(3000), 0);
    ASSERT_EQ(next, steps.size() + 1) << "stopped at step " << next;
    EXPECT_LT(lowestAlpha, 0.0f) << "faded out over the quay";
    EXPECT_TRUE(unloadedOnQuay) << "the level unloaded it";
    // The position saved as the quay was left: the episode done, no clip to replay.
    EXPECT_EQ(saved.StepName, L"Step_003");
    EXPECT_EQ(saved.EpisodState.End, 0);
    EXPECT_EQ(saved.CurrentRolik, L"");
    ExpectReleased();
}

}  // namespace
