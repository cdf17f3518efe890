// HoverFrame/<case>: the whole game headless with the pointer resting on
// something clickable, the frames every player spends deciding where to
// click: the funnel of the quay (the game panel's own cursor shapes, after
// story_1.play's first pop-ups) and, for every puzzle scene of the demo's
// Workshop, the piece its route script (Demo/Play/Routes/<scene>.quit.play)
// takes first, from the Workshop profile story_1.play and story_2.play
// leave. The pointer is moved there, half a second passes, then 120 frames
// at 1/60 s are measured: "allocations_per_frame" (heap allocations by every
// thread over those steady frames; a steady frame should make none, and a
// hover sets the cursor's shape again every frame) and "us" per frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "AllocationCount.h"
#include "GameTurns.h"

namespace {

constexpr int kTurns = 120;

const std::string kMeasure = "frame 0.0166667\nwait 0.5\nshot measure\nwait 3\nquit\n";

const benchgame::fs::path& WorkshopProfile() {
    static const benchgame::fs::path profile = benchgame::PlayedProfile({"story_1.play", "story_2.play"});
    return profile;
}

// The route's lines through its "shot <scene>_start", then the pointer on
// the point of its first "move" or "click" after that (the first piece it
// takes); empty when the route has none.
std::string OnFirstPieceScript(const benchgame::fs::path& route, const std::string& scene) {
    std::ifstream file(route);
    std::string lines, line;
    bool started = false;
    while (std::getline(file, line)) {
        if (!started) {
            lines += line + "\n";
            started = line.rfind("shot " + scene + "_start", 0) == 0;
            continue;
        }
        std::istringstream words(line);
        std::string command;
        int x = 0, y = 0;
        if ((words >> command) && (command == "move" || command == "click") && (words >> x >> y))
            return lines + "move " + std::to_string(x) + " " + std::to_string(y) + "\n" + kMeasure;
    }
    return {};
}

void Report(benchmark::State& state, const benchgame::STurns& turns, const std::string& what) {
    if (!benchgame::Measured(state, turns, kTurns, what)) return;
    state.counters["us"] = turns.wallSeconds / kTurns * 1.0e6;
    state.counters["allocations_per_frame"] = static_cast<double>(turns.counted[0]) / kTurns;
}

void QuayFunnel(benchmark::State& state) {
    // Past the difficulty window and both tutorial pop-ups, the funnel
    // clickable: the pointer on it.
    const std::string script = benchgame::DemoLinesThrough("story_1.play", "click 253 574") +
                               "wait 1\nmove 862 574\n" + kMeasure;
    const std::vector<benchgame::TCounter> counters = {benchalloc::Count};
    for (auto _ : state) Report(state, benchgame::MeasureTurns(script, kTurns, counters), "the quay's funnel");
}

void PuzzlePiece(benchmark::State& state, const benchgame::fs::path& route, const std::string& scene) {
    if (WorkshopProfile().empty()) {
        state.SkipWithError("the story scripts did not make the Workshop profile");
        return;
    }
    const std::string script = OnFirstPieceScript(route, scene);
    if (script.empty()) {
        state.SkipWithError("the route takes no piece after its start");
        return;
    }
    const std::vector<benchgame::TCounter> counters = {benchalloc::Count};
    for (auto _ : state)
        Report(state, benchgame::MeasureTurns(script, kTurns, counters, WorkshopProfile()), "the puzzle's piece");
}

}  // namespace

int main(int argc, char** argv) {
    // One run of the game is the measure; its time is that of the measured frames.
    benchmark::RegisterBenchmark("HoverFrame/quay_funnel", QuayFunnel)
        ->Iterations(1)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    for (const benchgame::SQuitRoute& route : benchgame::QuitRoutes()) {
        benchmark::RegisterBenchmark(("HoverFrame/" + route.scene).c_str(), PuzzlePiece, route.script, route.scene)
            ->Iterations(1)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
