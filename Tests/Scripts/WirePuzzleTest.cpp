// The wire board played headless: both ends of a wire join it, the same
// end twice or another wire's end drops the selection, joined ends are
// dead, and the start action begins afresh.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Scripts/LockScenes.h"
#include "Scripts/PuzzlePlay.h"
#include "Scripts/Solvers/Wires.h"

namespace {

using scripttest::CScriptHarness;
using scripttest::Runs;
using scripttest::WireEnd;

void ClickEnd(CScriptHarness& harness, int wire, int end) {
    const qrnmath::Vec3f at = WireEnd(wire, end);
    harness.Click(at.x, at.z);
}

}  // namespace

TEST(WirePuzzle, PressesOnEndsSelectDropOrJoinAsTheirWiresSay) {
    CScriptHarness harness;
    ASSERT_TRUE(harness.Load(scripttest::WireScene()));
    harness.Act(L"a_start_minigame_b9_mg2");
    struct Step {
        int wire, end;
        std::vector<std::wstring> runs;
    };
    const Step steps[] = {
        {3, 1, {L"a_select_provod3_1"}},
        {3, 1, {L"a_deselect_provod3_1"}},  // the same end again
        {3, 2, {L"a_select_provod3_2"}},
        {5, 1, {L"a_deselect_provod3_2"}},  // another wire's end
        {5, 1, {L"a_select_provod5_1"}},
        {5, 2, {L"a_connect_provod_5"}},
        {5, 1, {}},                         // a joined wire's end is dead
    };
    for (const Step& s : steps) {
        harness.actions.clear();
        ClickEnd(harness, s.wire, s.end);
        EXPECT_EQ(scripttest::RunNames(harness), s.runs) << s.wire << "-" << s.end;
    }
    // A right press drops the selection.
    ClickEnd(harness, 7, 2);
    harness.actions.clear();
    harness.Click(0.0f, -350.0f, 1);
    EXPECT_EQ(scripttest::RunNames(harness), std::vector<std::wstring>{L"a_deselect_provod7_2"});
}

TEST(WirePuzzle, NineJoinedWiresCompleteOnceAndTheStartActionBeginsAfresh) {
    CScriptHarness harness;
    ASSERT_TRUE(harness.Load(scripttest::WireScene()));
    for (int round = 1; round <= 2; ++round) {
        harness.Act(L"a_start_minigame_b9_mg2");
        EXPECT_TRUE(solvers::SolveWires(harness));
        harness.Frames(3);
        EXPECT_EQ(Runs(harness, L"a_connect_provod_9"), round);
        EXPECT_EQ(Runs(harness, L"a_final_b9_mg2"), round);
    }

    // The skip joins what is left; the completion follows once.
    harness.Act(L"a_start_minigame_b9_mg2");
    ClickEnd(harness, 4, 1);
    ClickEnd(harness, 4, 2);
    harness.actions.clear();
    harness.Act(L"a_skip");
    harness.Frames(3);
    EXPECT_EQ(Runs(harness, L"a_connect_provod_4"), 0);
    EXPECT_EQ(Runs(harness, L"a_connect_provod_1"), 1);
    EXPECT_EQ(Runs(harness, L"a_final_b9_mg2"), 1);
    harness.Act(L"a_skip");
    harness.Frames(3);
    EXPECT_EQ(Runs(harness, L"a_final_b9_mg2"), 1);
}
