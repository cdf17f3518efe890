// The Lighthouse Gallery and the end of the main story in the whole
// program, run headless on a copy of the demo whose episode has two test
// actions: one carries a new player from the quay into the gallery with
// every earlier scene's work counted, one does the lamp's three items. What
// the gallery refuses and what it stores is checked along the way: the
// signal board does not open before the lamp is ready, the amber shell gives
// entry 1 once, the spyglass the diary's third page; in the puzzle the panel
// shows the skip, which does nothing until charged and then sets the board;
// the player is back in the gallery under the lamp-lighting clip, and the
// episode ends after it, into the final clip.
#include <algorithm>
#include <fstream>
#include <memory>
#include <sstream>

#include "FlowRunSupport.h"

#include "Interface/DataWindow.h"
#include "Interface/GamePanel.h"
#include "Interface/SelectDifficultyMenu.h"
#include "Interface/Windows.h"
#include "Levels/BackObjectAs.h"
#include "Levels/BaseBack.h"
#include "Logic/BaseEpisod.h"
#include "Logic/Logic.h"
#include "Objects/MaxAnim.h"
#include "QRNCore/RenderSystem.h"
#include "QRNGame/GUIEditBox.h"
#include "QRNGame/ScriptFunctions.h"
#include "Roliki/BaseRolik.h"
#include "Save/UserInfo.h"
#include "Shell/AppGlobals.h"
#include "Shell/StoryLogic.h"

using flowtest::FlowRun;

namespace {

// Test-only episode actions, added to the copy's Ep1_Story.xml.
constexpr const char* kTestActions = R"(
    <Action Name="a_test_gallery">
      <Run Type="End" par1="Back_1.xml"/><Run Type="End" par1="Back_1.xml"/><Run Type="End" par1="Back_1.xml"/>
      <Run Type="End" par1="Back_1.xml"/><Run Type="End" par1="Back_1.xml"/><Run Type="End" par1="Back_1.xml"/>
      <Run Type="End" par1="Back_3.xml"/><Run Type="End" par1="Back_3.xml"/><Run Type="End" par1="Back_3.xml"/>
      <Run Type="End" par1="Back_3.xml"/><Run Type="End" par1="Back_3.xml"/><Run Type="End" par1="Back_3.xml"/>
      <Run Type="End" par1="Back_3_Hog.xml"/><Run Type="End" par1="Back_3_Hog.xml"/>
      <Open Type="Level" par1="Back_4.xml"/>
    </Action>
    <Action Name="a_test_lamp_ready">
      <Delete Type="Sadanie_simple" par1="push" par2="Funnel"/>
      <Delete Type="Sadanie_simple" par1="push" par2="Wick"/>
      <Delete Type="Sadanie_complex" par1="push" par2="OilCan"/>
      <Run Type="End" par1="Back_4.xml"/><Run Type="End" par1="Back_4.xml"/><Run Type="End" par1="Back_4.xml"/>
    </Action>
)";

// Interface points of the gallery's things (a scene point (x, z) lies at
// (x + 512, 384 - z)) and of the panel's skip button.
struct SPoint {
    float x, y;
};
constexpr SPoint kBoard{712, 394}, kShell{392, 624}, kSpyglass{92, 184}, kSkip{982, 722}, kEntryClose{750, 188};

class GalleryFlow : public flowtest::StepRun {
public:
    testsupport::TempFolder demoCopy;
    bool pressed = false;
    bool moved = false;

    void SetUp() override {
        const fs::path root = CopyDemo(demoCopy);
        const fs::path story = root / "DataLoc" / "Episodes" / "Ep1_Story.xml";
        std::stringstream text;
        text << std::ifstream(story).rdbuf();
        std::string xml = text.str();
        const size_t end = xml.rfind("</Actions>");
        ASSERT_NE(end, std::string::npos);
        xml.insert(end, kTestActions);
        std::ofstream(story, std::ios::trunc) << xml;
        // A click's release comes on the turn after its press.
        everyTurn = [this] {
            if (!pressed) return;
            g_windowSys->InjectEvent({qrncore::EPlatformEvent::Button, qrncore::MOUSE_LEFT, 0, false});
            pressed = false;
        };
    }

    // A click as a player makes it: the move in one turn, the press in the
    // next, the release in the one after. Positions are interface points,
    // mapped to the window as the cursor maps them back.
    bool Click(SPoint at) {
        if (!moved) {
            // The pointer is in the window (a real one enters it first).
            g_windowSys->InjectEvent({qrncore::EPlatformEvent::MouseInside, 0, 0, true});
            const qrnmath::Vec2f pixel = g_mouseCursor->WindowPointFor({at.x, at.y});
            g_windowSys->InjectEvent({qrncore::EPlatformEvent::MouseMove, static_cast<int>(pixel.x + 0.5f),
                                     static_cast<int>(pixel.y + 0.5f), false});
            moved = true;
            return false;
        }
        g_windowSys->InjectEvent({qrncore::EPlatformEvent::Button, qrncore::MOUSE_LEFT, 0, true});
        moved = false;
        pressed = true;
        return true;
    }
    static CBaseEpisod* Episode() {
        CLogic* logic = GetLogic();
        return g_gameState == kGameStateInGame && logic ? logic->Episode : nullptr;
    }
    // The episode plays the back `name`, idle, in mode 1.
    static bool On(const wchar_t* name) {
        CBaseEpisod* episode = Episode();
        CBaseBack* back = episode ? episode->GetCurrentBack() : nullptr;
        return episode && episode->GetMode() == kEpisodBack && back && back->GetName() == name && back->IsIdle();
    }
    static bool RunEpisodeAction(const wchar_t* name) {
        CBaseEpisod* episode = Episode();
        EXPECT_NE(episode, nullptr);
        return episode && episode->RunAction(name, ERunType::Plain, nullptr, -1) != 0;
    }
    // Lets `frames` turns pass.
    static std::function<bool()> Pause(int frames) {
        auto left = std::make_shared<int>(frames);
        return [left] { return --*left <= 0; };
    }
    static bool HasPage(const wchar_t* page) {
        const auto& pages = g_currentUser.DiaryPages;
        return std::find(pages.begin(), pages.end(), page) != pages.end();
    }
};

}  // namespace

TEST_F(GalleryFlow, TheBoardWaitsForTheLampAndItsChargedSkipEndsTheStory) {
    bool lampOverGallery = false;
    std::wstring stepUnderLamp;
    steps = flowtest::AfterNewPlayer({
        [] { return g_selectDifficultyMenu->GetVisible() && g_selectDifficultyMenu->GetAnimState() == 0; },
        [] { return g_gameCore->GetScript()->RunCommand(L"BCasualClick"); },
        // The funnel's tutorial pop-up came up with the window.
        [] { return !g_selectDifficultyMenu->GetVisible() && flowtest::CloseQuayTutorialHint(); },
        [] { return On(L"Back_1.xml"); },
        [] { return RunEpisodeAction(L"a_test_gallery"); },
        [] { return On(L"Back_4.xml"); },

        // The board before the lamp has its oil, funnel and wick: a tip, no puzzle.
        [this] { return Click(kBoard); },
        Pause(90),
        [] {
            EXPECT_TRUE(On(L"Back_4.xml")) << "the board opened before the lamp was ready";
            return true;
        },

        // The amber shell: collectible 1, its entry window; closed by its cross.
        [this] { return Click(kShell); },
        [] { return g_dataWindow && g_dataWindow->GetVisible() && g_dataWindow->GetState() == 0; },
        [] {
            EXPECT_EQ(g_dataWindow->GetEntry(), 1);
            EXPECT_EQ(g_currentUser.Collectibles, std::vector<int32_t>{1});
            return true;
        },
        [this] { return Click(kEntryClose); },
        [] { return !g_dataWindow->GetVisible() && On(L"Back_4.xml"); },

        // The spyglass: out to the fleet and back, the diary's third page.
        [this] { return Click(kSpyglass); },
        [] { return !On(L"Back_4.xml"); },
        [] { return HasPage(L"page_03") && On(L"Back_4.xml"); },

        // The lamp ready: the board leads into its puzzle, the panel offers the skip.
        [] { return RunEpisodeAction(L"a_test_lamp_ready"); },
        [this] { return Click(kBoard); },
        [] { return On(L"Back_21_MG13.xml"); },
        [] {
            EXPECT_EQ(g_gamePanel->GetPanelMode(), CGamePanel::kModeMiniGame);
            EXPECT_LT(g_currentUser.SkipTimer, 5.0f) << "the skip charges from empty";
            return true;
        },
        // Not charged yet: a click on its place does nothing.
        [this] { return Click(kSkip); },
        Pause(60),
        [] {
            EXPECT_TRUE(On(L"Back_21_MG13.xml")) << "the skip worked before it was charged";
            g_currentUser.SkipTimer = g_gamePanel->GetSkipLimit() - 0.05f;
            return true;
        },
        Pause(10),
        [this] { return Click(kSkip); },

        // Back in the gallery under the lamp; the episode ends after the clip.
        [&] {
            const CBaseRolik* lamp = GetLogic()->OverlayClip();
            if (!lamp || lamp->GetName() != L"LampLit") return false;
            lampOverGallery = Episode() && Episode()->GetCurrentBack() &&
                              Episode()->GetCurrentBack()->GetName() == L"Back_4.xml";
            stepUnderLamp = g_currentUser.StepName;
            const SEpisodState& state = g_currentUser.EpisodState;
            EXPECT_EQ(state.GetSimpleTaskState(L"portal", L"B4Back21"), kTaskStateDeleted);
            EXPECT_TRUE(state.IsBackEndDone(L"Back_21_MG13.xml"));
            return true;
        },
        [] {
            CLogic* logic = GetLogic();
            return logic && logic->Clip && logic->Clip->GetName() == L"FinalLoop";
        },
    });
    ASSERT_EQ(RunSteps(20000), 0);
    ASSERT_EQ(next, steps.size() + 1) << "stopped at step " << next;
    EXPECT_TRUE(lampOverGallery);
    EXPECT_EQ(stepUnderLamp, L"Step_003") << "the episode ended before the lamp's clip";
    EXPECT_EQ(log.CountProblems(), 0) << testing::PrintToString(log.ProblemTexts());
}

// The gallery's effects while the player looks on: the pennant loops from
// the start action, and the amber shell's two models cross-fade in the
// frames drawn (one fades out as the other fades in), without a problem
// logged.
TEST_F(GalleryFlow, ThePennantLoopsAndTheShellCrossFadesWithItsGlow) {
    int loopFrames = 0, wraps = 0, fadeFrames = 0;
    float lastTime = -1.0f;
    auto watch = std::make_shared<int>(8 * 60);
    steps = flowtest::AfterNewPlayer({
        [] { return g_selectDifficultyMenu->GetVisible() && g_selectDifficultyMenu->GetAnimState() == 0; },
        [] { return g_gameCore->GetScript()->RunCommand(L"BCasualClick"); },
        [] { return !g_selectDifficultyMenu->GetVisible() && flowtest::CloseQuayTutorialHint(); },
        [] { return On(L"Back_1.xml"); },
        [] { return RunEpisodeAction(L"a_test_gallery"); },
        [] { return On(L"Back_4.xml"); },
        [&] {
            CBaseBack* gallery = Episode()->GetCurrentBack();
            CMaxAnim* pennant = gallery ? gallery->GetBackObjectAs<CMaxAnim>(L"B4Flag") : nullptr;
            if (pennant && pennant->GetState() == CMaxAnim::kLoop) {
                ++loopFrames;
                if (pennant->GetTime() < lastTime) ++wraps;
                lastTime = pennant->GetTime();
            }
            float shell = -1.0f, glow = -1.0f;
            for (const qrncore::SDrawRecord& draw : g_renderSys->GetDrawRecord()) {
                if (draw.what == L"B4Yantar") shell = draw.materialAlpha;
                if (draw.what == L"B4Yantar_glow") glow = draw.materialAlpha;
            }
            if (shell > 0.05f && shell < 0.95f && glow > 0.05f && std::abs(shell + glow - 1.0f) < 0.02f) ++fadeFrames;
            return --*watch <= 0;
        },
    });
    ASSERT_EQ(RunSteps(20000), 0);
    ASSERT_EQ(next, steps.size() + 1) << "stopped at step " << next;
    EXPECT_EQ(loopFrames, 8 * 60);
    EXPECT_GE(wraps, 4);  // a loop of 4/3 s, eight seconds long
    EXPECT_GT(fadeFrames, 30);
    EXPECT_EQ(log.CountProblems(), 0) << testing::PrintToString(log.ProblemTexts());
}
