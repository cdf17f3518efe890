// Harbour Street of the demo in the whole program, headless, with the timing
// a play script cannot see: the office key turned in the door's lock opens
// the door half a second later, not at once, and the strongbox behind it
// comes into play with it; the lighthouse key turned in the gate's lock
// swings the gate open during a camera move, and the portal to the gallery
// opens only once the view is back. The gate is a key-frame animation: it
// swings while the view is on it, holds open, and stands open again when
// the player comes back to the street.
#include "FlowRunSupport.h"

#include "Levels/BackObjectAs.h"
#include "Objects/MaxAnim.h"
#include "Shell/AppGlobals.h"

#include "Interface/SelectDifficultyMenu.h"
#include "Interface/Windows.h"
#include "Levels/BaseBack.h"
#include "Logic/BaseEpisod.h"
#include "Logic/Logic.h"
#include "QRNGame/GUIEditBox.h"
#include "QRNGame/ScriptFunctions.h"
#include "Save/UserInfo.h"
#include "Shell/StoryLogic.h"

using flowtest::FlowRun;

namespace {

CBaseBack* Street() {
    CLogic* logic = GetLogic();
    if (g_gameState != kGameStateInGame || !logic || !logic->Episode) return nullptr;
    CBaseBack* back = logic->Episode->GetCurrentBack();
    if (logic->Episode->GetMode() != kEpisodBack || !back || back->GetName() != L"Back_3.xml") return nullptr;
    return back;
}

int TaskState(const wchar_t* kind, const wchar_t* name) {
    return g_currentUser.EpisodState.GetSimpleTaskState(kind, name);
}

CMaxAnim* Gate() { return Street() ? Street()->GetBackObjectAs<CMaxAnim>(L"B3Vorota") : nullptr; }

// How far the gate has turned from shut: its model's right axis leaves x.
float GateTurn() {
    CMaxAnim* gate = Gate();
    if (!gate || !gate->GetDriven()) return -1.0f;
    const qrnmath::Vec3f up = gate->GetDriven()->GetUp3D();
    return std::abs(up.x);
}

int StreetEnd() {
    SBackProgress progress;
    return g_currentUser.EpisodState.FindBackProgress(L"Back_3.xml", progress) ? progress.End : -1;
}

}  // namespace

TEST_F(FlowRun, TheStreetsDoorOpensHalfASecondAfterTheKeyAndTheGateOpensItsPortalAfterTheCameraMove) {
    std::vector<std::function<bool()>> steps;
    size_t next = 0;
    int turn = 0;
    int keyTurn = -1, doorOpenTurn = -1, endBefore = -1;
    int gateTurn = -1, gateOpenTurn = -1, portalTurn = -1;
    bool portalClosedWhileGateOpened = false;
    int gateStateWhileOpening = -1, gateStateOpen = -1, gateStateAgain = -1;
    float gateTurnShut = -1.0f, gateTurnOpen = -1.0f, gateTurnAgain = -1.0f;
    steps = flowtest::AfterNewPlayer({
        [] { return g_selectDifficultyMenu->GetVisible() && g_selectDifficultyMenu->GetAnimState() == 0 &&
                    g_gameCore->GetScript()->RunCommand(L"BCasualClick"); },
        // The funnel's tutorial pop-up came up with the window.
        [] { return !g_selectDifficultyMenu->GetVisible() && flowtest::CloseQuayTutorialHint(); },
        [] {
            CLogic* logic = GetLogic();
            return !g_selectDifficultyMenu->GetVisible() && logic && logic->Episode &&
                   logic->Episode->RunAction(L"a_go_Back_3", ERunType::Plain, nullptr, -1) >= 0;
        },
        [] { return Street() && Street()->IsIdle(); },
        // The key turns: what the push click runs once the key is on the door.
        [&] {
            endBefore = StreetEnd();
            EXPECT_FALSE(Street()->IsObjectVisible(L"B3Dver_open"));
            EXPECT_FALSE(Street()->IsObjectVisible(L"S_B3Seif"));
            EXPECT_TRUE(Street()->IsObjectVisible(L"B3Dver"));
            GetLogic()->Episode->RunAction(L"del_push_OfficeKey", ERunType::Plain, nullptr, -1);
            keyTurn = turn;
            return true;
        },
        [&] {
            if (!Street() || !Street()->IsObjectVisible(L"B3Dver_open")) return false;
            doorOpenTurn = turn;
            return true;
        },
        [&] {
            if (!Street()) return false;
            EXPECT_TRUE(Street()->IsObjectVisible(L"S_B3Seif"));
            EXPECT_EQ(TaskState(L"region", L"B3Seif"), 1);
            EXPECT_EQ(StreetEnd(), endBefore - 1);
            return Street()->IsIdle();
        },
        // The lighthouse key turns in the gate.
        [&] {
            EXPECT_NE(TaskState(L"portal", L"B3Back4"), 1);
            gateTurnShut = GateTurn();
            GetLogic()->Episode->RunAction(L"del_push_LighthouseKey", ERunType::Plain, nullptr, -1);
            gateTurn = turn;
            return true;
        },
        [&] {
            if (!Street() || !Street()->IsObjectVisible(L"B3Vorota_open")) return false;
            gateOpenTurn = turn;
            portalClosedWhileGateOpened = TaskState(L"portal", L"B3Back4") != 1;
            gateStateWhileOpening = Gate() ? Gate()->GetState() : -1;
            return true;
        },
        [&] {
            if (TaskState(L"portal", L"B3Back4") != 1) return false;
            portalTurn = turn;
            gateStateOpen = Gate() ? Gate()->GetState() : -1;
            gateTurnOpen = GateTurn();
            return true;
        },
        // To the quay and back: the gate stands open.
        [] { return Street() && Street()->IsIdle() && GetLogic()->Episode->RunAction(L"a_go_Back_1", ERunType::Plain, nullptr, -1) >= 0; },
        [] { return !Street(); },
        [] {
            CLogic* logic = GetLogic();
            CBaseBack* back = logic->Episode->GetCurrentBack();
            return back && back->GetName() == L"Back_1.xml" && back->IsIdle() &&
                   logic->Episode->RunAction(L"a_go_Back_3", ERunType::Plain, nullptr, -1) >= 0;
        },
        [&] {
            if (!Street() || !Street()->IsIdle()) return false;
            gateStateAgain = Gate() ? Gate()->GetState() : -1;
            gateTurnAgain = GateTurn();
            return true;
        },
    });
    onTurn = [&](GameApp&, int) {
        ++turn;
        if (next < steps.size() && steps[next]()) ++next;
        if (next == steps.size()) {
            ++next;
            Close();
        }
    };
    ASSERT_EQ(Run(4000), 0);
    ASSERT_EQ(next, steps.size() + 1) << "stopped at step " << next;

    // Half a second of 1/60 s frames, give or take the frame it falls in.
    EXPECT_GE(doorOpenTurn - keyTurn, 29);
    EXPECT_LE(doorOpenTurn - keyTurn, 32);
    // The gate opens once the view has moved onto it, and the portal a
    // second's rest and the move back after that.
    EXPECT_GT(gateOpenTurn - gateTurn, 5);
    EXPECT_TRUE(portalClosedWhileGateOpened);
    EXPECT_GT(portalTurn - gateOpenTurn, 60);
    EXPECT_EQ(StreetEnd(), endBefore - 2);
    // Shut, swinging (played to the end), held open, and open on re-entry.
    EXPECT_NEAR(gateTurnShut, 0.0f, 1e-4f);
    EXPECT_EQ(gateStateWhileOpening, CMaxAnim::kPlayToEnd);
    EXPECT_EQ(gateStateOpen, CMaxAnim::kHeld);
    EXPECT_NEAR(gateTurnOpen, 1.0f, 1e-4f);
    EXPECT_EQ(gateStateAgain, CMaxAnim::kHeld);
    EXPECT_NEAR(gateTurnAgain, 1.0f, 1e-4f);
    EXPECT_EQ(log.CountProblems(), 0) << testing::PrintToString(log.ProblemTexts());
}
