// Every Workshop puzzle's solver (Solvers/WorkshopPuzzles.h) plays its
// puzzle to its end by input alone, completing it once: on the tests'
// harness scene, and on the demo's own scene, where Demo/Play/workshop.play
// replays what it did.
#include <gtest/gtest.h>

#include "HarnessScenes.h"
#include "Scripts/Permutation/Region_44_5.h"
#include "Solvers/WorkshopPuzzles.h"

namespace {

using solvers::kWorkshopPuzzles;

std::string Name(const wchar_t* wide) { return qrncore::WideToUtf8(wide); }

TEST(Solvers, EachSolvesItsHarnessSceneAndItCompletesOnce) {
    for (const solvers::SWorkshopPuzzle& puzzle : kWorkshopPuzzles) {
        CRegion_44_5::ForgetRun();
        scripttest::CScriptHarness h;
        h.player.TutorialHints = 1;
        ASSERT_TRUE(h.Load(scripttest::HarnessScene(puzzle.scene))) << Name(puzzle.scene);
        if (*puzzle.start) h.Act(puzzle.start);
        h.Frames(30);
        EXPECT_TRUE(puzzle.solve(h)) << Name(puzzle.scene);
        h.Frames(10);
        EXPECT_EQ(h.Runs(puzzle.completion), 1) << Name(puzzle.scene);
    }
    CRegion_44_5::ForgetRun();
}

}  // namespace
