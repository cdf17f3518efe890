// The whole program run in-process with a headless core, for the tests that
// drive it from start to end: the demo data (or a copy), a fresh save base,
// a hook on every loading step and on every turn of the frame loop, and a
// close request after the last turn.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "Shell/AppGlobals.h"
#include "Shell/Game.h"
#include "Shell/GameApp.h"
#include "Shell/LoadProgress.h"
#include "QRNCore/PlatformEvent.h"
#include "QRNCore/RenderSystem.h"
#include "QRNCore/Utf.h"
#include "QRNCore/WindowSystem.h"
#include "QRNGame/GameCore.h"
#include "QRNGame/GUIEditBox.h"
#include "QRNGame/GameSoundSystem.h"
#include "QRNGame/MouseCursor.h"
#include "QRNGame/ScriptFunctions.h"
#include "Shell/RunGame.h"
#include "Interface/Windows.h"
#include "Levels/BaseBack.h"
#include "Logic/BaseEpisod.h"
#include "Logic/Logic.h"
#include "Save/UserInfo.h"
#include "Save/UserList.h"
#include "Shell/StoryLogic.h"
#include "Support/LogCatcher.h"
#include "Support/PassIntro.h"
#include "Support/TempFolder.h"

namespace fs = std::filesystem;

namespace flowtest {

class FlowRun : public ::testing::Test {
protected:
    testsupport::TempFolder saveBase;
    testsupport::LogCatcher log{"log"};
    std::wstring dataFolder = qrncore::Utf8ToWide(QRN_SOURCE_ROOT "/Demo");
    // Each loading step moves the clock by `loadStep` seconds and then calls
    // onLoadStep with the step's number (from 0).
    double loadStep = 0.25;
    std::function<void(int)> onLoadStep;
    std::function<void(GameApp&, int)> onTurn;
    int loadSteps = 0;
    // Headless unless a test draws into a real window.
    qrncore::EPlatformBackend backend = qrncore::EPlatformBackend::Headless;
    // The main menu's start screen is clicked and its intro run quickly.
    bool passIntro = true;
    testsupport::CIntroPasser introPasser;

    int Run(int turns = 3) {
        // Each run starts as a new process would: no player in memory from
        // an earlier run (one that finished the story would leave the main
        // menu's notices pending).
        g_currentUser = SUserInfo();
        SRunOptions options;
        options.backend = backend;
        options.dataFolder = dataFolder;
        options.saveBase = saveBase.Wide();
        options.waitFrameTimer = false;
        options.onLoadStep = [this] {
            if (g_gameCore) g_gameCore->GetRender()->SetRecordDraws(true);  // tests read what was drawn
            if (g_gameApp) g_gameCore->AdvanceTime(loadStep);
            if (onLoadStep) onLoadStep(loadSteps);
            ++loadSteps;
        };
        int turn = 0;
        options.onTurn = [this, turns, &turn](GameApp& app) {
            g_gameCore->AdvanceTime(1.0 / 60.0);
            if (passIntro) introPasser.Turn();
            if (onTurn) onTurn(app, turn);
            if (++turn == turns) Close();
        };
        return RunGame(options);
    }
    static void Close() {
        qrncore::SPlatformEvent event;
        event.kind = qrncore::EPlatformEvent::CloseRequest;
        g_windowSys->InjectEvent(event);
    }
    fs::path SaveFolder() const { return fs::path(saveBase.Native()) / "OrvaneEntertainment" / "AmberHarborTale"; }
    fs::path CopyDemo(testsupport::TempFolder& into) {
        fs::copy(QRN_SOURCE_ROOT "/Demo", into.Native(), fs::copy_options::recursive);
        dataFolder = into.Wide();
        return into.Native();
    }
    // The profile "Greta" as the run left it on disk.
    SUserInfo SavedPlayer() const {
        std::ifstream in(SaveFolder() / "Users" / "Greta.dat", std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        SUserInfo player;
        EXPECT_TRUE(CUserList::ReadUser(player, bytes));
        return player;
    }
    void ExpectReleased() const {
        EXPECT_EQ(g_gameCore, nullptr);
        EXPECT_EQ(g_loadProgress, nullptr);
        EXPECT_EQ(g_mouseCursor, nullptr);
        EXPECT_GE(log.Find(L"GameCore Release OK."), 0);
    }
};

// A run played as a list of steps: each step is called on the turns until it
// says it is done; after the last one the window is closed. `everyTurn`, when
// set, runs first on every turn.
class StepRun : public FlowRun {
protected:
    std::vector<std::function<bool()>> steps;
    size_t next = 0;
    std::function<void()> everyTurn;

    int RunSteps(int turns) {
        next = 0;
        onTurn = [this](GameApp&, int) {
            if (everyTurn) everyTurn();
            if (next < steps.size() && steps[next]()) ++next;
            if (next == steps.size()) {
                ++next;
                Close();
            }
        };
        return Run(turns);
    }
};

// The steps of a first Play, followed by `rest`: the main menu asks for a
// name, "Greta" is typed into the name window and OK pressed.
inline std::vector<std::function<bool()>> AfterNewPlayer(std::initializer_list<std::function<bool()>> rest) {
    std::vector<std::function<bool()>> steps = {
        [] { return g_gameState == kGameStateMainMenu && (g_requestedGameState = kGameStateUserNameFromPlay); },
        [] {
            if (g_gameState != kGameStateUserNameFromPlay || g_userNameMenu->GetAnimState() != 0) return false;
            qrncore::SPlatformEvent event;
            event.kind = qrncore::EPlatformEvent::Text;
            event.text = "Greta";
            g_windowSys->InjectEvent(event);
            return true;
        },
        [] {
            return !g_userNameMenu->GetEdit()->GetText().empty() && g_gameCore->GetScript()->RunCommand(L"UserNBCOk");
        },
    };
    steps.insert(steps.end(), rest);
    return steps;
}

// A step of a run: once the quay's funnel tutorial pop-up is up (it comes
// with the difficulty window), the player closes it with "do not show tips
// again", so no other follows and the episode's actions get through.
inline bool CloseQuayTutorialHint() {
    CLogic* logic = GetLogic();
    CBaseBack* quay = logic && logic->Episode ? logic->Episode->GetCurrentBack() : nullptr;
    if (!quay || !quay->IsTutorialHintShown()) return false;
    g_currentUser.TutorialHints = 0;
    quay->CancelTutorialHint();
    return !quay->IsTutorialHintShown();
}

}  // namespace flowtest
