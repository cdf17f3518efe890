// Close-ups and a mini-game of Greta's Workshop left midway and come back
// to, played in-process headless by the whole program from one profile
// saved in the Workshop's hall: each route leaves its puzzle in the states a
// player can leave it in, comes back by the way in (a cabinet, a door), and
// also quits and resumes from the saved profile; every visit's start is
// checked against what the puzzle's rules say a new visit shows, and the
// puzzle is then solved from there.
//
//   bolts      each visit reads the rack and the holes back: a bolt in the
//              rack lies ready, a set one stands loose, a screwed one is home
//   six chips  every visit sets the row out afresh from its start slots
//   jumpers    every visit starts both close-ups from their start states,
//              whatever either held before and whichever was opened first
//   radar      every visit starts the runners at their centres
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "AppGlobals.h"
#include "EndToEnd/InProcessRun.h"
#include "Levels/BaseLevel.h"
#include "Logic/BaseEpisod.h"
#include "Logic/Logic.h"
#include "Replay/ReplayRun.h"
#include "Scripts/Animated/Level_10_MG9.h"
#include "Scripts/Carry/Region_9_2.h"
#include "Scripts/Permutation/Region_44_5.h"
#include "Scripts/PermutationSearch.h"
#include "Scripts/Rotate/JumperRegion.h"
#include "Scripts/ScriptFixture.h"
#include "Scripts/Solvers/Jumpers.h"
#include "Scripts/Solvers/SolverSupport.h"
#include "Support/TempFolder.h"

namespace {

// ---- Play-script pieces -------------------------------------------------------

const char* const kCross = "798 120";       // the open close-up's close button
const char* const kWayBack = "952 634";     // a mini-game's way back, above the panel

std::string Click(const std::string& at, double wait = 0.2) {
    return "click " + at + "\nwait " + std::to_string(wait) + "\n";
}
// A close-up opened from its cabinet and grown to its full size; closed by
// its cross (the close-up waits a moment after opening before it takes the
// cross, so the click comes once it is open).
std::string Open(const std::string& cabinet) { return Click(cabinet, 1.5); }
std::string Close() { return Click(kCross, 2.0); }
std::string Enter(const std::string& door, const std::string& back) {
    return "click " + door + "\nwait back " + back + " timeout 30\nwait mode 1\nwait 1\n";
}
// The game quit and started again from the saved profile: it resumes where
// the player was.
std::string QuitAndResume(const std::string& back) {
    return "quit\n#resume\n" + endtoend::PlayLinesUntil("workshop.play", "wait back Back_45.xml", false) + "wait back " +
           back + " timeout 60\nwait mode 1\nwait 1\n";
}
std::string PointOf(const qrnmath::Vec3f& at) {
    return std::to_string(static_cast<int>(at.x + 512.0f)) + " " + std::to_string(static_cast<int>(384.0f - at.z));
}
std::string PointOf(const qrngame::CTriangleObject3D* mesh) {
    const std::optional<qrnmath::Vec3f> at = solvers::PointOn(mesh);
    return at ? PointOf(*at) : "";
}

// ---- The runs -----------------------------------------------------------------

// The Workshop's hall reached once (story_1.play, then story_2.play's way in),
// its profile copied for each route.
class PuzzleReturns : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        hall_ = std::make_unique<testsupport::TempFolder>();
        SRunOptions options = endtoend::HeadlessIn(*hall_);
        const std::string script = endtoend::IntoTheWorkshopHall(*hall_, options);
        if (script.empty() || !hall_->Write("hall.play", script + "quit\n") ||
            RunReplay(hall_->WideFile(L"hall.play"), hall_->WideFile(L"shots"), options) != 0)
            hall_.reset();
    }
    static void TearDownTestSuite() { hall_.reset(); }

    void SetUp() override {
        ASSERT_NE(hall_, nullptr) << "story_1.play or story_2.play did not reach the Workshop";
        std::filesystem::copy(hall_->Native(), home_.Native(), std::filesystem::copy_options::recursive);
    }

    // Plays `script` (runs split at "#resume": each a start of the game from
    // the saved profile, as workshop.play's start resumes in the hall), with
    // `watch` called every turn; true when every run played to its end.
    bool Play(const std::string& script, const std::function<void()>& watch) {
        SRunOptions options = endtoend::HeadlessIn(home_);
        options.onTurn = [&](GameApp&) { watch(); };
        std::string run = endtoend::PlayLinesUntil("workshop.play", "shot workshop_hall", false);
        size_t from = 0;
        for (int n = 0;; ++n) {
            const size_t resume = script.find("#resume\n", from);
            run += script.substr(from, resume == std::string::npos ? std::string::npos : resume - from);
            const std::string file = "route" + std::to_string(n) + ".play";
            if (!home_.Write(file, run + "quit\n")) return false;
            if (RunReplay(home_.WideFile(qrncore::WidePath(file)), home_.WideFile(L"shots"), options) != 0) return false;
            if (resume == std::string::npos) return true;
            from = resume + 8;
            run.clear();
        }
    }

    // The episode's current scene, and one of its close-ups while it is open
    // at full size (null otherwise).
    static CBaseLevel* Current() {
        CLogic* logic = GetLogic();
        return dynamic_cast<CBaseLevel*>(logic && logic->Episode ? logic->Episode->GetCurrentBack() : nullptr);
    }
    template <class Region>
    static Region* OpenRegion(const wchar_t* file) {
        CBaseLevel* level = Current();
        if (!level || !level->ActiveRegion || level->ActiveRegion->GetName() != file || level->ActiveRegion->AnimState != 0)
            return nullptr;
        return dynamic_cast<Region*>(level->ActiveRegion);
    }

    testsupport::TempFolder home_;

private:
    static std::unique_ptr<testsupport::TempFolder> hall_;
};
std::unique_ptr<testsupport::TempFolder> PuzzleReturns::hall_;

// Calls `take` once in each visit, `settle` turns after its object first
// showed (long enough for the scene's start steps to have run).
class CVisits {
public:
    explicit CVisits(int settle) : settle_(settle) {}
    template <class Object, class Take>
    void Turn(Object* object, Take&& take) {
        if (!object) {
            turns_ = 0;
            return;
        }
        if (++turns_ == settle_) take(*object);
    }

private:
    int settle_;
    int turns_ = 0;
};

// ---- Bolts and key --------------------------------------------------------------

struct SBoltsStart {
    std::array<bool, 4> lying{}, loose{}, empty{};
    int screwed = 0;
    bool operator==(const SBoltsStart&) const = default;
};
void PrintTo(const SBoltsStart& s, std::ostream* out) {
    for (int n = 0; n < 4; ++n)
        *out << "[bolt " << n + 1 << (s.lying[n] ? " lying" : "") << (s.empty[n] ? ", hole empty" : "")
             << (s.loose[n] ? ", loose" : "") << "] ";
    *out << s.screwed << " screwed";
}
// Bolts lying in the rack (1-4, as a string of digits), holes with a loose
// bolt, holes screwed.
SBoltsStart BoltsShowing(const std::string& lying, const std::string& loose, const std::string& screwed) {
    SBoltsStart s;
    s.screwed = static_cast<int>(screwed.size());
    for (int n = 0; n < 4; ++n) {
        const char digit = static_cast<char>('1' + n);
        s.lying[n] = lying.find(digit) != std::string::npos;
        s.loose[n] = loose.find(digit) != std::string::npos;
        s.empty[n] = !s.loose[n] && screwed.find(digit) == std::string::npos;
    }
    return s;
}

TEST_F(PuzzleReturns, BoltsComeBackAsTheRackAndTheHolesShowThem) {
    std::array<std::string, 4> bolts, holes;
    std::string key;
    {
        scripttest::CScriptHarness h;
        ASSERT_TRUE(h.LoadDemo(L"Back_9_reg_2.xml", L"Back_14.xml", L"B14Shkaf_1"));
        auto* region = dynamic_cast<CRegion_9_2*>(h.Scene());
        ASSERT_NE(region, nullptr);
        for (int n = 0; n < 4; ++n) {
            bolts[n] = PointOf(region->Bolt(n).pick);
            holes[n] = PointOf(region->Socket(n).bolt);
        }
        key = PointOf(region->Key().pick);
    }
    const auto set = [&](int n) { return Click(bolts[n - 1]) + Click(holes[n - 1]); };
    // The key taken, a hole screwed (the key turns a second), the key put back.
    const auto screw = [&](const std::vector<int>& ns) {
        std::string s = Click(key);
        for (int n : ns) s += Click(holes[n - 1], 1.2);
        return s + "click 512 400 right\nwait 1.5\n";
    };
    const std::string cabinet = "280 444";
    // The first puzzle a player enters tells of its way back in a pop-up
    // that holds the bag; door 1's puzzle is left at once so that the
    // radar's visits start without it.
    std::string script = Enter("72 152", "Back_17_MG3.xml") + Enter(kWayBack, "Back_45.xml");
    script += Enter("842 634", "Back_14.xml");
    script += Open(cabinet) + Click(bolts[0]) + Close();                        // all in the rack, bolt 1 held
    script += Open(cabinet) + set(1) + set(2) + screw({2}) + Close();           // 1 set, 2 screwed
    script += Open(cabinet) + screw({1}) + set(3) + set(4) + QuitAndResume("Back_14.xml");  // 3, 4 set
    script += Open(cabinet) + screw({3}) + Close();                             // 4 set
    script += Open(cabinet) + screw({4}) + "wait 3\n";

    std::vector<SBoltsStart> starts;
    bool armed = false;
    int regionEnd = -1;
    const auto watch = [&] {
        if (auto* region = OpenRegion<CRegion_9_2>(L"Back_9_reg_2.xml")) {
            // The state actions come back just before play starts.
            if (region->IsArmed() && !armed) {
                SBoltsStart start{.screwed = region->Screwed()};
                for (int n = 0; n < 4; ++n) {
                    start.lying[n] = region->Bolt(n).available;
                    start.loose[n] = region->Socket(n).loose;
                    start.empty[n] = region->Socket(n).empty;
                }
                starts.push_back(start);
            }
            armed = region->IsArmed();
        } else {
            armed = false;
        }
        if (CBaseLevel* level = Current(); level && level->GetName() == L"Back_14.xml")
            regionEnd = g_currentUser.EpisodState.Progress[L"Back_14.xml"].RegionEnd[L"Back_9_reg_2.xml"];
    };
    EXPECT_TRUE(Play(script, watch)) << "a wait of the route was not met";
    const std::vector<SBoltsStart> expected = {
        BoltsShowing("1234", "", ""), BoltsShowing("1234", "", ""), BoltsShowing("34", "1", "2"),
        BoltsShowing("", "34", "12"), BoltsShowing("", "4", "123")};
    EXPECT_EQ(starts, expected);
    EXPECT_EQ(regionEnd, 0) << "the close-up is done and counted in the cellar";
}

// ---- Six-chip row ----------------------------------------------------------------

TEST_F(PuzzleReturns, TheSixChipRowStartsAfreshOnEveryVisitAndAfterAReload) {
    constexpr permutation::SRow kStart = {4, 5, 3, 2, 6, 1};  // the chip on each slot at the start
    std::array<std::string, 6> slots;
    {
        CRegion_44_5::ForgetRun();
        scripttest::CScriptHarness h;
        ASSERT_TRUE(h.LoadDemo(L"Back_44_reg_5.xml", L"Back_45.xml", L"B45Shkaf_1"));
        for (const CRegion_44_5::SRowChip& chip : CRegion_44_5::GetChips()) slots[chip.Slot] = PointOf(chip.HitMesh);
    }
    CRegion_44_5::ForgetRun();
    const auto press = [&](int slot) { return Click(slots[slot], 0.8); };
    const std::vector<int> solution = permutation::ShortestSolution<permutation::SRow>(
        kStart, permutation::RowMoves, [](const permutation::SRow& row) { return row == permutation::SRow{1, 2, 3, 4, 5, 6}; });
    ASSERT_FALSE(solution.empty());
    std::string solve;
    permutation::SRow row = kStart;
    for (int chip : solution) {
        const int slot = static_cast<int>(std::find(row.begin(), row.end(), chip) - row.begin());
        solve += press(slot);
        for (const auto& [move, next] : permutation::RowMoves(row))
            if (move == chip) row = next;
    }
    const std::string cabinet = "280 322";
    std::string script = Open(cabinet) + press(2) + press(0) + Close();       // two moves, then out
    script += Open(cabinet) + press(4) + QuitAndResume("Back_45.xml");       // one more, then a reload
    script += Open(cabinet) + solve + "wait 3\n";

    std::vector<std::array<int, 6>> starts;
    CVisits visits(3);
    bool done = false;
    const auto watch = [&] {
        visits.Turn(OpenRegion<CRegion_44_5>(L"Back_44_reg_5.xml"), [&](CRegion_44_5&) {
            std::array<int, 6> onSlot{};
            for (int k = 0; k < 6; ++k) onSlot[CRegion_44_5::GetChips()[k].Slot] = k + 1;
            starts.push_back(onSlot);
        });
        done = done || CRegion_44_5::IsSolved();
    };
    EXPECT_TRUE(Play(script, watch)) << "a wait of the route was not met";
    EXPECT_EQ(starts, (std::vector<std::array<int, 6>>(3, kStart)));
    EXPECT_TRUE(done);
    CRegion_44_5::ForgetRun();
}

// ---- Jumper switches -----------------------------------------------------------

// Each close-up's trigger points, and its groups' presses from the start to
// the targets.
struct SJumperCloseUp {
    const wchar_t* file = nullptr;
    std::string cabinet;
    std::array<std::string, 4> inner{}, outer{};
    std::array<std::vector<bool>, 4> presses{};
};
bool FindJumpers(SJumperCloseUp& c, const wchar_t* clicked) {
    scripttest::CScriptHarness h;
    if (!h.LoadDemo(c.file, L"Back_25.xml", clicked)) return false;
    auto* region = dynamic_cast<CJumperRegion*>(h.Scene());
    if (!region || !region->Group(0)) return false;
    for (int g = 0; g < 4; ++g) {
        const CJumperRegion::SGroup& group = *region->Group(g);
        c.inner[g] = PointOf(group.inner->trigger);
        c.outer[g] = PointOf(group.outer->trigger);
        c.presses[g] = solvers::JumperPresses({group.outer->state, group.inner->state},
                                              {group.target.outer, group.target.inner});
        if (c.presses[g].empty()) return false;
    }
    return true;
}

TEST_F(PuzzleReturns, BothJumperCloseUpsStartAfreshWhateverWasSetAndWhicheverCameFirst) {
    SJumperCloseUp one, two;
    one.file = L"Back_28_reg_1.xml";
    one.cabinet = "384 444";
    two.file = L"Back_28_reg_2.xml";
    two.cabinet = "488 444";
    ASSERT_TRUE(FindJumpers(one, L"B25Shkaf_1"));
    ASSERT_TRUE(FindJumpers(two, L"B25Shkaf_2"));
    const auto press = [](const SJumperCloseUp& c, int g, bool outer) { return Click(outer ? c.outer[g] : c.inner[g], 0.6); };
    // Group g brought to its target; its first press only.
    const auto set = [&](const SJumperCloseUp& c, int g) {
        std::string s;
        for (bool outer : c.presses[g]) s += press(c, g, outer);
        return s;
    };
    const auto begun = [&](const SJumperCloseUp& c, int g) { return press(c, g, c.presses[g].front()); };
    std::string solveOne, solveTwo;
    for (int g = 0; g < 4; ++g) {
        solveOne += set(one, g);
        solveTwo += set(two, g);
    }
    std::string script = Enter("702 324", "Back_25.xml");
    script += Open(two.cabinet) + Close();                                              // 2 first, untouched
    script += Open(one.cabinet) + set(one, 0) + begun(one, 2) + Close();                // 1: a group set, one begun
    script += Open(two.cabinet) + set(two, 1) + set(two, 3) + Close();                  // 2: two groups set
    script += Open(one.cabinet) + begun(one, 1) + QuitAndResume("Back_25.xml");         // 1 again, then a reload
    script += Open(two.cabinet) + solveTwo + "wait 3\n";
    script += Open(one.cabinet) + solveOne + "wait 3\n";

    // The (outer, inner) states each visit starts from, close-up 1 or 2.
    std::vector<std::pair<int, std::array<std::pair<int, int>, 4>>> starts;
    CVisits visits(3);
    int ends = 0;
    bool armed1 = false, armed2 = false;
    const auto watch = [&] {
        CJumperRegion* open = OpenRegion<CJumperRegion>(one.file);
        const int which = open ? 1 : (open = OpenRegion<CJumperRegion>(two.file)) ? 2 : 0;
        visits.Turn(open, [&](CJumperRegion& region) {
            std::array<std::pair<int, int>, 4> groups{};
            for (int g = 0; g < 4; ++g) groups[g] = {region.Group(g)->outer->state, region.Group(g)->inner->state};
            starts.emplace_back(which, groups);
        });
        // A close-up that disarms while open has run its end action.
        if (open) {
            bool& armed = which == 1 ? armed1 : armed2;
            if (armed && !open->IsArmed()) ++ends;
            armed = open->IsArmed();
        }
    };
    EXPECT_TRUE(Play(script, watch)) << "a wait of the route was not met";
    using Groups = std::array<std::pair<int, int>, 4>;
    const Groups start1 = {{{3, 3}, {2, 1}, {2, 1}, {3, 3}}}, start2 = {{{2, 1}, {2, 2}, {3, 3}, {2, 1}}};
    const std::vector<std::pair<int, Groups>> expected = {{2, start2}, {1, start1}, {2, start2},
                                                          {1, start1}, {2, start2}, {1, start1}};
    EXPECT_EQ(starts, expected);
    EXPECT_EQ(ends, 2) << "both close-ups solved from their start states";
}

// ---- Radar wave tuner --------------------------------------------------------------

TEST_F(PuzzleReturns, TheRadarsRunnersStartAtTheirCentresOnEveryVisitAndAfterAReload) {
    const auto centre = [](int i) { return CLevel_10_MG9::kCentres[i]; };
    // Runner i pressed at `from` right of its centre and dragged by `by`.
    const auto drag = [&](int i, float from, float by) {
        std::string s = "move " + PointOf(centre(i) + qrnmath::Vec3f{from, 0.0f, 0.0f}) + "\npress\n";
        for (int step = 1; step <= 8; ++step)
            s += "move " + PointOf(centre(i) + qrnmath::Vec3f{from + by * static_cast<float>(step) / 8.0f, 0.0f, 0.0f}) + "\n";
        return s + "release\nwait 0.3\n";
    };
    // The first puzzle a player enters tells of its way back in a pop-up
    // that holds the bag; door 1's puzzle is left at once so that the
    // radar's visits start without it.
    std::string script = Enter("72 152", "Back_17_MG3.xml") + Enter(kWayBack, "Back_45.xml");
    script += Enter("842 634", "Back_14.xml");
    script += Click("212 634", 1.0);  // the radar chip, found on the cellar floor
    const std::string door = "72 444";
    script += Enter(door, "Back_10_MG9.xml") +
              "move 512 760\nwait 0.5\n" + Click("254 722", 0.3) + Click("852 444", 2.0);  // the chip put in
    script += drag(0, 0.0f, -100.0f) + drag(2, 0.0f, 60.0f) + Enter(kWayBack, "Back_14.xml");  // two runners off
    // The game quit in the radar resumes in it.
    script += Enter(door, "Back_10_MG9.xml") + "wait 0.5\n" + drag(1, 0.0f, -100.0f) + QuitAndResume("Back_10_MG9.xml");
    script += "wait 0.5\n";
    for (int i = 0; i < 3; ++i) script += drag(i, 0.0f, 40.0f);  // each runner from its centre to its place
    script += "wait back Back_14.xml timeout 10\n";

    std::vector<std::array<float, 3>> starts;
    CVisits visits(10);
    int ends = 0;
    const auto watch = [&] {
        CBaseLevel* level = Current();
        auto* radar = dynamic_cast<CLevel_10_MG9*>(level);
        visits.Turn(radar && radar->IsStarted() ? radar : nullptr, [&](CLevel_10_MG9& r) {
            starts.push_back({r.RunnerValue(0), r.RunnerValue(1), r.RunnerValue(2)});
        });
        if (radar && radar->WinState() == CLevel_10_MG9::kFinished && ends == 0) ++ends;
    };
    EXPECT_TRUE(Play(script, watch)) << "a wait of the route was not met";
    EXPECT_EQ(starts, (std::vector<std::array<float, 3>>(3, {0.0f, 0.0f, 0.0f})));
    EXPECT_EQ(ends, 1) << "solved from the centres";
}

}  // namespace
