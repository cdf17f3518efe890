// The bonus chapter played to its end in the whole program, headless, on
// the demo data, by a play script as a player would: a profile that has
// just completed the main game opens on the chooser and the win notice;
// the bonus button starts the Sunken Pier (the map, unlocked, knows it), the
// wrecked locker opens close up, the lantern is taken, the chapter goes on
// into Greta's Workshop, whose light switch in the hall ends it, and the
// main menu comes back with the progress cleared and the completion kept. The options and the credits are visited on the way out.
#include "FlowRunSupport.h"

#include "Interface/PlayMenu.h"
#include "Interface/Windows.h"
#include "Levels/BaseBack.h"
#include "Levels/BaseLevel.h"
#include "Logic/BaseEpisod.h"
#include "Logic/Logic.h"
#include "Regions/BaseRegion.h"
#include "Replay/ReplayPlayer.h"
#include "Replay/ReplayRun.h"
#include "Save/UserInfo.h"
#include "Save/UserList.h"
#include "Shell/AppGlobals.h"
#include "Shell/Game.h"
#include "Shell/StoryLogic.h"

namespace {

// From the start screen to the menu, where the chooser and the win notice
// open by themselves (the profile was saved between the game's completion
// and the menu, as when the player quits during the final clip); the notice
// is closed, the chooser stays.
const char* const kToChooser = R"(
frame 0.05
wait state 16
click 512 384                     # the start screen
wait state 0
wait window WinMenu
click 512 438                     # the notice's OK
wait window PlayMenu
)";

// The bonus chapter from the chooser to the Workshop's hall.
const char* const kBonus = R"(
click 512 426                     # the chooser's bonus button
wait back Back_12.xml
wait mode 1                       # the pier is in play
click 332 554                     # the wrecked locker
wait 1.5
click 472 400                     # the lantern
wait back Back_45.xml timeout 60  # on into Greta's Workshop: the hall
wait mode 1
wait 1
)";

// The Workshop as the demo's play script solves it: Demo/Play/workshop.play
// from the hall it starts in to its light switch (the script's own way in
// from the main menu and its quit left out).
std::string WorkshopPart() {
    std::ifstream file(QRN_SOURCE_ROOT "/Demo/Play/workshop.play");
    std::string part, line;
    bool inHall = false;
    while (std::getline(file, line)) {
        if (inHall && line.rfind("wait state 0", 0) == 0) break;
        if (inHall) part += line + "\n";
        if (line.rfind("shot workshop_hall", 0) == 0) inHall = true;
    }
    return part;
}

// The chapter's end and the menus after it.
const char* const kAfterTheSwitch = R"(
wait state 0                      # the chapter is over: the main menu
wait 1
click 322 692                     # Options
wait window OptionsMenu
click 711 568                     # Cancel
wait state 0
wait 0.5
click 322 692                     # Options
wait window OptionsMenu
click 516 568                     # Credits
wait window CreditsMenu
click 516 618                     # OK
wait state 0
quit
)";

class BonusFlow : public flowtest::FlowRun {
protected:
    testsupport::TempFolder scripts;

    void WriteCompletedProfile() {
        SUserInfo player;
        player.Name = L"Greta";
        player.Difficulty = 1;
        player.GameCompleted = 1;
        player.BonusUnlockCount = 1;
        std::string bytes;
        ASSERT_TRUE(CUserList::WriteUser(player, bytes));
        fs::create_directories(SaveFolder() / "Users");
        std::ofstream(SaveFolder() / "Users" / "Greta.dat", std::ios::binary) << bytes;
    }
    int Play(const std::string& script, const std::function<void()>& eachTurn) {
        EXPECT_TRUE(scripts.Write("bonus.play", script));
        SRunOptions options;
        options.backend = qrncore::EPlatformBackend::Headless;
        options.dataFolder = dataFolder;
        options.saveBase = saveBase.Wide();
        options.onTurn = [eachTurn](GameApp&) { eachTurn(); };
        return RunReplay(scripts.WideFile(L"bonus.play"), L"", options);
    }
};

}  // namespace

TEST_F(BonusFlow, TheLanternLeadsToTheWorkshopWhoseSwitchEndsTheChapterAndTheMenuComesBack) {
    WriteCompletedProfile();
    // What the run passes through, seen each frame.
    bool bonusStarted = false, lockerOpen = false, lanternHeld = false, chooserAfterBonus = false;
    bool mapHoldsPier = false;
    int stepAtPier = -1, stepAtHall = -1;
    std::wstring lastBack;
    const int exitCode = Play(std::string(kToChooser) + kBonus + WorkshopPart() + kAfterTheSwitch, [&] {
        if (lanternHeld && g_gameState == kGameStateMainMenu && g_playMenu && g_playMenu->GetVisible())
            chooserAfterBonus = true;
        CLogic* logic = GetLogic();
        CBaseEpisod* episode = logic ? logic->Episode : nullptr;
        if (!episode) return;
        if (CBaseBack* back = episode->GetCurrentBack()) {
            lastBack = back->GetName();
            if (lastBack == L"Back_12.xml" && !bonusStarted) {
                bonusStarted = g_currentUser.CurrentGame == 2;
                stepAtPier = logic->StepIndex;
            }
            if (lastBack == L"Back_45.xml" && stepAtHall < 0) stepAtHall = logic->StepIndex;
            const auto& known = g_currentUser.MapLocations;
            if (lastBack == L"Back_12.xml" && g_currentUser.MapUnlocked &&
                std::find(known.begin(), known.end(), L"Back_12") != known.end())
                mapHoldsPier = true;
        }
        if (auto* level = dynamic_cast<CBaseLevel*>(episode->GetCurrentBack()))
            if (level->ActiveRegion && level->ActiveRegion->GetName() == L"Back_12_reg_1.xml") lockerOpen = true;
        if (g_currentUser.HasCounter(L"Lantern")) lanternHeld = true;
    });
    ASSERT_EQ(exitCode, kReplayFinished);

    EXPECT_TRUE(bonusStarted);
    EXPECT_EQ(stepAtPier, 5);  // "Step_006", the bonus episode played
    EXPECT_EQ(stepAtHall, 7);  // "Step_008", the Workshop played
    EXPECT_EQ(lastBack, L"Back_45.xml");
    EXPECT_TRUE(mapHoldsPier);
    EXPECT_TRUE(lockerOpen);
    EXPECT_TRUE(lanternHeld);

    // Past the last step: progress cleared, the completion kept, and no
    // chooser pushed on the player again.
    EXPECT_FALSE(chooserAfterBonus);
    const SUserInfo player = SavedPlayer();
    EXPECT_EQ(player.StepName, L"");
    EXPECT_EQ(player.EpisodeName, L"");
    EXPECT_EQ(player.CurrentGame, 0);
    EXPECT_EQ(player.GameCompleted, 1);
    EXPECT_EQ(player.BonusUnlockCount, 2);
    EXPECT_TRUE(player.Counters.empty());
    EXPECT_TRUE(player.BackSaves.empty());

    // The chapter's data loads and plays whole: no error or warning names
    // its files, objects, item, texts or sounds.
    for (const wchar_t* name : {L"Back_12", L"B12", L"R121", L"Bonus1", L"Lantern", L"lantern", L"Fonar", L"fonar",
                                L"pier", L"Pier_rain", L"Dozhd", L"Workshop", L"Back_45", L"B45", L"Back_14",
                                L"Back_25", L"minigame", L"MiniGame", L"MGButtons", L"Back_41_MG2", L"B41", L"krutilka",
                                L"41_", L"b41mg2", L"t_ring_dial", L"Back_03_MG1", L"B03", L"Kryg",
                                L"03_", L"b3_mg1", L"t_six_discs", L"Back_33_MG11", L"B33",
                                L"Ypiter", L"Ambr", L"Venera", L"33_", L"t_planets"})
        EXPECT_EQ(log.Count(qrncore::LogLevel::Error, name) + log.Count(qrncore::LogLevel::Warning, name), 0)
            << name;
    EXPECT_EQ(log.Count(L"Start episod"), 0);
}
