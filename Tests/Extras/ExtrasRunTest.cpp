// The whole program run headless on the demo data, driven through injected
// mouse events and the menu's commands: the extras locked on a fresh
// profile, the chooser and game-won notice right after the game was
// completed, the bonus started afresh, the warning's No and Yes, and the
// extras' wallpaper saved into a temporary home. The story itself does not
// run yet, so "play" ends at the state request and the profile's fields.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <vector>

#include "AppGlobals.h"
#include "Game.h"
#include "GameApp.h"
#include "Interface/MainMenuWindows.h"
#include "Interface/Windows.h"
#include "QRNCore/Desktop/DesktopWallpaper.h"
#include "QRNCore/InputSystem.h"
#include "QRNCore/PlatformEvent.h"
#include "QRNCore/Utf.h"
#include "QRNCore/WindowSystem.h"
#include "QRNGame/GameCore.h"
#include "QRNGame/ScriptFunctions.h"
#include "RunGame.h"
#include "Save/UserInfo.h"
#include "Support/LogCatcher.h"
#include "Support/TempFolder.h"

namespace {

// A scripted player: each step runs once per frame until it answers true.
class ExtrasRun : public ::testing::Test {
protected:
    testsupport::TempFolder saveBase;
    testsupport::TempFolder home;
    std::vector<std::function<bool()>> steps;
    size_t done = 0;
    testsupport::LogCatcher log{"log"};
    // Play was entered: without a story the flow logs it and comes back.
    int PlayStarts() const { return log.Count(L"The story could not start"); }
    int turn = 0;

    void TearDown() override { SetWallpaperService(nullptr); }

    void Run() {
        SRunOptions options;
        options.backend = qrncore::EPlatformBackend::Headless;
        options.dataFolder = qrncore::Utf8ToWide(QRN_SOURCE_ROOT "/Demo");
        options.saveBase = saveBase.Wide();
        options.waitFrameTimer = false;
        options.onLoadStep = [] { if (g_gameApp) mGameCore->AdvanceTime(0.25); };
        options.onTurn = [this](GameApp&) {
            mGameCore->AdvanceTime(1.0 / 60.0);
            if (done < steps.size() && steps[done]()) ++done;
            if (done == steps.size() || ++turn > 6000) Close();
        };
        ResetMainMenuWindows();
        ASSERT_EQ(RunGame(options), 0);
        EXPECT_EQ(done, steps.size()) << "stopped at step " << done << " in state " << g_gameState << " after "
                                      << turn << " frames";
    }
    static void Close() {
        qrncore::SPlatformEvent event;
        event.kind = qrncore::EPlatformEvent::CloseRequest;
        mWindowSys->InjectEvent(event);
    }
    static void Inject(qrncore::EPlatformEvent kind, int a, int b, bool down) {
        mWindowSys->InjectEvent({kind, a, b, down});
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
        Do([name] { mGameCore->GetScript()->RunCommand(name); });
    }
    // The demo has no main menu form yet: the menu's stand-in is made here,
    // as the loader will make it once its form exists, and shown.
    void WaitForMenu() {
        WaitFor([] {
            if (g_gameState != kGameStateMainMenu) return false;
            if (!g_mainMenu) {
                Inject(qrncore::EPlatformEvent::MouseInside, 0, 0, true);
                g_mainMenu = new CMainMenu(mGameCore);
                g_mainMenu->OnShown();
            }
            return true;
        });
    }
};

}  // namespace

TEST_F(ExtrasRun, LockedThenUnlockedBonusAndTheSwitchWarning) {
    WaitForMenu();
    Do([] { g_currentUser.Name = L"Ada"; });
    Command(L"MainBCExtras");
    Then([] { return g_bonusDisableMenu->GetVisible() && !g_extrasMenu->GetVisible(); });
    Wait(40);
    Click([] { return g_bonusDisableMenu; }, L"BOk");
    WaitFor([] { return !g_bonusDisableMenu->GetVisible(); });

    // Just after the main game was completed, the menu shows again.
    Do([] {
        g_currentUser.GameCompleted = 1;
        g_currentUser.BonusUnlockCount = 1;
        g_currentUser.CurrentGame = 1;
        g_currentUser.StepName = L"Step_020";
        g_currentUser.SetCounter(L"Wick", 1);
        g_mainMenu->OnShown();
    });
    Then([] {
        return g_playMenu->GetVisible() && g_winMenu->GetVisible() && g_playMenu->IsGlowing() &&
               g_currentUser.BonusUnlockCount == 2;
    });
    Wait(60);
    Click([] { return g_winMenu; }, L"BOk");
    WaitFor([] { return !g_winMenu->GetVisible(); });
    // The chooser waited under the notice; it opens now.
    WaitFor([] { return g_playMenu->GetAnimState() == 0; });
    // Bonus from the main game: the warning; No keeps everything.
    Click([] { return g_playMenu; }, L"B2");
    Then([] { return g_warningMenu->GetVisible() != 0; });
    Wait(60);
    Click([] { return g_warningMenu; }, L"BNo");
    WaitFor([] { return !g_warningMenu->GetVisible(); });
    Then([this] {
        return g_currentUser.CurrentGame == 1 && g_currentUser.StepName == L"Step_020" &&
               g_currentUser.HasCounter(L"Wick") && PlayStarts() == 0;
    });
    // Yes: the bonus from its start, and play is requested.
    Click([] { return g_playMenu; }, L"B2");
    Wait(60);
    Click([] { return g_warningMenu; }, L"BYes");
    WaitFor([this] { return PlayStarts() == 1; });
    Then([] {
        return g_currentUser.CurrentGame == 2 && g_currentUser.StepName == L"Step_005" &&
               !g_currentUser.HasCounter(L"Wick");
    });
    // No story yet: the flow comes back to the menu, where B1 warns again.
    WaitForMenu();
    Command(L"MainBCPlay");
    WaitFor([] { return g_playMenu->GetVisible() && g_playMenu->GetAnimState() == 0; });
    Click([] { return g_playMenu; }, L"B1");
    Then([] { return g_warningMenu->GetVisible() && g_warningMenu->GetChild(L"Text2")->GetVisible(); });
    Run();
}

TEST_F(ExtrasRun, ExtrasSaveAWallpaperWhereNoDesktopCanBeSet) {
    SetWallpaperService(std::make_shared<qrncore::CDesktopWallpaper>(
        L"Amber Harbor Tale", qrncore::SDesktopEnvironment{"", "", home.Native(), ""}));
    WaitForMenu();
    Do([] {
        g_currentUser.Name = L"Ada";
        g_currentUser.GameCompleted = 1;
    });
    Command(L"MainBCExtras");
    Then([] { return g_extrasMenu->GetVisible() && g_extrasMenu->GetSection() == CExtrasMenu::kGuide; });
    Wait(40);
    Click([] { return g_extrasMenu; }, L"B3");
    Then([] { return g_extrasMenu->GetSection() == CExtrasMenu::kWallpapers; });
    Click([] { return g_extrasMenu; }, L"L_wallpaper5_1024x768");
    Then([] { return g_wallpaperMenu->GetVisible() != 0; });
    Then([this] {
        const std::string file = home.Native() + "/Pictures/Amber Harbor Tale/AMBR_wallpaper5_1024x768.jpg";
        return std::filesystem::file_size(file) > 1000 &&
               g_wallpaperMenu->GetMessage().find(qrncore::WidePath(home.Native())) != std::wstring::npos;
    });
    Wait(40);
    Click([] { return g_wallpaperMenu; }, L"BOk");
    WaitFor([] { return !g_wallpaperMenu->GetVisible(); });
    Click([] { return g_extrasMenu; }, L"BClose");
    WaitFor([] { return !g_extrasMenu->GetVisible(); });
    Run();
}
