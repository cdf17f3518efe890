// Play scripts played into the whole program in-process, headless, on the
// demo data: a wait met, an if met or not, a wait that runs out (its message and exit code 3),
// a shot without a picture, every input in a frame of its own, a game that ends with lines left (4), a script
// that plays on while its window is inactive, and a refused script that never starts the game (2); in a real window, a shot with no folder of its own lands in the
// save folder.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "Shell/AppGlobals.h"
#include "QRNCore/DiskFile.h"
#include "QRNCore/InputSystem.h"
#include "QRNCore/PlatformEvent.h"
#include "QRNCore/Utf.h"
#include "QRNCore/WindowSystem.h"
#include "QRNGame/MouseCursor.h"
#include "Replay/ReplayPlayer.h"
#include "Common/GameFolders.h"
#include "QRNCore/NativePath.h"
#include "Replay/ReplayRun.h"
#include "Support/LogCatcher.h"
#include "Support/RealWindow.h"
#include "Support/TempFolder.h"

namespace {

class ReplayRun : public ::testing::Test {
protected:
    testsupport::TempFolder folder;
    testsupport::TempFolder saveBase;
    testsupport::LogCatcher log{"log"};
    std::function<void(int)> onTurn;
    qrncore::EPlatformBackend backend = qrncore::EPlatformBackend::Headless;

    int Play(const std::string& script) {
        EXPECT_TRUE(folder.Write("s.play", script));
        SRunOptions options;
        options.backend = backend;
        options.dataFolder = qrncore::Utf8ToWide(QRN_SOURCE_ROOT "/Demo");
        options.saveBase = saveBase.Wide();
        int turn = 0;
        options.onTurn = [this, &turn](GameApp&) {
            if (onTurn) onTurn(turn);
            ++turn;
        };
        return RunReplay(ScriptPath(), L"", options);
    }
    std::wstring ScriptPath() const { return folder.WideFile(L"s.play"); }
};

// The start screen is clicked anywhere; the intro then runs at the largest
// frame time to the main menu.
const char* const kToMainMenu = "frame 0.05\nwait state 16\nclick 512 384\nwait state 0 timeout 60\n";

}  // namespace

TEST_F(ReplayRun, WaitMetMoveLandsShotHeadlessAndQuit) {
    std::vector<qrnmath::Vec2f> cursor;
    onTurn = [&cursor](int) {
        if (g_mouseCursor) cursor.push_back(g_mouseCursor->GetPosition());
    };
    EXPECT_EQ(Play(std::string(kToMainMenu) + "move 300 200\nwait 0.2\nshot menu\nquit\nmove 1 1\n"),
              kReplayFinished);
    EXPECT_GE(log.Find(L"Replay: shot menu not taken: there is no picture headless."), 0);
    EXPECT_EQ(log.Count(L"Replay: quit at " + ScriptPath() + L":8."), 1);
    EXPECT_GE(log.Find(L"GameCore Release OK."), 0);
    // A replay draws from a fixed seed unless AMBERHARBOR_SEED names one.
    if (!std::getenv("AMBERHARBOR_SEED")) {
        EXPECT_EQ(log.Count(L"Random seed " + std::to_wstring(kReplaySeed) + L"."), 1);
    }
    bool landed = false;
    for (const auto& p : cursor) landed = landed || (std::abs(p.x - 300.0f) < 1.0f && std::abs(p.y - 200.0f) < 1.0f);
    EXPECT_TRUE(landed) << "the cursor never stood on 300, 200";
}

// An if line runs its command only when its condition holds as the line is
// reached; otherwise the command is passed over and the next line plays.
TEST_F(ReplayRun, AnIfRunsItsCommandOnlyWhenItsConditionHolds) {
    // In the main menu, before any story: nothing of play holds.
    EXPECT_EQ(Play(std::string(kToMainMenu) +
                   "if state 8 quit\n"             // line 5
                   "if window OptionsMenu quit\n"  // 6: not open
                   "if step Step_1 quit\n"         // 7
                   "if back Back_1 quit\n"         // 8
                   "if mode 1 quit\n"              // 9
                   "if state 0 quit\n"             // 10: holds
                   "wait 1\n"),
              kReplayFinished);
    EXPECT_EQ(log.Count(L"Replay: quit at "), 1);
    EXPECT_EQ(log.Count(L"Replay: quit at " + ScriptPath() + L":10."), 1);
}

TEST_F(ReplayRun, EveryEdgeHasAFrameOfItsOwnWhereItsCursorStands) {
    // Each turn sees the input of the frame before: the button's edges with
    // where the cursor stood.
    struct SEdge {
        bool down;
        int x, y;
        bool operator==(const SEdge&) const = default;
    };
    std::vector<SEdge> edges;
    onTurn = [&edges](int) {
        if (!g_inputSys || !g_mouseCursor) return;
        const qrnmath::Vec2f p = g_mouseCursor->GetPosition();
        for (const bool down : {true, false})
            if (g_inputSys->IsButton(qrncore::MOUSE_LEFT, down ? qrncore::INPUT_PRESSED : qrncore::INPUT_RELEASED))
                edges.push_back({down, static_cast<int>(std::lround(p.x)), static_cast<int>(std::lround(p.y))});
    };
    // Two clicks in a row, then a drag.
    EXPECT_EQ(Play(std::string(kToMainMenu) +
                   "click 300 200\nclick 600 400\nmove 100 100\npress\nmove 150 100\nmove 200 100\nrelease\nwait 0.2\n"),
              kReplayFinished);
    const std::vector<SEdge> expected = {{true, 300, 200},  {false, 300, 200}, {true, 600, 400},
                                         {false, 600, 400}, {true, 100, 100},  {false, 200, 100}};
    ASSERT_GE(edges.size(), expected.size());
    // The start screen's click came before.
    edges.erase(edges.begin(), edges.end() - static_cast<std::ptrdiff_t>(expected.size()));
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_TRUE(edges[i] == expected[i]) << "edge " << i << ": " << (edges[i].down ? "press" : "release")
                                             << " at " << edges[i].x << ", " << edges[i].y;
}

TEST_F(ReplayRun, UnmetWaitSaysWhatHoldsAndExits3) {
    EXPECT_EQ(Play(std::string(kToMainMenu) + "# then\nwait back Back_99 timeout 0.5\nquit\n"), kReplayWaitFailed);
    const std::wstring expected =
        ScriptPath() + L":6: back Back_99 not reached in 0.5 s (state 0, back none, no episode)";
    EXPECT_EQ(log.Count(L"Replay: " + expected), 1);
    // Quit in order all the same.
    EXPECT_GE(log.Find(L"GameCore Release OK."), 0);
}

TEST_F(ReplayRun, GameEndedWithLinesLeftExits4) {
    onTurn = [](int turn) {
        if (turn != 5) return;
        qrncore::SPlatformEvent close;
        close.kind = qrncore::EPlatformEvent::CloseRequest;
        g_windowSys->InjectEvent(close);
    };
    EXPECT_EQ(Play("wait 100\nquit\n"), kReplayGameEnded);
}

TEST_F(ReplayRun, AScriptGoesOnWhileItsWindowIsInactive) {
    // Another window taking the focus, or the window minimised, midway
    // through the intro: a player's game would pause, the script plays on.
    for (const qrncore::EPlatformEvent away : {qrncore::EPlatformEvent::FocusLost, qrncore::EPlatformEvent::Minimized}) {
        onTurn = [away](int turn) {
            qrncore::SPlatformEvent event;
            event.kind = away;
            // A run whose frames stopped would wait for ever: closed long after
            // the script's own end.
            if (turn == 4000) event.kind = qrncore::EPlatformEvent::CloseRequest;
            if (turn == 3 || turn == 4000) g_windowSys->InjectEvent(event);
        };
        EXPECT_EQ(Play(std::string(kToMainMenu) + "wait 1\nquit\n"), kReplayFinished) << static_cast<int>(away);
        EXPECT_EQ(log.Count(L"The window is inactive; the play script goes on."), 1) << static_cast<int>(away);
        log.Clear();
    }
}

// The whole game in a real window, as the other screen tests under a display
// (two such games at once on one display do not both finish):
//
//   QRN_SCREENSHOT_DIR=/tmp/shots xvfb-run -a -s "-screen 0 1280x1024x24"
//       build/test/Tests/TestReplay --gtest_filter='*SaveFolder*'
TEST_F(ReplayRun, ShotWithoutAFolderOfItsOwnLandsInTheSaveFolder) {
    if (const char* missing = testsupport::RealWindowMissing()) GTEST_SKIP() << missing;
    const char* screens = std::getenv("QRN_SCREENSHOT_DIR");
    if (!screens || !*screens) GTEST_SKIP() << "QRN_SCREENSHOT_DIR is not set: the screen tests are not asked for";
    backend = qrncore::EPlatformBackend::Auto;
    std::wstring saveDir;
    onTurn = [&saveDir](int) { saveDir = g_saveDir; };
    EXPECT_EQ(Play(std::string(kToMainMenu) + "wait 0.2\nshot replay_menu\nquit\n"), kReplayFinished);
    ASSERT_FALSE(saveDir.empty());
    const std::wstring shot = qrncore::JoinPath(qrncore::JoinPath(saveDir, L"Shots"), L"replay_menu.png");
    EXPECT_GE(log.Find(L"Replay: shot " + shot + L"."), 0);
    EXPECT_TRUE(qrncore::DiskFileExists(shot));
    EXPECT_FALSE(qrncore::DiskFileExists(qrncore::Utf8ToWide(QRN_SOURCE_ROOT "/Demo/replay_menu.png")));
}

TEST_F(ReplayRun, BadScriptIsRefusedBeforeTheGameStarts) {
    EXPECT_EQ(Play("move 10 10\nkey Hyper\n"), kReplayRefused);
    EXPECT_EQ(log.Find(L"WinMain. Beg."), -1);
}
