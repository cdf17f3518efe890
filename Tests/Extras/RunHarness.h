// A scripted player for runs of the whole program on the demo data: steps
// that each run once per frame until they answer true, with clicks on
// windows' children through injected mouse events.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <vector>

#include "Shell/AppGlobals.h"
#include "Shell/Game.h"
#include "Shell/GameApp.h"
#include "Interface/MainMenuWindows.h"
#include "Support/PassIntro.h"
#include "Interface/Windows.h"
#include "QRNCore/Desktop/DesktopWallpaper.h"
#include "QRNCore/InputSystem.h"
#include "QRNCore/PlatformEvent.h"
#include "QRNCore/Utf.h"
#include "QRNCore/WindowSystem.h"
#include "QRNGame/GameCore.h"
#include "QRNGame/ScriptFunctions.h"
#include "Shell/RunGame.h"
#include "Save/UserInfo.h"
#include "Support/LogCatcher.h"
#include "Support/TempFolder.h"

// A scripted player: each step runs once per frame until it answers true.
class ExtrasRun : public ::testing::Test {
public:
    // Auto: a real window when a display is there.
    qrncore::EPlatformBackend backend = qrncore::EPlatformBackend::Headless;

protected:
    testsupport::TempFolder saveBase;
    testsupport::TempFolder home;
    std::vector<std::function<bool()>> steps;
    size_t done = 0;
    testsupport::LogCatcher log{"log"};
    // Times play was entered (the in-game state applied).
    int playStarts = 0;
    int lastState = -1;
    int PlayStarts() const { return playStarts; }
    int turn = 0;
    testsupport::CIntroPasser introPasser;
    std::chrono::steady_clock::time_point started = std::chrono::steady_clock::now();

    void TearDown() override { SetWallpaperService(nullptr); }

    void Run() {
        started = std::chrono::steady_clock::now();
        SRunOptions options;
        options.backend = backend;
        options.dataFolder = qrncore::Utf8ToWide(QRN_SOURCE_ROOT "/Demo");
        options.saveBase = saveBase.Wide();
        options.waitFrameTimer = false;
        options.onLoadStep = [this] {
            if (g_gameApp && backend == qrncore::EPlatformBackend::Headless) g_gameCore->AdvanceTime(0.25);
        };
        options.onTurn = [this](GameApp&) {
            if (backend == qrncore::EPlatformBackend::Headless) g_gameCore->AdvanceTime(1.0 / 60.0);
            introPasser.Turn();
            if (g_gameState == kGameStateInGame && lastState != kGameStateInGame) ++playStarts;
            lastState = g_gameState;
            if (done < steps.size() && steps[done]()) ++done;
            // Headless time is the frames'; a real window's is the clock's
            // (its logos and loading take seconds).
            ++turn;
            const bool late = backend == qrncore::EPlatformBackend::Headless
                                  ? turn > 6000
                                  : std::chrono::steady_clock::now() - started > std::chrono::seconds(120);
            if (done == steps.size() || late) Close();
        };
        ResetMainMenuWindows();
        ASSERT_EQ(RunGame(options), 0);
        EXPECT_EQ(done, steps.size()) << "stopped at step " << done << " in state " << g_gameState << " after "
                                      << turn << " frames";
    }
    static void Close() {
        qrncore::SPlatformEvent event;
        event.kind = qrncore::EPlatformEvent::CloseRequest;
        g_windowSys->InjectEvent(event);
    }
    static void Inject(qrncore::EPlatformEvent kind, int a, int b, bool down) {
        g_windowSys->InjectEvent({kind, a, b, down});
    }
    // Steps.
    void Then(std::function<bool()> step) { steps.push_back(std::move(step)); }
    void Do(std::function<void()> action) {
        Then([action] { return action(), true; });
    }
    void WaitFor(std::function<bool()> condition) { Then(std::move(condition)); }
    void Wait(int frames) {
        auto left = std::make_shared<int>(frames);
        Then([left] { return --*left <= 0; });
    }
    // A click on a child of a window: press in one frame, release in the next.
    void Click(std::function<qrngame::CGUIBaseObject*()> window, const wchar_t* child) {
        Do([window, child] {
            const qrngame::SGUIRect r = window()->GetChild(child)->GetRect();
            Inject(qrncore::EPlatformEvent::MouseMove, static_cast<int>(r.CenterX()), static_cast<int>(r.CenterY()),
                   false);
            Inject(qrncore::EPlatformEvent::Button, qrncore::MOUSE_LEFT, 0, true);
        });
        Do([] { Inject(qrncore::EPlatformEvent::Button, qrncore::MOUSE_LEFT, 0, false); });
        Wait(2);
    }
    void Command(const wchar_t* name) {
        Do([name] { g_gameCore->GetScript()->RunCommand(name); });
    }
    // The menu is up; the pointer is over the window, as a player's is.
    void WaitForMenu() {
        WaitFor([] {
            if (g_gameState != kGameStateMainMenu || !g_mainMenu) return false;
            Inject(qrncore::EPlatformEvent::MouseInside, 0, 0, true);
            return true;
        });
    }
};

