/*
 * Plays a Workshop puzzle in the script harness and turns the input given there into play-script
 * lines. Solve loads the scene into a harness of its own, then has Record run the puzzle's solver
 * on it; a caller with a play of its own calls LoadPuzzle and Record itself, in that order.
 * PlayLines goes the other way and feeds recorded lines back into a harness.
 */
#include "PuzzleSolutions.h"

#include <cmath>
#include <sstream>

#include "Common/GameRandom.h"
#include "QRNCore/Utf.h"
#include "Replay/ReplayRun.h"
#include "Scripts/Permutation/Region_44_5.h"

namespace playwriter {

using scripttest::CScriptHarness;

bool LoadPuzzle(CScriptHarness& h, const solvers::SWorkshopPuzzle& puzzle, const SWay& way,
                const std::vector<std::wstring>* startActions) {
    CRegion_44_5::ForgetRun();
    // The same draws whatever was played before (the asteroids fly by them).
    SeedGameRand(kReplaySeed);
    const bool loaded = way.cabinet ? h.LoadDemo(puzzle.scene, way.room, way.name) : h.LoadDemo(puzzle.scene);
    if (!loaded) return false;
    if (startActions) {
        // A given list replaces the puzzle's own start and is not added to it, so an empty list
        // runs no start action at all.
        for (const std::wstring& name : *startActions) h.Act(name);
    } else {
        solvers::RunStart(h, puzzle);
    }
    // The cursor where a route's resting shot leaves it (WorkshopWalk.h), so
    // that the first input is a move wherever the game's cursor stands.
    h.cursor.SetPosition(kRestingPoint);
    h.Frames(60);
    return true;
}

std::optional<SSolution> Record(CScriptHarness& h, const solvers::SWorkshopPuzzle& puzzle,
                                const std::function<bool(CScriptHarness&)>& play, const std::string& what,
                                std::string& error) {
    // Recording begins only now, so the frames and start actions of the load leave no lines in the
    // solution.
    h.Record();
    SSolution solution;
    bool completed = false;
    // Looks at the completion's count after each frame and keeps the number of lines at the first
    // frame that shows it; the flag stops later frames from moving that mark.
    h.afterFrame = [&] {
        if (completed || h.Runs(puzzle.completion) == 0) return;
        completed = true;
        solution.completedAt = h.Recorder()->Lines().size();
    };
    const bool played = play(h);
    h.Frames(10);
    // The hook holds references to this function's locals while the harness lives on with the
    // caller, so it has to go before any return.
    h.afterFrame = nullptr;
    if (!played || h.Runs(puzzle.completion) != 1) {
        error = qrncore::WideToUtf8(puzzle.scene) + ": " + what + " did not finish it in the harness (" +
                qrncore::WideToUtf8(puzzle.completion) + " ran " + std::to_string(h.Runs(puzzle.completion)) +
                " times)";
        return std::nullopt;
    }
    solution.lines = h.Recorder()->Lines();
    return solution;
}

std::optional<SSolution> Solve(const solvers::SWorkshopPuzzle& puzzle, const SWay& way, std::string& error,
                               const std::vector<std::wstring>* startActions) {
    CScriptHarness h;
    if (!LoadPuzzle(h, puzzle, way, startActions)) {
        error = qrncore::WideToUtf8(puzzle.scene) + ": the demo scene does not load";
        return std::nullopt;
    }
    return Record(h, puzzle, puzzle.solve, "its solver", error);
}

void PlayLines(CScriptHarness& h, const std::vector<std::string>& lines) {
    for (const std::string& line : lines) {
        std::istringstream words(line);
        std::string command, side;
        words >> command;
        if (command == "move") {
            float x = 0.0f, y = 0.0f;
            words >> x >> y;
            // Script points count from the top left with y down, the harness's from the centre
            // with y up: "move 2 2" becomes (-510, 382).
            h.MoveTo(x - 512.0f, 384.0f - y);
            h.Frame();
        } else if (command == "press" || command == "release") {
            words >> side;
            const int button = side == "right" ? 1 : 0;
            if (command == "press") h.Press(button);
            else h.Release(button);
            h.Frame();
        } else if (command == "wait") {
            double seconds = 0.0;
            // The small amount taken off keeps a rounding error from costing a frame: 30.0000001
            // frames stay 30, while 30.2 become 31.
            words >> seconds;
            // The replay meets a wait once the frames reach it (within 1e-9 s).
            h.Frames(static_cast<int>(std::ceil(seconds / CScriptHarness::kDt - 1e-6)));
        }
    }
}

}  // namespace playwriter
