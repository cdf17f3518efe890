// The hint button's search on a level of 200 candidate objects and 20
// close-up regions whose only work left is in the last region (something to
// click there): every stage runs, every "region" object's actions are
// probed in each of the five region stages, and each other candidate is
// click-tested through the action runner (its click action blocks it). The
// level is the real CBaseLevel with real CBaseRegion children.
//   BM_ShowHint          one press of the hint button (answers 1)
//   BM_HasHintTarget     the map's question to one level
//   BM_HasHintTarget15   the map's questions for one route: 15 such levels
//   BM_HintPressOutOfALevel/far:F  a press in a finished level on a map of 15
//                        such levels in a row, the map locked (the hint points
//                        at the exit): work next door (F 0) or only at the far
//                        end (F 1); the route asks the levels on its way
//                        (pressed again with nothing changed, the levels
//                        answer what they said for the same state of play;
//                        under callgrind with --collect-atstart=no only
//                        the timed presses are collected, counted in
//                        presses_collected)
//   BM_HintPressAfterAChange/far:F  the same press, a counter no level
//                        reads changed before each: the levels answer from
//                        before
//   BM_HintPressAfterAPickUp/far:F  the same press, an object picked up
//                        before each by the game's own click in a level on
//                        the route (the middle one, F 1; the next door one,
//                        F 0): out of its scene and saves, its task done, its
//                        item held; the level searches again, the others
//                        answer from before. The pick-up is not timed, and
//                        every press follows a pick-up of its own (PressAfter).
//   BM_HintPressAfterAnItemUsed/far:F  the same, an item used instead: the
//                        held item of a "push" object in hand, the object
//                        clicked, the item used up
//   BM_HintPressAskingEveryLevel/far:F  the same press as it was: every
//                        level asked first, then the search over the answers
// Each reports its share of a 16.7 ms frame as "frame_share_pct".
#include <benchmark/benchmark.h>
#include <valgrind/callgrind.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "../Tests/Support/HarnessContext.h"
#include "../Tests/Support/LogCatcher.h"
#include "../Tests/Support/MapRow.h"
#include "../Tests/Support/SceneDoubles.h"
#include "Shell/AppGlobals.h"
#include "Interface/GamePanel.h"
#include "Interface/Map.h"
#include "Interface/MapRoute.h"
#include "Interface/PlayWindows.h"
#include "QRNGame/GameCore.h"
#include "Levels/BaseLevel.h"
#include "Logic/ActionKeywords.h"
#include "QRNGame/TriangleObject3D.h"
#include "Regions/BaseRegion.h"
#include "Save/UserInfo.h"

namespace {

constexpr int kRegions = 20;
// Candidates besides the 20 region objects, by kind.
const std::pair<const wchar_t*, int> kKinds[] = {
    {L"find", 40}, {L"free", 20}, {L"hog", 20}, {L"sfind", 20}, {L"spush", 20}, {L"push", 20}, {L"mouse", 40},
};

SActionInfo Action(const std::wstring& name, int ret, std::vector<SActionStep> steps = {}) {
    SActionInfo action;
    action.Name = name;
    action.Ref = 1;
    action.Ret = ret;
    action.Steps = std::move(steps);
    return action;
}

// An object in play with a hit mesh, as a level's start leaves it.
int AddInPlay(CBaseBack& back, const std::wstring& name, const std::wstring& triangle) {
    SBackObject record;
    record.NameModel = name;
    record.TriangleModel = triangle;
    record.State = 1;
    record.Open = 1;
    record.HitMesh = new qrngame::CTriangleObject3D(nullptr);
    const int index = static_cast<int>(back.Objects.size());
    back.Objects.push_back(record);
    back.NameModelIndex.emplace(name, index);
    back.TriangleModelIndex.emplace(triangle, index);
    return index;
}

struct SBenchLevel {
    explicit SBenchLevel(int number) : level(nullptr) {
        level.SetContext(&testsupport::HarnessContext());
        episode.SetContext(&testsupport::HarnessContext());
        const std::wstring back = L"Back_bench_" + std::to_wstring(number) + L".xml";
        level.SetName(back);
        level.Episod = &episode;
        episode.answers[L"RunAction"] = 1;
        SEpisodState& state = g_currentUser.EpisodState;
        SBackActionTable& table = state.Actions.Backs[back];
        for (const auto& [kind, count] : kKinds) {
            for (int i = 0; i < count; ++i) {
                const std::wstring name = std::wstring(kind) + std::to_wstring(i) + L"_" + std::to_wstring(number);
                const int index = AddInPlay(level, name, L"T_" + name);
                level.SimpleInfo[kind].push_back({name, index, -1});
                // Hidden-object doors would be hinted without a click test:
                // theirs are done.
                const bool open = std::wstring(kind) != L"hog";
                state.PutSimpleTask(kind, SSimpleTask{name, open ? kTaskStateOpen : kTaskStateDeleted, {}});
                // A click action that blocks the press: the test runs the runner.
                table.Actions[L"mc_T_" + name] = Action(L"mc_T_" + name, 0);
                if (std::wstring(kind) == L"push") g_currentUser.Counters.push_back({name, 1});
                // In play and saved so, as when its task opened.
                if (open) level.OpenSimpleObject(kind, name, L"", 0);
            }
        }
        for (int r = 0; r < kRegions; ++r) {
            const std::wstring regionName = L"Back_bench_" + std::to_wstring(number) + L"_reg_" + std::to_wstring(r) + L".xml";
            auto region = std::make_unique<CBaseRegion>(nullptr);
            region->SetContext(&testsupport::HarnessContext());
            region->SetName(regionName);
            region->ParentBack = &level;
            region->Episod = &episode;
            state.Progress[back].RegionEnd[regionName] = 1;
            const std::wstring opener = L"Crate" + std::to_wstring(r) + L"_" + std::to_wstring(number);
            const int index = AddInPlay(level, opener, L"TR_" + opener);
            level.SimpleInfo[L"region"].push_back({opener, index, -1});
            state.PutSimpleTask(L"region", SSimpleTask{opener, kTaskStateOpen, {}});
            level.OpenSimpleObject(L"region", opener, L"", 0);
            SActionStep open;
            open.Command = kCommandRun;
            open.Type = kTypeRegion;
            open.par1 = regionName;
            table.Actions[L"mc_region_" + opener] = Action(L"mc_region_" + opener, 1, {open});
            // Something to click in the last region only.
            if (r == kRegions - 1) {
                const std::wstring gull = L"Gull_" + std::to_wstring(number);
                const int g = AddInPlay(*region, gull, L"TM_" + gull);
                region->SimpleInfo[L"mouse"].push_back({gull, g, -1});
                state.PutSimpleTask(L"mouse", SSimpleTask{gull, kTaskStateOpen, {}});
                region->OpenSimpleObject(L"mouse", gull, L"", 0);
            }
            level.SubScenes.emplace(regionName, region.get());
            regions.push_back(std::move(region));
        }
    }

    testsupport::CRecordingEpisod episode;
    CBaseLevel level;
    std::vector<std::unique_ptr<CBaseRegion>> regions;
};

// The panel and the map lent to the scenes' context (and the shell's
// globals) for one benchmark.
struct SLent {
    SLent(testsupport::CRecordingGamePanel& panel, CMap* map) : windows(map, nullptr, nullptr, nullptr) {
        g_gamePanel = &panel;
        g_map = map;
        testsupport::HarnessContext().panel = &panel;
        testsupport::HarnessContext().windows = map ? &windows : nullptr;
    }
    ~SLent() {
        g_gamePanel = nullptr;
        g_map = nullptr;
        testsupport::HarnessContext().panel = nullptr;
        testsupport::HarnessContext().windows = nullptr;
    }
    SLent(const SLent&) = delete;
    SLent& operator=(const SLent&) = delete;

    CPlayWindows windows;
};

void ReportFrameShare(benchmark::State& state, std::chrono::steady_clock::time_point start) {
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const double perCall = seconds / static_cast<double>(state.iterations());
    state.counters["us"] = perCall * 1.0e6;
    state.counters["frame_share_pct"] = perCall / (1.0 / 60.0) * 100.0;
}

void BM_ShowHint(benchmark::State& state) {
    g_currentUser = SUserInfo{};
    testsupport::CRecordingGamePanel panel;
    const SLent lent(panel, nullptr);
    SBenchLevel bench(0);
    if (bench.level.ShowHint(0) != 1) state.SkipWithError("the last region's work was not found");
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        panel.calls.clear();
        benchmark::DoNotOptimize(bench.level.ShowHint(0));
    }
    ReportFrameShare(state, start);
}
BENCHMARK(BM_ShowHint)->Unit(benchmark::kMicrosecond);

void BM_HasHintTarget(benchmark::State& state) {
    g_currentUser = SUserInfo{};
    SBenchLevel bench(0);
    if (!bench.level.HasHintTarget()) state.SkipWithError("the last region's work was not found");
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) benchmark::DoNotOptimize(bench.level.HasHintTarget());
    ReportFrameShare(state, start);
}
BENCHMARK(BM_HasHintTarget)->Unit(benchmark::kMicrosecond);

void BM_HasHintTarget15(benchmark::State& state) {
    g_currentUser = SUserInfo{};
    std::vector<std::unique_ptr<SBenchLevel>> levels;
    for (int n = 0; n < 15; ++n) levels.push_back(std::make_unique<SBenchLevel>(n));
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
        for (auto& bench : levels) benchmark::DoNotOptimize(bench->level.HasHintTarget());
    ReportFrameShare(state, start);
}
BENCHMARK(BM_HasHintTarget15)->Unit(benchmark::kMicrosecond);

// A row of 15 locations Back_bench_0 .. 14 with portals both ways; the
// player stands in a finished level at the start of the row.
struct SHintRow {
    static constexpr int kLevels = 15;

    explicit SHintRow(bool far) : core(qrncore::EPlatformBackend::Headless), map(&core), finished(nullptr) {
        g_currentUser = SUserInfo{};
        testsupport::LoadRowMap(map, "Back_bench_", kLevels);
        finished.SetContext(&testsupport::HarnessContext());
        episode.SetContext(&testsupport::HarnessContext());
        finished.SetName(L"Back_bench_0.xml");
        finished.ScenePath = L"Data\\Level\\Back_bench_0.xml";
        finished.Episod = &episode;
        episode.backs.push_back(&finished);
        // The levels of the row, each as heavy as BM_HasHintTarget's, and
        // each with work left unless only the far end has some.
        for (int n = 1; n < kLevels; ++n) {
            levels.push_back(std::make_unique<SBenchLevel>(n));
            CBaseLevel& level = levels.back()->level;
            level.ScenePath = L"Data\\Level\\Back_bench_" + std::to_wstring(n) + L".xml";
            level.Episod = &episode;
            if (far && n + 1 < kLevels) g_currentUser.EpisodState.PutSimpleTask(L"mouse", SSimpleTask{L"Gull_" + std::to_wstring(n), kTaskStateDeleted, {}});
            episode.backs.push_back(&level);
        }
        episode.current = &finished;
        // The exit the route names.
        AddInPlay(finished, L"P_on", L"TP_on");
    }

    testsupport::QuietLog quiet;
    qrngame::CGameCore core;
    CMap map;
    testsupport::CSceneListEpisod episode;
    CBaseLevel finished;
    std::vector<std::unique_ptr<SBenchLevel>> levels;
};

void BM_HintPressOutOfALevel(benchmark::State& state) {
    SHintRow row(state.range(0) != 0);
    testsupport::CRecordingGamePanel panel;
    const SLent lent(panel, &row.map);
    if (row.finished.ShowHint(0) != -1 || row.map.LastRoute().HintLocation < 1) state.SkipWithError("no way out was found");
    state.counters["route_steps"] = row.map.LastRoute().RouteSteps;
    // The first search refreshes the levels' records from the saves, which
    // the press after it meets as a change: the presses measured come after.
    row.finished.ShowHint(0);
    static int64_t collected = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        panel.calls.clear();
        CALLGRIND_TOGGLE_COLLECT;
        benchmark::DoNotOptimize(row.finished.ShowHint(0));
        CALLGRIND_TOGGLE_COLLECT;
        ++collected;
    }
    ReportFrameShare(state, start);
    state.counters["presses_collected"] = static_cast<double>(collected);
    g_currentUser = SUserInfo{};
}
BENCHMARK(BM_HintPressOutOfALevel)->ArgName("far")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_HintPressAfterAChange(benchmark::State& state) {
    SHintRow row(state.range(0) != 0);
    testsupport::CRecordingGamePanel panel;
    const SLent lent(panel, &row.map);
    int32_t pebbles = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        panel.calls.clear();
        g_currentUser.SetCounter(L"Pebble", ++pebbles);
        benchmark::DoNotOptimize(row.finished.ShowHint(0));
    }
    ReportFrameShare(state, start);
    g_currentUser = SUserInfo{};
}
BENCHMARK(BM_HintPressAfterAChange)->ArgName("far")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The episode a click runs through: its actions run, and a task it deletes
// is deleted in the save as the game's episode does, so that the press after
// it meets the change (the row's episode runs nothing).
struct SClickEpisod : testsupport::CRecordingEpisod {
    SClickEpisod() { answers[L"RunAction"] = 1; }
    bool DeleteSimpleTaskQuiet(const std::wstring& kind, const std::wstring& name,
                               qrngame::CBaseObject* object) override {
        testsupport::CRecordingEpisod::DeleteSimpleTaskQuiet(kind, name, object);
        return g_currentUser.EpisodState.SetSimpleTaskState(kind, name, kTaskStateDeleted);
    }
};

// A click on a level's object as the player makes it: its click action
// lets it through for this click (the bench's objects are otherwise
// blocked, so that the route keeps its goal), the hand holds `carried`.
bool ClickAsPlayer(CBaseLevel& level, testsupport::CRecordingGamePanel& panel, const std::wstring& name,
                   const std::wstring& carried) {
    const int index = level.GetObjectIndex(name);
    if (index < 0) return false;
    SActionInfo& click = g_currentUser.EpisodState.Actions.Backs[level.GetName()].Actions[L"mc_T_" + name];
    click.Ret = 1;
    panel.texts[L"GetCursorItemName"] = carried;
    panel.answers[L"IsHandEmpty"] = carried.empty() ? 1 : 0;
    SClickEpisod clicks;
    CBaseEpisod* const episode = level.Episod;
    level.Episod = &clicks;
    level.OnClickObject(index, 1, nullptr);
    level.Episod = episode;
    panel.texts[L"GetCursorItemName"] = L"";
    panel.answers[L"IsHandEmpty"] = 1;
    click.Ret = 0;
    return g_currentUser.EpisodState.GetSimpleTaskState(name.substr(0, name.find_first_of(L"0123456789")), name) ==
           kTaskStateDeleted;
}

// Each press follows a change made by `change` (untimed) with an object no
// earlier press of the round met: the level the change is in searches
// again at every measured press. When the objects run out, `undo` puts each
// back and the round starts over after two presses (untimed), as the first
// round does: the first search after a change refreshes the levels' records
// from the saves, which the press after it meets as a change of its own. A
// press that meets no change ends the run with an error. Under callgrind
// (--collect-atstart=no) only the measured presses are collected;
// "presses_collected" counts them over the whole run of the program, every
// run of the benchmark included (the total's divisor).
template <class Change, class Undo>
void PressAfter(benchmark::State& state, const wchar_t* kind, int count, Change change, Undo undo) {
    static int64_t collected = 0;
    SHintRow row(state.range(0) != 0);
    testsupport::CRecordingGamePanel panel;
    const SLent lent(panel, &row.map);
    CBaseLevel& level = row.levels[state.range(0) != 0 ? SHintRow::kLevels / 2 - 1 : 0]->level;
    const std::wstring number = L"_" + level.GetName().substr(11, level.GetName().size() - 15);
    const auto nameOf = [&](int i) { return kind + std::to_wstring(i) + number; };
    const auto settle = [&] {
        row.finished.ShowHint(0);
        row.finished.ShowHint(0);
    };
    settle();
    int next = 0;
    for (auto _ : state) {
        if (next == count) {
            for (int i = 0; i < count; ++i) undo(level, nameOf(i));
            settle();
            next = 0;
        }
        if (!change(level, panel, nameOf(next++))) {
            state.SkipWithError("the click did not take the object");
            break;
        }
        panel.calls.clear();
        const uint64_t generation = row.map.WorkState().Generation();
        const auto start = std::chrono::steady_clock::now();
        CALLGRIND_TOGGLE_COLLECT;
        benchmark::DoNotOptimize(row.finished.ShowHint(0));
        CALLGRIND_TOGGLE_COLLECT;
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        ++collected;
        if (row.map.WorkState().Generation() == generation) {
            state.SkipWithError("the press met no change");
            break;
        }
    }
    state.counters["presses_collected"] = static_cast<double>(collected);
    g_currentUser = SUserInfo{};
}

// Back in play as its task opened it, its click blocked again.
void Reopen(CBaseLevel& level, const wchar_t* kind, const std::wstring& name) {
    g_currentUser.EpisodState.Actions.Backs[level.GetName()].Actions[L"mc_T_" + name].Ref = 1;
    g_currentUser.EpisodState.SetSimpleTaskState(kind, name, kTaskStateOpen);
    level.OpenSimpleObject(kind, name, L"", 0);
    SBackObject& record = level.Objects[static_cast<size_t>(level.GetObjectIndex(name))];
    record.Visible = record.Open = record.State = 1;
}

void BM_HintPressAfterAPickUp(benchmark::State& state) {
    PressAfter(
        state, L"find", 40,
        [](CBaseLevel& level, testsupport::CRecordingGamePanel& panel, const std::wstring& name) {
            if (!ClickAsPlayer(level, panel, name, L"")) return false;
            // The item goes into the inventory (the story's item table would
            // set its count).
            g_currentUser.SetCounter(name, 1);
            return true;
        },
        [](CBaseLevel& level, const std::wstring& name) {
            Reopen(level, L"find", name);
            g_currentUser.RemoveCounter(name);
        });
}
BENCHMARK(BM_HintPressAfterAPickUp)->ArgName("far")->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_HintPressAfterAnItemUsed(benchmark::State& state) {
    PressAfter(
        state, L"push", 20,
        [](CBaseLevel& level, testsupport::CRecordingGamePanel& panel, const std::wstring& name) {
            if (!ClickAsPlayer(level, panel, name, name)) return false;
            g_currentUser.RemoveCounter(name);  // used up, as the panel's drop does
            return true;
        },
        [](CBaseLevel& level, const std::wstring& name) {
            Reopen(level, L"push", name);
            g_currentUser.SetCounter(name, 1);
        });
}
BENCHMARK(BM_HintPressAfterAnItemUsed)->ArgName("far")->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_HintPressAskingEveryLevel(benchmark::State& state) {
    SHintRow row(state.range(0) != 0);
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        row.finished.ShowHint(0);  // the level's own stages, which find nothing
        row.map.RefreshLocations(&row.episode);
        std::vector<SRouteNode> graph;
        for (const SMapLocation& l : row.map.GetLocations())
            graph.push_back({l.Name, l.ParentBack, l.Known, l.HasWork, l.Neighbours});
        SRouteResult result;
        benchmark::DoNotOptimize(FindMapRoute(graph, 0, result));
    }
    ReportFrameShare(state, start);
    g_currentUser = SUserInfo{};
}
BENCHMARK(BM_HintPressAskingEveryLevel)->ArgName("far")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
