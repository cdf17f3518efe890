// The story's step machine: which step play starts at, what each kind of
// step does, the end of the main game, the menus over play and the leaving
// fade, and the steps it cannot run.
#include <gtest/gtest.h>

#include <functional>

#include "Logic/StoryDoubles.h"
#include "QRNCore/InputSystem.h"
#include "QRNGame/GameCore.h"
#include "Shell/AppGlobals.h"
#include "QRNCore/DiskFile.h"
#include "Save/UserList.h"
#include "Support/TempFolder.h"

using namespace testsupport;

namespace {

// Drives the logic object through a six-step story and checks where it goes and what it leaves in
// g_currentUser and g_requestedGameState. The usual path is a saved step name, StartGame, the
// opening fade, then frames in which a finished clip or episode passes on to the next step.
// Several tests instead set StepIndex, Mode or Episode by hand; where they also call StartGame,
// that comes first, because it sets the position and mode itself. Indexes count from 0, so
// Step_003 is index 2 and Step_005, where the main game ends, is index 4.
class StepMachine : public StoryFixture {
protected:
    StepMachine() {
        // The tests address these steps by index as well as by name, so a step put in between
        // would shift their expectations. The second InitEpisod and CalculateEpisod pair lies
        // behind the end of the main game and is reached only with CurrentGame 2.
        logic.Steps = {
            LogicStep(kStepRolik, L"Step_001", L"Intro"),
            LogicStep(kStepLevel, L"Step_002", L"Ep1", L"InitEpisod"),
            LogicStep(kStepLevel, L"Step_003", L"Ep1", L"CalculateEpisod"),
            LogicStep(kStepRolik, L"Step_004", L"FinalLoop"),
            LogicStep(kStepLevel, L"Step_005", L"Ep1", L"InitEpisod"),
            LogicStep(kStepLevel, L"Step_006", L"Ep1", L"CalculateEpisod"),
        };
    }

    // Play entered and the opening fade over: the first step has run.
    void Enter() {
        // A failed ASSERT leaves only this helper and the calling test runs on, so a test must
        // still check Mode, Clip or Episode before it relies on them.
        ASSERT_EQ(logic.StartGame(), 1);
        Frame(1.0f);
    }
};

TEST_F(StepMachine, PlayStartsAtTheSavedStepMatchedExactly) {
    struct Case {
        const wchar_t* saved;
        int index;
        bool progressKept;
    };
    // "Step_003" matches Steps[2]. "step_003" differs only in case, yet is treated like the
    // unknown "Gone": play starts at index 0 and the progress is dropped.
    for (const Case& c : {Case{L"", 0, false}, Case{L"Step_003", 2, true}, Case{L"step_003", 0, false},
                          Case{L"Gone", 0, false}}) {
        SCOPED_TRACE(testing::Message() << std::string(c.saved, c.saved + wcslen(c.saved)));
        LogCatcher log;
        g_currentUser.StepName = c.saved;
        // Planted anew in each round, because a start from the front clears it. One counter left
        // afterwards is the sign that the progress was kept.
        g_currentUser.Counters = {{L"coin", 1}};
        g_currentUser.EpisodeName = L"Ep1";
        EXPECT_EQ(logic.StartGame(), 1);
        EXPECT_EQ(logic.StepIndex, c.index);
        EXPECT_EQ(logic.Mode, kLogicStarting);
        EXPECT_EQ(g_currentUser.Counters.size(), c.progressKept ? 1u : 0u);
        // An empty name is a new game and not a lost step. For it *c.saved is the terminating
        // null, so no log line is expected although the counters are cleared.
        const bool unmatched = *c.saved && !c.progressKept;
        EXPECT_EQ(log.Count(std::wstring(L"No find steps logic Name = ") + c.saved), unmatched ? 1 : 0);
    }
}

TEST_F(StepMachine, WithoutStepsNothingStartsAndNothingIsDrawn) {
    EXPECT_EQ(logic.Render(), 0);  // before StartGame
    logic.Steps.clear();
    LogCatcher log;
    EXPECT_EQ(logic.StartGame(), 0);
    EXPECT_EQ(log.Count(L"Empty steps logic."), 1);
    // A saved name changes nothing when there is no step to match it with.
    g_currentUser.StepName = L"Step_003";
    EXPECT_EQ(logic.StartGame(), 0);
    EXPECT_EQ(logic.Render(), 0);
}

TEST_F(StepMachine, FadeOfTwoSecondsEndsInOneCall) {
    logic.StartFadeOut();
    // The step of time overshoots the fade. The alpha must stop at exactly 1 and the direction go
    // back to 0, which is how a finished fade is told from a running one.
    EXPECT_EQ(logic.UpdateFade(2.0f), 0);
    EXPECT_EQ(logic.CoverAlpha, 1.0f);
    EXPECT_EQ(logic.CoverFadeDir, 0);
    logic.StartFadeIn();
    // Half a second leaves the fade running, so the answer is 1. The next two seconds go past its
    // end, and the alpha must stop at 0 instead of turning negative.
    EXPECT_EQ(logic.UpdateFade(0.5f), 1);
    EXPECT_EQ(logic.UpdateFade(2.0f), 0);
    EXPECT_EQ(logic.CoverAlpha, 0.0f);
    EXPECT_EQ(logic.UpdateFade(1.0f), 0);  // no fade: nothing changes
}

TEST_F(StepMachine, OpeningFadeThenTheClipThenTheEpisodeEntersItsBack) {
    // Planted to tell a fresh episode from a rebuilt one: here InitEpisod runs and the value falls
    // back to -1, while the saved-step test plants the same value on the pier and finds it kept.
    quay().SetNamedValue(L"Wind", 0.5f);
    Enter();
    EXPECT_EQ(logic.Mode, kLogicClip);
    EXPECT_EQ(logic.Clip, &intro());
    EXPECT_EQ(intro().Loaded, 1);
    EXPECT_TRUE(intro().Called(L"Start()"));
    EXPECT_EQ(g_currentUser.StepName, L"Step_001");

    intro().finished = true;
    Frame();
    // InitEpisod ran and passed on at once; CalculateEpisod started the same episode.
    EXPECT_EQ(logic.StepIndex, 2);
    EXPECT_EQ(logic.Mode, kLogicEpisode);
    ASSERT_NE(logic.Episode, nullptr);
    EXPECT_EQ(g_currentUser.EpisodeName, L"Ep1");
    EXPECT_EQ(logic.Episode->GetMode(), kEpisodEnterBack);
    EXPECT_EQ(quay().Episod, logic.Episode);
    EXPECT_FLOAT_EQ(quay().GetNamedValue(L"Wind"), -1.0f) << "a fresh episode forgets what the back held";
    EXPECT_FLOAT_EQ(quay().GetNamedValue(L"Sea"), 0.7f);
    EXPECT_TRUE(quay().Called(L"StartBack(1)"));
    Frames(6);
    EXPECT_EQ(logic.Episode->GetMode(), kEpisodBack);
}

TEST_F(StepMachine, SavedCalculateStepRebuildsTheEpisodeFromTheSave) {
    g_currentUser.StepName = L"Step_003";
    g_currentUser.EpisodState = logic.Episodes[L"Ep1"].State;
    // The story's own state with only the back changed. A fresh episode enters the quay, so
    // arriving at the pier shows that the record was used.
    g_currentUser.EpisodState.CurrentBack = L"Pier.xml";
    pier().SetNamedValue(L"Wind", 0.5f);
    Enter();
    ASSERT_NE(logic.Episode, nullptr);
    EXPECT_EQ(logic.Mode, kLogicEpisode);
    EXPECT_EQ(pier().Episod, logic.Episode);
    EXPECT_FLOAT_EQ(pier().GetNamedValue(L"Wind"), 0.5f) << "rebuilt from the save: what the back held stays";
    EXPECT_FLOAT_EQ(pier().GetNamedValue(L"Sea"), 0.4f) << "the saved back's loop ran";
    EXPECT_EQ(logic.Episode->GetCurrentBack(), &pier());
}

// A step that cannot start never passes on (to the ending, saving that): the
// player is back at the main menu, the story at that step, the record as it
// was before the step, and the log says which step and why.
TEST_F(StepMachine, AStepThatCannotStartReturnsToTheMenuWithTheStoryWhereItWas) {
    struct Case {
        const char* name;
        std::function<void()> breakIt;
        const wchar_t* saved;  // the position play starts at
        int index;
        const wchar_t* logged;
    };
    const Case cases[] = {
        {"no such episode", [this] { logic.Steps[2].Value = L"Gone"; }, L"Step_003", 2, L"Gone"},
        {"the saved back is lost",
         [this] {
             g_currentUser.EpisodState = logic.Episodes[L"Ep1"].State;
             g_currentUser.EpisodState.CurrentBack = L"Attic.xml";
         },
         L"Step_003", 2, L"Attic.xml"},
        {"the first back fails", [this] { quay().answers[L"InitBackFails"] = 1; }, L"Step_002", 1,
         L"Init episod Name = Ep1"},
        {"no such mini-game", [this] { logic.Steps[1] = LogicStep(kStepMiniGame, L"Step_002", L"None"); },
         L"Step_002", 1, L"Start mini game None"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogCatcher log;
        g_requestedGameState = kGameStateInGame;
        g_currentUser.StepName = c.saved;
        g_currentUser.Counters = {{L"coin", 1}};
        c.breakIt();
        // Copied after breakIt, because the row with the lost back edits the record itself. The
        // comparison then shows only what the failing step changed.
        const SUserInfo before = g_currentUser;
        // StartGame still answers 1 for a broken step; the failure shows only when the step runs
        // at the end of the opening fade.
        Enter();
        EXPECT_EQ(g_requestedGameState, kGameStateMainMenu);
        EXPECT_EQ(logic.StepIndex, c.index) << "the story passed on";
        EXPECT_EQ(logic.Episode, nullptr);
        EXPECT_EQ(g_currentUser.StepName, c.saved);
        EXPECT_EQ(g_currentUser.Counters, before.Counters);
        EXPECT_EQ(g_currentUser.EpisodState, before.EpisodState);
        EXPECT_GE(log.Count(c.logged), 1);
        EXPECT_EQ(log.Count(L"cannot start"), 1);
        logic.SaveStep(0);  // what entering the menu saves
        EXPECT_EQ(g_currentUser.StepName, c.saved);
        // The rows share one fixture, so whatever a row may have broken is put back here: the
        // failing back, steps 1 and 2, and the record. A new row that breaks something else must
        // have it restored here too.
        quay().answers.erase(L"InitBackFails");
        logic.Steps[1] = LogicStep(kStepLevel, L"Step_002", L"Ep1", L"InitEpisod");
        logic.Steps[2].Value = L"Ep1";
        g_currentUser = SUserInfo{};
    }
}

TEST_F(StepMachine, AnExistingEpisodeIsStartedAsItIs) {
    auto* fake = new CRecordingEpisod();
    fake->answers[L"StartEpisod"] = 1;
    logic.Episode = fake;
    // Index 2 is the CalculateEpisod step, which builds an episode when there is none. RunStep is
    // called directly, so no opening fade is needed.
    logic.StepIndex = 2;
    logic.RunStep();
    EXPECT_EQ(logic.Episode, fake);
    EXPECT_FALSE(fake->Called(L"CalculateEpisod()"));
    EXPECT_TRUE(fake->Called(L"StartEpisod()"));
    EXPECT_EQ(logic.Mode, kLogicEpisode);
}

TEST_F(StepMachine, StepsItCannotRunAreLoggedOnceAndPassed) {
    logic.Steps = {
        LogicStep(kStepMap, L"S1", L"Map"),
        LogicStep(kStepLevel, L"S2", L"Ep1", L"calculateepisod"),
        LogicStep(7, L"S3", L"x"),
        LogicStep(kStepRolik, L"S4", L"NoSuchClip"),
        LogicStep(kStepRolik, L"S5", L"Intro"),
    };
    g_currentUser.CurrentGame = 2;  // plays on past the main game's four steps
    LogCatcher log;
    Enter();
    // All four steps are passed within the one frame that ends the opening fade, so play already
    // stands at S5.
    EXPECT_EQ(logic.StepIndex, 4);
    EXPECT_EQ(logic.Mode, kLogicClip);
    EXPECT_EQ(log.Count(L"S1 (Map, )"), 1);
    // The step is refused for its spelling alone: the keyword is CalculateEpisod, and case counts.
    EXPECT_EQ(log.Count(L"S2 (Level, calculateepisod)"), 1);
    EXPECT_EQ(log.Count(L"S3 (unknown, )"), 1);
    EXPECT_EQ(log.Count(L"NoSuchClip"), 1);
}

TEST_F(StepMachine, MainGameEndsAtItsFifthStepUnlessInTheBonusChapter) {
    for (int game : {0, 1, 2}) {
        SCOPED_TRACE(game);
        g_currentUser = SUserInfo();
        g_currentUser.Name = L"Ann";
        g_currentUser.CurrentGame = game;
        g_requestedGameState = kNoGameState;
        logic.StartGame();
        // Puts play at Step_005 without playing the four steps before it. For game 2 that step is
        // an InitEpisod, which passes on at once, hence index 5 below.
        logic.StepIndex = 4;
        logic.RunStep();
        if (game == 2) {
            EXPECT_EQ(g_requestedGameState, kNoGameState);
            EXPECT_EQ(logic.StepIndex, 5);
            EXPECT_EQ(g_currentUser.BonusUnlockCount, 0);
        } else {
            EXPECT_EQ(g_requestedGameState, kGameStateMainMenu);
            EXPECT_EQ(g_currentUser.GameCompleted, 1);
            EXPECT_EQ(g_currentUser.BonusUnlockCount, 1);
            EXPECT_TRUE(g_currentUser.StepName.empty());
            EXPECT_EQ(g_currentUser.CurrentGame, 0);
        }
    }
}

TEST_F(StepMachine, PastTheLastStepTheRecordIsClearedAndTheMenuRequested) {
    g_currentUser.CurrentGame = 2;
    g_currentUser.Counters = {{L"coin", 1}};
    logic.StartGame();
    // The six steps have indexes 0 to 5, so 6 is the first position past the end.
    logic.StepIndex = 6;
    logic.RunStep();
    EXPECT_EQ(g_requestedGameState, kGameStateMainMenu);
    EXPECT_TRUE(g_currentUser.Counters.empty());
    EXPECT_EQ(g_currentUser.CurrentGame, 0);
}

// The final clip records the completion; the end of the main game that
// follows must not count it again, nor may a continue after quitting.
TEST_F(StepMachine, CompletionCountsOnceThroughTheFinalClipAndAfterQuitting) {
    g_currentUser.CurrentGame = 1;
    g_currentUser.StepName = L"Step_004";
    Enter();
    ASSERT_EQ(logic.Clip, &finalClip());
    logic.RecordGameCompleted();  // as the final clip does
    EXPECT_EQ(g_currentUser.BonusUnlockCount, 1);

    // The name must stay empty once the completion is recorded. Were Step_004 written here, a
    // continue would start at the final clip and complete the game a second time.
    logic.SaveStep(0);  // quitting during the closing sequence
    EXPECT_TRUE(g_currentUser.StepName.empty());

    // Ending the clip moves play from index 3 to index 4, where the main game ends; the count must
    // still be 1 after that.
    finalClip().finished = true;
    Frame();
    EXPECT_EQ(g_requestedGameState, kGameStateMainMenu);
    EXPECT_EQ(g_currentUser.BonusUnlockCount, 1);
    EXPECT_EQ(g_currentUser.GameCompleted, 1);

    // Continuing starts afresh and counts nothing.
    Enter();
    EXPECT_EQ(logic.StepIndex, 0);
    EXPECT_EQ(g_currentUser.BonusUnlockCount, 1);
}

TEST_F(StepMachine, EpisodeMenuRequestsPauseItAndResumeGivesItBack) {
    // Over the diary (8) or the map (13) the sounds stay paused until the
    // window closes.
    for (const auto& [result, display] : {std::pair{2, 1}, std::pair{3, 1}, std::pair{2, 8}, std::pair{3, 13}}) {
        SCOPED_TRACE(std::to_string(result) + " over " + std::to_string(display));
        auto* fake = new CRecordingEpisod();
        logic.StartGame();
        logic.Episode = fake;
        logic.StepIndex = 2;
        logic.Mode = kLogicEpisode;
        // The answer of the episode's Update carries the request: 2 asks for the pause menu, 3 for
        // the extras.
        fake->answers[L"Update"] = result;
        fake->answers[L"GetMode"] = display;
        Frame();
        EXPECT_EQ(logic.Mode, kLogicPaused);
        EXPECT_EQ(logic.SavedMode, kLogicEpisode);
        EXPECT_EQ(g_requestedGameState, result == 2 ? kGameStatePauseMenu : kGameStateExtrasOverGame);
        EXPECT_EQ(fake->Count(L"PauseSounds"), 1);
        logic.UpdatePausedEpisode(0.1f);
        EXPECT_EQ(fake->Count(L"UpdatePaused"), 1);
        logic.Resume();
        EXPECT_EQ(logic.Mode, kLogicEpisode);
        // For the pair 2 and 8 the sounds are paused once and not resumed, as the diary is still
        // open; for 2 and 1 they come back at once.
        EXPECT_EQ(fake->Count(L"ResumeSounds"), display == 1 ? 1 : 0);
    }
}

TEST_F(StepMachine, LeavingFadesOutSavesThenFadesInOverTheMenu) {
    auto* fake = new CRecordingEpisod();
    logic.StartGame();
    logic.Episode = fake;
    logic.StepIndex = 2;
    logic.Mode = kLogicPaused;
    logic.SavedMode = kLogicEpisode;
    logic.Pause();
    EXPECT_EQ(logic.Mode, kLogicLeaving);
    EXPECT_EQ(fake->Count(L"FadeOutAllSounds"), 1);
    Frame(0.5f);
    EXPECT_EQ(fake->Count(L"Render"), 1);  // the game under the fade
    EXPECT_EQ(fake->Count(L"PrepareSave"), 0);
    // Together with the half second before, this makes 1.1 s and goes past the end of the fade.
    // Saving waits for that moment, and the menu is still not requested.
    Frame(0.6f);
    EXPECT_EQ(logic.Mode, kLogicToMenu);
    EXPECT_EQ(fake->Count(L"PrepareSave"), 1);
    EXPECT_EQ(g_currentUser.StepName, L"Step_003");
    EXPECT_EQ(g_requestedGameState, kNoGameState);
    // The second fade runs over the menu mode; only its end requests the main menu and unloads the
    // episode's scene.
    Frame(1.0f);
    EXPECT_EQ(g_requestedGameState, kGameStateMainMenu);
    EXPECT_EQ(fake->Count(L"UnloadCurrent"), 1);
}

TEST_F(StepMachine, EpisodeOverErasesItsScenesSavesAndMovesOn) {
    LogCatcher log;
    auto* fake = new CRecordingEpisod();
    logic.StartGame();
    logic.Episode = fake;
    logic.StepIndex = 2;
    logic.Mode = kLogicEpisode;
    // The answer 1 means that the episode is over. The logic lets go of it in the next frame, so
    // fake must not be used after that.
    fake->answers[L"Update"] = 1;
    Frame();
    EXPECT_TRUE(quay().Called(L"EraseBackSave(Quay.xml)"));
    EXPECT_TRUE(pier().Called(L"EraseBackSave(Pier.xml)"));
    EXPECT_EQ(logic.StepIndex, 3);
    EXPECT_EQ(logic.Clip, &finalClip());

    // Mode 3 left without an episode: said once, not every frame.
    logic.Mode = kLogicEpisode;
    Frames(5);
    EXPECT_EQ(log.Count(L"Invalid temp episod"), 1);
}

TEST_F(StepMachine, TheEpisodeEndsWhenItsOwnEndCountsDownAndTheStoryMovesOn) {
    // The lamp lights over the quay and the episode's End counts down, as
    // the last action of an episode does.
    SActionInfo lamp;
    lamp.Name = L"a_lamp";
    // Both steps are carried out within one RunAction call: the clip starts, and the End step
    // takes the episode's count from 1 to 0.
    lamp.Steps = {RunCommand(kTypeRolik, L"Intro"), RunCommand(kTypeEnd)};
    logic.Episodes[L"Ep1"].State.Actions.Actions[L"a_lamp"] = lamp;
    logic.Episodes[L"Ep1"].State.End = 1;
    Enter();
    intro().finished = true;
    Frames(8);
    ASSERT_EQ(logic.Episode->GetMode(), kEpisodBack);
    // The same double was the opening clip and now becomes the lamp. Left finished, the lamp would
    // end in its first frame; HideOnLevel makes it stay over the level as the overlay clip.
    intro().finished = false;
    intro().HideOnLevel = 1;

    // The backs' work done, but the episode's own End still 1: play goes on.
    for (const wchar_t* back : {L"Quay.xml", L"Pier.xml"}) {
        // An End step that names a back counts for that back; one without a name, as in the lamp's
        // action, counts for the episode.
        SActionStep end = RunCommand(kTypeEnd, back);
        logic.Episode->ExecuteActionStep(end, ERunType::Plain, 0);
    }
    Frames(5);
    ASSERT_EQ(logic.StepIndex, 2);
    ASSERT_EQ(logic.Episode->GetMode(), kEpisodBack);

    // The opening clip went through the same double, so its unloads are counted first and only the
    // difference is checked.
    const int unloads = intro().Count(L"UnLoad");
    // A step still waiting when the episode ends: the checks below want it carried out, with Bell
    // at 1, and the list empty.
    quay().DelayedSteps.push_back(DelayedBell());
    logic.Episode->RunAction(L"a_lamp", ERunType::Plain, nullptr, -1);
    EXPECT_EQ(g_currentUser.EpisodState.End, 0);
    // A count of 0 does not cut the clip short. The episode stays in clip mode, and the story
    // moves on only after the clip has finished.
    EXPECT_EQ(logic.Episode->GetMode(), kEpisodClip);
    EXPECT_EQ(logic.OverlayClip(), &intro());
    intro().finished = true;
    Frames(10);
    EXPECT_EQ(logic.StepIndex, 3);
    EXPECT_EQ(logic.Episode, nullptr);
    EXPECT_EQ(logic.Clip, &finalClip());
    EXPECT_EQ(g_currentUser.StepName, L"Step_004");
    EXPECT_TRUE(quay().DelayedSteps.empty()) << "the quay was closed";
    EXPECT_FLOAT_EQ(quay().GetNamedValue(L"Bell"), 1.0f);
    EXPECT_FALSE(quay().loaded);
    // The lamp still fading over the quay went with the episode.
    EXPECT_EQ(logic.OverlayClip(), nullptr);
    EXPECT_EQ(intro().Count(L"UnLoad"), unloads + 1);
}

TEST_F(StepMachine, MiniGameStepRunsUntilDoneAndEscapeRequestsTheMenu) {
    logic.Steps[0] = LogicStep(kStepMiniGame, L"Step_001", L"puzzle");
    qrngame::CGameCore core(qrncore::EPlatformBackend::Headless);
    context.core = &core;
    qrncore::CInputSystem& input = *core.GetInput();
    Enter();
    EXPECT_EQ(logic.Mode, kLogicMiniGame);
    EXPECT_EQ(miniGame.GetLoadFlags(), 3u);
    EXPECT_TRUE(miniGame.Called(L"Begin()"));
    input.OnKey(qrncore::VK_ESCAPE, 0, true);
    // Comes between the key press and the frame, so that the frame finds Escape pressed.
    input.Update();
    Frame();
    EXPECT_EQ(g_requestedGameState, kGameStateMainMenu);
    // Asking for the menu did not end the mini-game; it is its IsDone answer that moves the story
    // on.
    miniGame.answers[L"IsDone"] = 1;
    Frame();
    EXPECT_EQ(logic.StepIndex, 2);  // InitEpisod passed on to CalculateEpisod
    // The core is a local and dies before the fixture does, so the context must not keep its
    // address.
    context.core = nullptr;
}

}  // namespace

namespace {

TEST_F(StepMachine, AFailedProfileSaveIsLoggedAndPlayGoesOn) {
    CUserList list;
    g_userList = &list;
    g_currentUser.CurrentRolik = std::wstring(60, L'r');  // too long for its field: refused
    LogCatcher log;
    Enter();
    EXPECT_EQ(logic.Mode, kLogicClip);
    logic.SaveStep(0);
    // The record in memory takes the new step even though writing the file failed.
    EXPECT_EQ(g_currentUser.StepName, L"Step_001");
    EXPECT_GE(log.Count(L"could not be saved; play goes on"), 1);
    g_userList = nullptr;
}

// A saved step the story lacks: before the story starts again (and the next
// save writes over the file) the file as it was is kept aside, and the
// player is to be told where.
TEST_F(StepMachine, AnUnknownSavedStepKeepsTheSaveBeforeTheStoryStartsAgain) {
    testsupport::TempFolder save;
    g_saveDir = save.Wide();
    CUserList list;
    g_userList = &list;
    g_currentUser.Name = L"Nia";
    g_currentUser.StepName = L"Gone";
    g_currentUser.Counters = {{L"coin", 1}};
    ASSERT_TRUE(list.SaveCurrent(g_currentUser));
    std::string had;
    // The bytes are read before StartGame, as the measure for the copy that is kept aside.
    ASSERT_TRUE(qrncore::ReadDiskFile(save.WideFile(L"Users/Nia.dat"), had));
    LogCatcher log;
    ASSERT_EQ(logic.StartGame(), 1);
    EXPECT_EQ(logic.StepIndex, 0);
    EXPECT_EQ(log.Count(L"No find steps logic Name = Gone (profile Nia)"), 1);
    SProfileNotice notice;
    ASSERT_TRUE(list.TakeStoryRestart(notice));
    EXPECT_EQ(notice.Step, L"Gone");
    // Writes the restarted story over the profile's file. Reading the kept file only after this
    // shows that it is a separate copy.
    logic.SaveStep(0);
    std::string kept;
    ASSERT_TRUE(qrncore::ReadDiskFile(notice.KeptAt, kept));
    EXPECT_EQ(kept, had);
    // The list and the folder are locals of this test, so neither global may outlive it.
    g_userList = nullptr;
    g_saveDir.clear();
}

}  // namespace
