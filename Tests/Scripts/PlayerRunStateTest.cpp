// A puzzle's run state belongs to one player's story. In one run of the
// program, with the puzzles' scenes living throughout as in play, player Ann
// leaves each puzzle that keeps state at file level half played (or skipped,
// where half play keeps nothing) and goes back to the main menu; then the
// next story starts the shell's way (the profile made current as the profile
// list makes it, play entered from the main menu) and the puzzle is opened
// again. Another player, with the puzzle's own task done in the profile or
// not, Ann's story started anew (a new game, or her save's step gone from
// the story) and Ann's bonus chapter meet the puzzle as a run of the program
// that only they played shows it: the run state a new process starts with,
// named for each script, never taken from a state the forgetting made. Ann
// going on with her story meets it as she left it.
#include <gtest/gtest.h>

#include <string>

#include "Common/GameFolders.h"
#include "Interface/ProfileActions.h"
#include "Logic/Logic.h"
#include "Save/EpisodRecords.h"
#include "Save/UserInfo.h"
#include "Save/UserList.h"
#include "Scripts/Answers/SixChipRowHome.h"
#include "Scripts/HarnessScenes.h"
#include "Scripts/Permutation/Level_21_MG13.h"
#include "Scripts/Permutation/Level_49_MG10.h"
#include "Scripts/Permutation/Level_54_MG15.h"
#include "Scripts/Permutation/Region_44_5.h"
#include "Scripts/ScriptFixture.h"
#include "Shell/AppGlobals.h"
#include "Shell/Game.h"
#include "Shell/GameStateIds.h"
#include "Shell/StoryLogic.h"
#include "Support/LogCatcher.h"
#include "Support/TempFolder.h"

namespace {

using scripttest::CScriptHarness;

std::string Flag(const char* name, bool value) { return std::string(name) + (value ? "=1 " : "=0 "); }

// ---- The scripts with run state: what Ann leaves, what a player meets ----

struct SRunScript {
    const char* name;
    scripttest::SSceneSpec (*scene)();
    // What Ann does before she goes back to the main menu.
    void (*leave)(CScriptHarness&);
    // The run state as the script reports it, visited or not.
    std::string (*run)();
    // What a visit shows: the run state and where the pieces are.
    std::string (*seen)(const CScriptHarness&);
    // The profile's own task for the puzzle done; null: no task of the
    // profile changes the puzzle's start.
    void (*done)(SUserInfo&);
    // The run state as a new process has it.
    void (*forget)();
    // What run() reports in a new process.
    const char* freshRun;
    // What a new process's first visit shows, the profile's task done or
    // not; null: every visit sets the puzzle out afresh, whatever the run
    // holds, so the test's own first visit shows it.
    std::string (*freshSeen)(bool done);
};

// The six-chip row: the clicked chip's neighbours trade places.
void LeaveRowHalfPlayed(CScriptHarness& harness) {
    const float slot2 = 150.0f - 60.0f * 2.0f + harness.Region()->ViewMatrix.m[3][2];
    harness.Click(0.0f, slot2);
    harness.Frames(120);
}
std::string RowRun() {
    std::string run = Flag("solved", CRegion_44_5::IsSolved()) + Flag("skipped", CRegion_44_5::IsSkipped()) + "slots";
    for (const auto& chip : CRegion_44_5::GetChips()) run += " " + std::to_string(chip.Slot);
    return run;
}
std::string RowSeen(const CScriptHarness&) { return RowRun(); }
void RowDone(SUserInfo& profile) {
    profile.EpisodState.PutSimpleTask(L"find", {L"a_b44_r5_fake_mg_complete", kTaskStateOpen, L""});
}
// A new process sets the row out at its first visit: chip 1 on slot 5, 2 on
// 3, 3 on 2, 4 on 0, 5 on 1, 6 on 4; a row done in the profile stands
// solved, every chip at home.
std::string RowFreshSeen(bool done) {
    constexpr int kStartSlots[] = {5, 3, 2, 0, 1, 4};
    std::string seen = Flag("solved", done) + Flag("skipped", false) + "slots";
    for (int chip = 0; chip < CRegion_44_5::kChips; ++chip)
        seen += " " + std::to_string(done ? SixChipRowHome(chip + 1) : kStartSlots[chip]);
    return seen;
}

// The signal board: one button pressed, four chips turned.
void LeaveBoardHalfPlayed(CScriptHarness& harness) {
    harness.Click(-54.0f, -123.0f);
    harness.Frames(60);
}
std::string BoardRun() { return Flag("started", CLevel_21_MG13::IsStarted()) + Flag("won", CLevel_21_MG13::IsWon()); }
std::string BoardSeen(const CScriptHarness& harness) {
    std::string seen = BoardRun() + "colours ";
    for (const auto& chip : dynamic_cast<const CLevel_21_MG13&>(*harness.Level()).GetChips())
        seen += std::to_string(chip.Colour);
    return seen;
}

// The sliding stones keep only whether they completed: skipped.
void LeaveStonesSkipped(CScriptHarness& harness) {
    harness.Act(L"a_skip");
    harness.Frames(5);
}
std::string StonesRun() { return Flag("done", CLevel_49_MG10::IsDone()) + Flag("skipped", CLevel_49_MG10::WasSkipped()); }
std::string StonesSeen(const CScriptHarness& harness) {
    std::string seen = StonesRun() + "nodes";
    for (const auto& stone : dynamic_cast<const CLevel_49_MG10&>(*harness.Level()).GetStones())
        seen += " " + std::to_string(stone.Node ? stone.Node->Id : -1);
    return seen;
}

// The symbol rings: the button put in place, one ring turned.
void LeaveRingsHalfPlayed(CScriptHarness& harness) {
    harness.Act(L"a_b54_mg15_start_mg");
    harness.Click(-300.0f, -330.0f);
    harness.Frames(60);
}
std::string RingsRun() { return Flag("started", CLevel_54_MG15::IsStarted()) + Flag("done", CLevel_54_MG15::IsDone()); }
std::string RingsSeen(const CScriptHarness& harness) {
    std::string seen = RingsRun() + "symbols";
    for (const auto& symbol : dynamic_cast<const CLevel_54_MG15&>(*harness.Level()).GetSymbols())
        seen += " " + std::to_string(static_cast<int>(symbol.Current.x)) + "," +
                std::to_string(static_cast<int>(symbol.Current.y));
    return seen;
}
void RingsButtonInPlace(SUserInfo& profile) {
    profile.EpisodState.PutSimpleTask(L"push", {L"B54Knopka", kTaskStateDeleted, L""});
}

const SRunScript kRunScripts[] = {
    {"six-chip row", scripttest::SixChipRowScene, LeaveRowHalfPlayed, RowRun, RowSeen, RowDone,
     CRegion_44_5::ForgetRun, "solved=0 skipped=0 slots 0 0 0 0 0 0", RowFreshSeen},
    {"signal board", scripttest::SignalBoardScene, LeaveBoardHalfPlayed, BoardRun, BoardSeen, nullptr,
     CLevel_21_MG13::ForgetRun, "started=0 won=0 ", nullptr},
    {"sliding stones", scripttest::SlidingStonesScene, LeaveStonesSkipped, StonesRun, StonesSeen, nullptr,
     CLevel_49_MG10::ForgetRun, "done=0 skipped=0 ", nullptr},
    {"symbol rings", scripttest::SymbolRingsScene, LeaveRingsHalfPlayed, RingsRun, RingsSeen, RingsButtonInPlace,
     CLevel_54_MG15::ForgetRun, "started=0 done=0 ", nullptr},
};

// ---- Whose story comes next ---------------------------------------------

enum class ENext {
    Other,      // another player
    OtherDone,  // another player, the puzzle's task done in the profile
    Anew,       // Ann again, her story started anew (a new game)
    Restarted,  // Ann again, her saved step gone from the story: it starts again
    Bonus,      // Ann again, starting the bonus chapter
    GoesOn,     // Ann again, going on with her story
};

const char* NextName(ENext next) {
    switch (next) {
    case ENext::Other: return "another player";
    case ENext::OtherDone: return "another player with the puzzle done";
    case ENext::Anew: return "Ann's story anew";
    case ENext::Restarted: return "Ann's story restarted";
    case ENext::Bonus: return "Ann's bonus chapter";
    case ENext::GoesOn: return "Ann going on";
    }
    return "";
}

// The player's story has reached the puzzle: a close-up's region is still
// to be done in its level (one that is done closes at once).
void ReachPuzzle(SUserInfo& player, const SRunScript& script) {
    const scripttest::SSceneSpec spec = script.scene();
    if (spec.region) player.EpisodState.Progress[CScriptHarness::kParentFile].RegionEnd[spec.file] = 1;
}

// A player of the main game at its step, at the puzzle.
SUserInfo Profile(const wchar_t* name, const SRunScript& script) {
    SUserInfo profile;
    profile.Name = name;
    profile.CurrentGame = kCurrentGameMain;
    profile.StepName = L"Step_1";
    ReachPuzzle(profile, script);
    return profile;
}

// One run of the program: the shell's game flow and current player, the
// profile list in a save folder of its own, the story controller with one
// step, and the puzzle's scene, made once and kept through the run, whose
// scripts read the shell's current player as in play. It starts from the
// run state of a new process, and leaves that behind.
class CProgramRun {
public:
    explicit CProgramRun(const SRunScript& script) : script_(script) {
        script_.forget();
        g_saveDir = save_.Wide();
        g_userList = &list_;
        g_currentUser = SUserInfo();
        harness.context.player = &g_currentUser;
        SLogicStep step;
        step.Kind = kStepLevel;
        step.NameStep = L"Step_1";
        step.NameState = L"CalculateEpisod";
        step.Value = L"Ep1";
        logic_.Steps = {step};
        g_logic = &logic_;
        g_gameState = g_requestedGameState = kGameStateMainMenu;
    }
    ~CProgramRun() {
        script_.forget();
        g_logic = nullptr;
        g_userList = nullptr;
        g_saveDir.clear();
        g_currentUser = SUserInfo();
        g_gameState = g_requestedGameState = kGameStateMainMenu;
    }
    CProgramRun(const CProgramRun&) = delete;
    CProgramRun& operator=(const CProgramRun&) = delete;

    bool SaveProfile(const SUserInfo& profile) { return list_.SaveCurrent(profile); }
    // The profile list's choice: the profile becomes the current player.
    bool Choose(const wchar_t* name) { return MakeProfileCurrent(name); }
    // Play entered from the main menu, and the way back to it.
    void Play() { Request(kGameStateInGame); }
    void LeaveToMainMenu() { Request(kGameStateMainMenu); }
    // The puzzle opened: its first visit loads its scene, later ones enter it.
    bool Open() { return loaded_ ? harness.Reenter() : (loaded_ = harness.Load(script_.scene())); }

    CScriptHarness harness;

private:
    void Request(EGameState state) {
        g_requestedGameState = state;
        game_.ApplyStateChange();
    }

    const SRunScript& script_;
    testsupport::QuietLog quiet_;
    testsupport::TempFolder save_;
    CUserList list_;
    CLogic logic_{&harness.context};
    CGame game_;
    bool loaded_ = false;
};

// Ann leaves the puzzle midway, and the next story meets it.
void PlayAfterAnn(const SRunScript& script, ENext next) {
    CProgramRun run(script);
    SUserInfo other = Profile(L"Ben", script);
    if (next == ENext::OtherDone) script.done(other);
    ASSERT_TRUE(run.SaveProfile(Profile(L"Ann", script)));
    ASSERT_TRUE(run.SaveProfile(other));
    // The next story's start: its player made current, and Play.
    const auto startNext = [&] {
        const bool chosen = run.Choose(next == ENext::Other || next == ENext::OtherDone ? L"Ben" : L"Ann");
        if (next == ENext::Anew || next == ENext::Bonus) {
            // A new game, or the bonus chapter at its first step, as the
            // play menu starts them, whose story reaches the puzzle again.
            g_currentUser.Clear();
            g_currentUser.CurrentGame = next == ENext::Anew ? kCurrentGameMain : kCurrentGameBonus;
            if (next == ENext::Bonus) g_currentUser.StepName = L"Step_1";
            ReachPuzzle(g_currentUser, script);
        }
        // A save of an older story whose step this one lacks.
        if (next == ENext::Restarted) g_currentUser.StepName = L"Step_gone";
        run.Play();
        return chosen;
    };

    // What the next story meets when nobody else played before it.
    ASSERT_TRUE(startNext());
    EXPECT_EQ(script.run(), script.freshRun) << "not as a new process has it";
    ASSERT_TRUE(run.Open());
    const std::string firstSeen = script.seen(run.harness);
    const std::string freshSeen = script.freshSeen ? script.freshSeen(next == ENext::OtherDone) : firstSeen;
    EXPECT_EQ(firstSeen, freshSeen) << "not as a new process shows it";
    run.LeaveToMainMenu();

    // Ann plays and leaves the puzzle midway.
    ASSERT_TRUE(run.Choose(L"Ann"));
    run.Play();
    ASSERT_TRUE(run.Open());
    script.leave(run.harness);
    const std::string left = script.run();
    ASSERT_NE(left, script.freshRun) << "what Ann left shows nothing of her play";
    run.LeaveToMainMenu();

    if (next == ENext::GoesOn) {
        run.Play();
        EXPECT_EQ(script.run(), left) << "Ann's own story lost the puzzle as she left it";
        return;
    }
    ASSERT_TRUE(startNext());
    EXPECT_EQ(script.run(), script.freshRun);
    ASSERT_TRUE(run.Open());
    EXPECT_EQ(script.seen(run.harness), freshSeen);
}

TEST(PlayerRunState, ThePuzzleAnnLeftIsNotTheNextPlayersAndAnnGoingOnKeepsHers) {
    for (const SRunScript& script : kRunScripts)
        for (const ENext next :
             {ENext::Other, ENext::OtherDone, ENext::Anew, ENext::Restarted, ENext::Bonus, ENext::GoesOn}) {
            if (next == ENext::OtherDone && !script.done) continue;
            SCOPED_TRACE(std::string(script.name) + ", " + NextName(next));
            PlayAfterAnn(script, next);
        }
}

}  // namespace
