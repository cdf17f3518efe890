// The whole game run in the benchmark's process, headless on the demo's data
// in a fresh save folder, played by a script up to a marker line ("shot
// measure", which headless only logs); the turns of the frame loop after it
// are measured one by one: wall time and what the caller counts (heap
// allocations from AllocationCount.h, included by the benchmark's source,
// text layouts, ...). Under valgrind's callgrind (--instr-atstart=no
// --collect-atstart=no: without the second, collection starts on and each
// toggle turns it the wrong way) the measured turns are the only ones
// instrumented and collected, so its instruction count divided by the turns
// is a turn's cost, repeatable on a loaded machine.
#pragma once

#include <benchmark/benchmark.h>
#include <valgrind/callgrind.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "QRNCore/Log.h"
#include "QRNCore/NativePath.h"
#include "Replay/ReplayPlayer.h"
#include "Replay/ReplayRun.h"
#include "Shell/GameApp.h"

namespace benchgame {

namespace fs = std::filesystem;

inline const fs::path kDemo = fs::path(QRN_SOURCE_ROOT) / "Demo";

// The lines of a demo script up to (and with) the first line beginning with `marker`.
inline std::string DemoLinesThrough(const std::string& script, const std::string& marker) {
    std::ifstream file(kDemo / "Play" / script);
    std::string lines, line;
    while (std::getline(file, line)) {
        lines += line + "\n";
        if (line.rfind(marker, 0) == 0) break;
    }
    return lines;
}

// The route scripts that leave the game inside a puzzle (Demo/Play/Routes/
// <scene>.quit.play), by name, each with its scene's name.
struct SQuitRoute {
    fs::path script;
    std::string scene;
};
inline std::vector<SQuitRoute> QuitRoutes() {
    const std::string suffix = ".quit.play";
    std::vector<SQuitRoute> routes;
    for (const auto& entry : fs::directory_iterator(kDemo / "Play" / "Routes")) {
        const std::string name = entry.path().filename().string();
        if (name.size() > suffix.size() && name.ends_with(suffix))
            routes.push_back({entry.path(), name.substr(0, name.find('.'))});
    }
    std::sort(routes.begin(), routes.end(),
              [](const SQuitRoute& a, const SQuitRoute& b) { return a.script < b.script; });
    return routes;
}

using TCounter = std::function<uint64_t()>;

struct STurns {
    int measured = 0;
    double wallSeconds = 0.0;
    std::vector<uint64_t> counted;  // each counter's growth over the measured turns
    int exitCode = -1;
};

// A fresh folder for a run's HOME and XDG_DATA_HOME (its save folder and logs).
inline fs::path FreshHome() {
    std::string pattern = (fs::temp_directory_path() / "turns-bench-XXXXXX").string();
    const fs::path home = mkdtemp(pattern.data()) ? fs::path(pattern) : fs::temp_directory_path();
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_DATA_HOME", home.c_str(), 1);
    return home;
}

inline SRunOptions HeadlessOptions(const fs::path& home) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    qrncore::SetLogEcho(false);
    SRunOptions options;
    options.backend = qrncore::EPlatformBackend::Headless;
    options.dataFolder = qrncore::WidePath(kDemo.string());
    options.saveBase = qrncore::WidePath(home.string());
    return options;
}

// Plays the demo's `scripts` (Demo/Play/<name>) one after the other into a
// fresh folder, whose profile runs of MeasureTurns can then start from; the
// folder, or an empty path when a script failed.
inline fs::path PlayedProfile(const std::vector<std::string>& scripts) {
    const fs::path home = FreshHome();
    for (const std::string& script : scripts)
        if (RunReplay(qrncore::WidePath((kDemo / "Play" / script).string()), L"", HeadlessOptions(home)) != 0)
            return {};
    return home;
}

// Plays `script` (its text) and measures `turns` turns after its "shot
// measure" line, from a fresh save folder or a copy of `profile`'s (made by
// PlayedProfile). The script must go on long enough and end by itself.
inline STurns MeasureTurns(const std::string& script, int turns, const std::vector<TCounter>& counters,
                           const fs::path& profile = {}) {
    const fs::path home = FreshHome();
    if (!profile.empty()) {
        std::error_code failed;
        fs::copy(profile, home, fs::copy_options::recursive | fs::copy_options::overwrite_existing, failed);
        if (failed) return {};
    }
    const fs::path file = home / "measure.play";
    std::ofstream(file) << script;

    bool marked = false;
    const int listener = qrncore::AddLogListener([&marked](const qrncore::LogEntry& entry) {
        if (entry.text.find(L"shot measure") != std::wstring::npos) marked = true;
    });
    STurns result;
    result.counted.assign(counters.size(), 0);
    std::vector<uint64_t> atStart(counters.size(), 0);
    bool measuring = false;
    std::chrono::steady_clock::time_point start;
    SRunOptions options = HeadlessOptions(home);
    options.onTurn = [&](GameApp&) {
        // A turn is measured from the end of one onTurn to the next.
        if (measuring) {
            CALLGRIND_TOGGLE_COLLECT;
            result.wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            for (size_t i = 0; i < counters.size(); ++i) result.counted[i] += counters[i]() - atStart[i];
            ++result.measured;
            measuring = false;
        }
        if (!marked || result.measured >= turns) return;
        if (result.measured == 0) CALLGRIND_START_INSTRUMENTATION;
        measuring = true;
        for (size_t i = 0; i < counters.size(); ++i) atStart[i] = counters[i]();
        start = std::chrono::steady_clock::now();
        CALLGRIND_TOGGLE_COLLECT;
    };
    result.exitCode = RunReplay(qrncore::WidePath(file.string()), L"", options);
    if (measuring) CALLGRIND_TOGGLE_COLLECT;
    qrncore::RemoveLogListener(listener);
    std::error_code ignored;
    fs::remove_all(home, ignored);
    return result;
}

// Whether the run reached its marker and measured all `turns`: the
// iteration's time is then that of the measured turns; else the benchmark
// is skipped, saying that `what` was not reached and held.
inline bool Measured(benchmark::State& state, const STurns& run, int turns, const std::string& what) {
    if (run.exitCode != kReplayFinished || run.measured != turns) {
        state.SkipWithError((what + " was not reached and held (exit code " + std::to_string(run.exitCode) + ", " +
                             std::to_string(run.measured) + " turns)")
                                .c_str());
        return false;
    }
    state.SetIterationTime(run.wallSeconds);
    return true;
}

}  // namespace benchgame
