// Greta's Workshop as a player finds it, played in-process headless by the
// whole program from story_2.play's way into the hall: the first puzzle
// scene entered says once, in a tutorial pop-up over its way back's sign,
// how to leave it (the next says nothing), and the way back works while the
// pop-up stands; every door and cabinet shows its board number; a solved
// cabinet stays on the wall with its lamp lit, beside the dark lamps of the
// puzzles still to do.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <string>

#include "EndToEnd/InProcessRun.h"
#include "EndToEnd/ProgramRun.h"
#include "Levels/BaseBack.h"
#include "Logic/BaseEpisod.h"
#include "Logic/Logic.h"
#include "Replay/ReplayRun.h"
#include "Save/UserInfo.h"
#include "Shell/AppGlobals.h"
#include "Shell/StoryLogic.h"
#include "Support/TempFolder.h"

namespace {

// workshop.play's lines that open the six-chip row's cabinet (lamp 9, the
// hall's first cabinet) and solve it, up to its closing as finished.
std::string SolveTheSixChipRow() {
    const std::string all = endtoend::ReadAll(QRN_SOURCE_ROOT "/Demo/Play/workshop.play");
    const size_t from = all.find("# Back_44_reg_5.xml");
    const size_t to = all.find("# the close-up closes as finished", from);
    if (from == std::string::npos || to == std::string::npos) return "";
    return all.substr(from, all.find('\n', to) + 1 - from);
}

std::string IntoAndBack(const char* click, const char* scene) {
    return std::string("click ") + click + "\nwait back " + scene + " timeout 30\nwait mode 1\nwait 1.5\n" +
           "click 952 634\nwait back Back_45.xml timeout 10\nwait mode 1\nwait 1\n";
}

}  // namespace

TEST(WorkshopLook, TheWayBackIsToldOnceAndSolvedPuzzlesStayMarkedOnTheWall) {
    testsupport::TempFolder home;
    SRunOptions options = endtoend::HeadlessIn(home);
    std::string script = endtoend::IntoTheWorkshopHall(home, options);
    ASSERT_FALSE(script.empty()) << "story_1.play failed";
    const std::string sixChips = SolveTheSixChipRow();
    ASSERT_FALSE(sixChips.empty()) << "workshop.play has no six-chip row";
    // Door 1 (lamp 1), door 2 (lamp 2), then the first cabinet solved.
    script += IntoAndBack("72 152", "Back_17_MG3.xml") + IntoAndBack("176 152", "Back_29_MG10.xml") + sixChips +
              "wait 1\nquit\n";
    ASSERT_TRUE(home.Write("look.play", script));

    std::map<std::wstring, std::set<std::wstring>> hintsIn;  // the pop-ups each scene showed
    std::map<std::wstring, bool> hall;                        // the hall's objects, the cabinet solved
    options.onTurn = [&](GameApp&) {
        CLogic* logic = GetLogic();
        CBaseBack* back = logic && logic->Episode ? logic->Episode->GetCurrentBack() : nullptr;
        if (!back) return;
        if (back->IsTutorialHintShown()) hintsIn[back->GetName()].insert(back->TutorialHintName);
        if (back->GetName() != L"Back_45.xml" ||
            back->Player().EpisodState.GetSimpleTaskState(L"region", L"B45Shkaf_1") != 3)
            return;
        for (const wchar_t* name : {L"B45Shkaf_1", L"S_B45Rama_09", L"S_B45Nomer_09", L"B45Fonarik_09",
                                    L"S_B45Fonarik_09", L"S_B45Nomer_01", L"B45Fonarik_01", L"S_B45Fonarik_01",
                                    L"S_B45DoskaNomer_09", L"B45Lampa_09"})
            hall[name] = back->IsObjectVisible(name);
    };
    ASSERT_EQ(RunReplay(home.WideFile(L"look.play"), home.WideFile(L"shots"), options), 0)
        << "a door, its way back while the pop-up stood, or the cabinet did not play";

    EXPECT_EQ(hintsIn[L"Back_17_MG3.xml"], std::set<std::wstring>{L"HintWayBack"});
    EXPECT_TRUE(hintsIn[L"Back_29_MG10.xml"].empty()) << "the way back was told again";
    const std::map<std::wstring, bool> expected = {
        {L"B45Shkaf_1", false},         // the cabinet's task is done: its clickable cabinet goes,
        {L"S_B45Rama_09", true},        // and the same cabinet stays on the wall,
        {L"S_B45Nomer_09", true},       // with its number
        {L"B45Fonarik_09", true},       // and its lamp lit over it;
        {L"S_B45Fonarik_09", true},
        {L"S_B45Nomer_01", true},       // door 1, still to do, with its number
        {L"B45Fonarik_01", false},      // and a dark lamp;
        {L"S_B45Fonarik_01", true},
        {L"S_B45DoskaNomer_09", true},  // on the board, the cabinet's line
        {L"B45Lampa_09", true},         // lit.
    };
    EXPECT_EQ(hall, expected);
}
