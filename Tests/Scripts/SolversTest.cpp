// Every Workshop puzzle's solver (Solvers/WorkshopPuzzles.h) plays its
// puzzle to its end by input alone, completing it once: on the tests'
// harness scene, and on the demo's own scene, where Demo/Play/workshop.play
// replays what it did.
#include <gtest/gtest.h>

#include "HarnessScenes.h"
#include "Replay/PlayScript.h"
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
        solvers::RunStart(h, puzzle);
        h.Frames(30);
        EXPECT_TRUE(puzzle.solve(h)) << Name(puzzle.scene);
        h.Frames(10);
        EXPECT_EQ(h.Runs(puzzle.completion), 1) << Name(puzzle.scene);
    }
    CRegion_44_5::ForgetRun();
}

}  // namespace

namespace {

// What the harness records is what the replay plays: one input a frame (a
// move and a press given for one frame get one each), whole interface
// points, and a wait of the idle frames between inputs (none after the
// last), each line parsed by the replay's own reader.
TEST(Solvers, TheRecordedInputIsOneInputAFrameAsTheReplayPlaysIt) {
    scripttest::CScriptHarness h;
    ASSERT_TRUE(h.Load(scripttest::HarnessScene(L"Back_49_MG10.xml")));
    h.Record();
    const int before = h.FrameCount();
    h.Click(10.4f, 20.6f);  // three frames: move, press, release
    h.Frames(3);
    h.Drag({0.0f, 0.0f, 0.0f}, {4.0f, 0.0f, 0.0f}, 2);
    h.Frames(5);
    const std::vector<std::string> expected = {"move 522 363", "press",       "release", "wait 0.05",
                                               "move 512 384", "press",       "move 514 384",
                                               "move 516 384", "release"};
    EXPECT_EQ(h.Recorder()->Lines(), expected);
    EXPECT_EQ(h.FrameCount() - before, 3 + 3 + 2 + 3 + 5);
    std::string text;
    for (const std::string& line : h.Recorder()->Lines()) text += line + "\n";
    SPlayScript script;
    std::wstring error;
    EXPECT_TRUE(ParsePlayScript(text, L"recorded", script, error)) << qrncore::WideToUtf8(error);
    // k idle frames wait k frame times, never one more: the time is cut,
    // not rounded up past the frames' sum.
    EXPECT_EQ(scripttest::CPlayRecorder::WaitLine(1, 1.0 / 60.0), "wait 0.0166");
    EXPECT_EQ(scripttest::CPlayRecorder::WaitLine(60, 1.0 / 60.0), "wait 1");
}

}  // namespace
