// The whole program run headless on the demo data, driven through injected
// mouse events and the menu's commands: the extras locked on a fresh
// profile, the chooser and game-won notice right after the game was
// completed, the bonus started afresh at the Sunken Pier, the warning's No
// and Yes, and the extras' wallpaper saved into a temporary home.
#include "Extras/RunHarness.h"

#include "Levels/BaseBack.h"
#include "Logic/BaseEpisod.h"
#include "Logic/Logic.h"
#include "Shell/AppGlobals.h"
#include "Shell/StoryLogic.h"

namespace {

// The episode plays the named back (mode 1).
bool Playing(const wchar_t* back) {
    CLogic* logic = GetLogic();
    if (g_gameState != kGameStateInGame || !logic || !logic->Episode) return false;
    CBaseBack* current = logic->Episode->GetCurrentBack();
    return logic->Episode->GetMode() == kEpisodBack && current && current->GetName() == back;
}

}  // namespace


TEST_F(ExtrasRun, LockedThenUnlockedBonusAndTheSwitchWarning) {
    WaitForMenu();
    Do([] { g_currentUser.Name = L"Ada"; });
    // The demo menu's Extras button.
    Click([] { return g_mainMenu; }, L"B_extras");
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
               g_playMenu->GetGlowEffect() &&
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
    // Play starts at the pier, the bonus chapter's first step set up and played.
    WaitFor([] { return Playing(L"Back_12.xml"); });
    Then([] {
        return g_currentUser.CurrentGame == 2 && g_currentUser.StepName == L"Step_006" &&
               g_currentUser.EpisodeName == L"Bonus1" && !g_currentUser.HasCounter(L"Wick");
    });
    // Leaving through the escape menu's way out: back at the menu, B1 warns again.
    Do([] { g_requestedGameState = kGameStateLeavePlay; });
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
