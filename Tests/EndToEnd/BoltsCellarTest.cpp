// The bolts close-up in the demo, played in-process headless by the whole
// program: story_2.play's way into Greta's Workshop, down to the cellar and
// into its first cabinet. Two bolts are set and one screwed, the key put
// down and the close-up closed; opened again it starts where it was left
// (the episode reads the holes and the rack back into the script), and the
// rest finishes it: the region is done and counted in the cellar.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "EndToEnd/InProcessRun.h"
#include "Levels/BaseLevel.h"
#include "Logic/BaseEpisod.h"
#include "Logic/Logic.h"
#include "QRNCore/NativePath.h"
#include "Replay/ReplayRun.h"
#include "Scripts/Carry/Region_9_2.h"
#include "Scripts/Solvers/SolverSupport.h"
#include "Shell/AppGlobals.h"
#include "Shell/StoryLogic.h"
#include "Support/LogCatcher.h"
#include "Support/TempFolder.h"

namespace {

// What the script held each time play started in the close-up.
struct SStart {
    int screwed = 0;
    std::array<bool, 4> lying{}, empty{}, loose{};
};

// The interface points ("x y") of the close-up's places, found on the demo's
// own scene as the play-script writer finds them.
struct SPlaces {
    std::array<std::string, 4> bolts, holes;  // a bolt's pick mesh; a hole (set and screwed there)
    std::string key;
};

std::string Point(const qrngame::CTriangleObject3D* mesh) {
    const std::optional<qrnmath::Vec3f> at = solvers::PointOn(mesh);
    return at ? std::to_string(static_cast<int>(at->x + 512.0f)) + " " + std::to_string(static_cast<int>(384.0f - at->z))
              : "";
}

bool FindPlaces(SPlaces& places) {
    scripttest::CScriptHarness h;
    if (!h.LoadDemo(L"Back_9_reg_2.xml", L"Back_14.xml", L"B14Shkaf_1")) return false;
    auto* bolts = dynamic_cast<CRegion_9_2*>(h.Scene());
    if (!bolts) return false;
    for (int n = 0; n < 4; ++n) {
        places.bolts[static_cast<size_t>(n)] = Point(bolts->Bolt(n).pick);
        places.holes[static_cast<size_t>(n)] = Point(bolts->Socket(n).bolt);
    }
    places.key = Point(bolts->Key().pick);
    return !places.key.empty();
}

}  // namespace

TEST(BoltsCellar, LeftHalfDoneItStartsWhereItWasLeftAndTheRestFinishesIt) {
    SPlaces at;
    ASSERT_TRUE(FindPlaces(at));
    testsupport::TempFolder home;
    SRunOptions options = endtoend::HeadlessIn(home);
    std::string script = endtoend::IntoTheWorkshopHall(home, options);
    ASSERT_FALSE(script.empty()) << "story_1.play failed";

    const auto click = [](const std::string& point) { return "click " + point + "\nwait 0.2\n"; };
    // story_2.play into the Workshop's hall, then the cellar's first cabinet
    // (slot 8: column 2 of the lower row).
    script += "click 842 634\nwait back Back_14.xml timeout 30\nwait mode 1\nwait 1\n";
    const std::string open = "click 280 444\nwait 1.5\n";
    script += open;
    script += click(at.bolts[0]) + click(at.holes[0]) + click(at.bolts[1]) + click(at.holes[1]);
    script += click(at.key) + click(at.holes[0]) + "wait 1.2\n";
    script += "click 512 400 right\nwait 1.5\n";      // the key put down: it flies home
    script += "click 798 120\nwait 2\n";              // the close button on the open frame
    script += open;
    script += click(at.bolts[2]) + click(at.holes[2]) + click(at.bolts[3]) + click(at.holes[3]) + click(at.key);
    for (int n = 1; n < 4; ++n) script += click(at.holes[static_cast<size_t>(n)]) + "wait 1\n";
    script += "wait 3\nquit\n";
    ASSERT_TRUE(home.Write("bolts.play", script));

    std::vector<SStart> starts;
    bool armed = false;
    int regionEnd = -1;  // its End as last seen in the cellar
    options.onTurn = [&](GameApp&) {
        CLogic* logic = GetLogic();
        auto* cellar = dynamic_cast<CBaseLevel*>(logic && logic->Episode ? logic->Episode->GetCurrentBack() : nullptr);
        const auto region = cellar ? cellar->SubScenes.find(L"Back_9_reg_2.xml") : decltype(cellar->SubScenes.end()){};
        auto* bolts = cellar && region != cellar->SubScenes.end() ? dynamic_cast<CRegion_9_2*>(region->second) : nullptr;
        if (!bolts) return;
        if (bolts->IsArmed() && !armed) {
            SStart start{.screwed = bolts->Screwed()};
            for (int n = 0; n < 4; ++n) {
                start.lying[static_cast<size_t>(n)] = bolts->Bolt(n).available;
                start.empty[static_cast<size_t>(n)] = bolts->Socket(n).empty;
                start.loose[static_cast<size_t>(n)] = bolts->Socket(n).loose;
            }
            starts.push_back(start);
        }
        armed = bolts->IsArmed();
        regionEnd = g_currentUser.EpisodState.Progress[L"Back_14.xml"].RegionEnd[L"Back_9_reg_2.xml"];
    };
    testsupport::LogCatcher log;
    ASSERT_EQ(RunReplay(home.WideFile(L"bolts.play"), home.WideFile(L"shots"), options), 0);
    EXPECT_EQ(log.Count(L"that its script needs"), 0) << "every name the script binds is in the scene";
    EXPECT_EQ(log.Count(L"No script command"), 0) << "the close button is answered by the close-up itself";

    ASSERT_EQ(starts.size(), 2u);
    using Flags = std::array<bool, 4>;
    EXPECT_EQ(starts[0].screwed, 0);
    EXPECT_EQ(starts[0].lying, (Flags{true, true, true, true}));
    EXPECT_EQ(starts[0].empty, (Flags{true, true, true, true}));
    // The second visit: bolts 1 and 2 gone from the rack, hole 1 screwed,
    // hole 2's bolt still loose.
    EXPECT_EQ(starts[1].screwed, 1);
    EXPECT_EQ(starts[1].lying, (Flags{false, false, true, true}));
    EXPECT_EQ(starts[1].empty, (Flags{false, false, true, true}));
    EXPECT_EQ(starts[1].loose, (Flags{false, true, false, false}));

    EXPECT_EQ(regionEnd, 0) << "the close-up is not done";
}
