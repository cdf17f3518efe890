// The demo's story scripts played headless in-process, one after the other
// in the same fresh save folder (each resumes the profile the one before
// left), as the end-to-end tests play them in a child process: SDL's
// audio and video drivers set to "dummy", HOME and XDG_DATA_HOME in a
// temporary folder. Until the story scripts exist, the short options script
// stands in for them.
//
// Two runs: /0 the scripts as written (frames of 0.05 s, the largest a
// script may ask for, so that the story plays quickly), /1 with their frame
// lines dropped, at the 1/60 s of real play.
//
// A third run plays the puzzles' route scripts (below).
//
// Counters, per script and for the whole run: "x_real_time" is game seconds
// per wall-clock second (how many times faster than real time the story
// plays), "game_s" and "wall_s" the two times; "peak_rss_MiB" is the
// process's peak resident memory (getrusage) after the run.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "QRNCore/Log.h"
#include "QRNCore/NativePath.h"
#include "QRNCore/Timer.h"
#include "QRNGame/GameCore.h"
#include "Replay/ReplayPlayer.h"
#include "Replay/ReplayRun.h"
#include "Shell/AppGlobals.h"
#include "Shell/GameApp.h"

namespace fs = std::filesystem;

namespace {

const fs::path kDemo = fs::path(QRN_SOURCE_ROOT) / "Demo";

// The scripts to play, in order: the story when it is there.
std::vector<fs::path> Scripts() {
    std::vector<fs::path> scripts;
    for (const char* name : {"story_1.play", "story_2.play", "workshop.play"})
        if (fs::exists(kDemo / "Play" / name)) scripts.push_back(kDemo / "Play" / name);
    if (scripts.empty()) scripts.push_back(kDemo / "Play" / "options.play");
    return scripts;
}

double PeakResidentMiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

// A fresh HOME and XDG_DATA_HOME for one run of every script, kept when a
// script failed so that its log can be read.
struct SScratchHome {
    fs::path path;
    bool keep = false;
    SScratchHome() {
        std::string pattern = (fs::temp_directory_path() / "story-bench-XXXXXX").string();
        if (mkdtemp(pattern.data())) path = pattern;
        setenv("HOME", path.c_str(), 1);
        setenv("XDG_DATA_HOME", path.c_str(), 1);
    }
    ~SScratchHome() {
        if (keep) return;
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
};

// Plays one script to its end; the game time it covered (the headless
// clock, moved by the script's frames, the loading screen's included) in
// `gameSeconds`.
int PlayScript(const fs::path& script, const fs::path& saveBase, double& gameSeconds) {
    SRunOptions options;
    options.backend = qrncore::EPlatformBackend::Headless;
    options.dataFolder = qrncore::WidePath(kDemo.string());
    options.saveBase = qrncore::WidePath(saveBase.string());
    gameSeconds = 0.0;
    options.onTurn = [&gameSeconds](GameApp&) {
        if (g_gameCore && g_gameCore->GetHeadlessClock()) gameSeconds = g_gameCore->GetHeadlessClock()->Now();
    };
    return RunReplay(qrncore::WidePath(script.string()), L"", options);
}

// A copy of the script in `folder` without its "frame" lines: played at the
// default frame of 1/60 s.
fs::path AtRealFrames(const fs::path& script, const fs::path& folder) {
    std::ifstream in(script);
    const fs::path copy = folder / script.filename();
    std::ofstream out(copy);
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("frame ", 0) != 0) out << line << '\n';
    return copy;
}

void BM_StoryReplay(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    qrncore::SetLogEcho(false);
    const std::vector<fs::path> scripts = Scripts();
    std::string label;
    for (const fs::path& script : scripts) label += (label.empty() ? "" : " + ") + script.filename().string();
    state.SetLabel(label + (state.range(0) ? " at 1/60 s" : " at 0.05 s"));

    double totalGame = 0.0, totalWall = 0.0;
    for (auto _ : state) {
        SScratchHome home;
        for (const fs::path& written : scripts) {
            const fs::path script = state.range(0) ? AtRealFrames(written, home.path) : written;
            double gameSeconds = 0.0;
            const auto start = std::chrono::steady_clock::now();
            const int exitCode = PlayScript(script, home.path, gameSeconds);
            const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            if (exitCode != kReplayFinished) {
                home.keep = true;
                state.SkipWithError((script.filename().string() + " ended with exit code " +
                                     std::to_string(exitCode) + "; its files are in " + home.path.string())
                                        .c_str());
                return;
            }
            const std::string name = script.stem().string();
            state.counters[name + "_x_real_time"] = gameSeconds / wall;
            state.counters[name + "_game_s"] = gameSeconds;
            totalGame += gameSeconds;
            totalWall += wall;
        }
    }
    state.counters["x_real_time"] = totalGame / totalWall;
    state.counters["game_s"] = totalGame / static_cast<double>(state.iterations());
    state.counters["wall_s"] = totalWall / static_cast<double>(state.iterations());
    state.counters["peak_rss_MiB"] = PeakResidentMiB();
}

}  // namespace

// The route scripts of Demo/Play/Routes (Tests/PlayWriter writes them,
// Tests/Routes plays them), each from its own copy of the saved Workshop
// profile that story_1.play and story_2.play leave; a quit route with its
// resume. Counters as above over every route that played to its end;
// "routes" counts those, "failed_routes" the others (a route that no
// longer plays to its end), which are left out of the times.
void BM_PuzzleRoutes(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    qrncore::SetLogEcho(false);
    std::vector<fs::path> routes;
    for (const auto& entry : fs::directory_iterator(kDemo / "Play" / "Routes")) {
        const std::string name = entry.path().filename().string();
        if (name.size() > 5 && name.substr(name.size() - 5) == ".play" && name.find(".resume.") == std::string::npos)
            routes.push_back(entry.path());
    }
    std::sort(routes.begin(), routes.end());
    double totalGame = 0.0, totalWall = 0.0;
    int played = 0, failed = 0;
    for (auto _ : state) {
        SScratchHome profile;
        double ignored = 0.0;
        for (const char* name : {"story_1.play", "story_2.play"})
            if (PlayScript(kDemo / "Play" / name, profile.path, ignored) != kReplayFinished) {
                profile.keep = true;
                state.SkipWithError((std::string(name) + " failed; its files are in " + profile.path.string()).c_str());
                return;
            }
        const fs::path saved = profile.path / "OrvaneEntertainment";
        for (const fs::path& route : routes) {
            SScratchHome home;
            fs::copy(saved, home.path / "OrvaneEntertainment", fs::copy_options::recursive);
            std::vector<fs::path> parts{route};
            const std::string name = route.filename().string();
            if (const size_t quit = name.find(".quit."); quit != std::string::npos)
                parts.push_back(route.parent_path() / (name.substr(0, quit) + ".resume.play"));
            double game = 0.0, wall = 0.0;
            bool finished = true;
            for (const fs::path& part : parts) {
                double gameSeconds = 0.0;
                const auto start = std::chrono::steady_clock::now();
                finished = finished && PlayScript(part, home.path, gameSeconds) == kReplayFinished;
                wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
                game += gameSeconds;
            }
            if (!finished) {
                ++failed;
                continue;
            }
            ++played;
            totalGame += game;
            totalWall += wall;
        }
    }
    state.counters["routes"] = played;
    state.counters["failed_routes"] = failed;
    state.counters["x_real_time"] = totalWall > 0.0 ? totalGame / totalWall : 0.0;
    state.counters["game_s"] = totalGame;
    state.counters["wall_s"] = totalWall;
    state.counters["peak_rss_MiB"] = PeakResidentMiB();
}

// A whole story takes minutes: one run is the measure.
BENCHMARK(BM_StoryReplay)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_PuzzleRoutes)->Iterations(1)->Unit(benchmark::kSecond);

BENCHMARK_MAIN();
