// PuzzleFrames/<scene>: every puzzle scene of the demo's Workshop, played
// by the whole game headless as a player leaves it midway: its route
// script that quits there (Demo/Play/Routes/<scene>.quit.play), from the
// Workshop profile story_1.play and story_2.play leave (played once, at
// the first benchmark), with the quit replaced by two seconds of the
// puzzle at rest, the cursor in its corner. Its 120 frames at 1/60 s are
// measured: "allocations_per_frame" (heap allocations by every thread; a
// steady frame should make none) and "us" per frame. Under callgrind
// (valgrind --tool=callgrind --instr-atstart=no --collect-atstart=no) only
// those frames are collected: a frame's instructions are the total / 120
// per scene (run one scene with --benchmark_filter).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "AllocationCount.h"
#include "GameTurns.h"

namespace {

constexpr int kTurns = 120;

const benchgame::fs::path& WorkshopProfile() {
    static const benchgame::fs::path profile = benchgame::PlayedProfile({"story_1.play", "story_2.play"});
    return profile;
}

// The route's lines without its closing "quit", then the frames at rest.
std::string AtRestScript(const benchgame::fs::path& route) {
    std::ifstream file(route);
    std::string lines, line;
    while (std::getline(file, line))
        if (line != "quit") lines += line + "\n";
    return lines + "frame 0.0166667\nwait 0.5\nshot measure\nwait 3\nquit\n";
}

void PuzzleFrame(benchmark::State& state, const benchgame::fs::path& route) {
    if (WorkshopProfile().empty()) {
        state.SkipWithError("the story scripts did not make the Workshop profile");
        return;
    }
    const std::vector<benchgame::TCounter> counters = {benchalloc::Count};
    for (auto _ : state) {
        const benchgame::STurns turns = benchgame::MeasureTurns(AtRestScript(route), kTurns, counters, WorkshopProfile());
        if (!benchgame::Measured(state, turns, kTurns, "the puzzle")) return;
        state.counters["us"] = turns.wallSeconds / kTurns * 1.0e6;
        state.counters["allocations_per_frame"] = static_cast<double>(turns.counted[0]) / kTurns;
    }
}

}  // namespace

int main(int argc, char** argv) {
    for (const benchgame::SQuitRoute& route : benchgame::QuitRoutes()) {
        // One run of the game is the measure; its time is that of the measured frames.
        benchmark::RegisterBenchmark(("PuzzleFrame/" + route.scene).c_str(), PuzzleFrame, route.script)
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
