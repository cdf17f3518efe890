// Close-ups of Greta's Workshop left in the states the route table
// (PuzzleRoutesTest.cpp) does not reach, and come back to, played
// in-process headless by the whole program from the saved Workshop
// profile (WorkshopProfile.h): each route comes back by the way in, also
// after a quit and a resume; every visit's start is checked against what
// the puzzle's rules say a new visit shows, and the puzzle is then solved
// from there. The six-chip row and the radar, which start afresh on every
// visit, are held to that by their routes alone.
//
//   bolts      each visit reads the rack and the holes back: a bolt in the
//              rack lies ready (also one on the cursor when the close-up
//              was closed), a set one stands loose, a screwed one is home
//   jumpers    every visit starts both close-ups from their start states,
//              whatever either held before and whichever was opened first
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "EndToEnd/InProcessRun.h"
#include "Levels/BaseLevel.h"
#include "Logic/BaseEpisod.h"
#include "Logic/Logic.h"
#include "Replay/ReplayRun.h"
#include "Scripts/Carry/Region_9_2.h"
#include "Scripts/Rotate/JumperRegion.h"
#include "Scripts/ScriptFixture.h"
#include "Scripts/Solvers/Jumpers.h"
#include "Scripts/Solvers/SolverSupport.h"
#include "Shell/AppGlobals.h"
#include "Shell/StoryLogic.h"
#include "Support/TempFolder.h"
#include "WorkshopProfile.h"

namespace {

// ---- Play-script pieces -------------------------------------------------------

const char* const kCross = "798 120";       // the open close-up's close button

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

// Each route from its own copy of the saved Workshop profile, which
// resumes in the hall.
class PuzzleReturns : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(routetest::EnsureWorkshopProfile(error)) << error;
        ASSERT_TRUE(routetest::CopyWorkshopProfile(home_.Native()));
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
};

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
    std::string script = Enter("842 634", "Back_14.xml");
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

}  // namespace
