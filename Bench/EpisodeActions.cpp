// The episode's runner on an episode of 30 backs, each holding 300 actions.
// Reported per call: an episode action (every back is asked first and
// answers from its own table, then the episode runs a default step), and a
// name nobody holds (every back asked, then the hook); the frame countdown of
// 1,000 waiting episode steps, with its share of a 16.7 ms frame as
// "frame_share_pct"; and the list of a 40-piece hidden-object task.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cwchar>
#include <memory>
#include <string>
#include <vector>

#include "Levels/BaseLevel.h"
#include "Logic/ActionKeywords.h"
#include "Logic/BaseEpisod.h"
#include "Logic/Logic.h"
#include "Save/UserInfo.h"
#include "Shell/AppGlobals.h"
#include "Shell/StoryLogic.h"

namespace {

constexpr int kBacks = 30;
constexpr int kActionsPerBack = 300;

// A back whose actions are its own table; a run finds the name and answers 1.
class CBenchBack : public CBaseLevel {
public:
    explicit CBenchBack(int index) : CBaseLevel(nullptr) {
        SetName(L"Back_" + std::to_wstring(index) + L".xml");
        for (int n = 0; n < kActionsPerBack; ++n) {
            const std::wstring name = L"mc_" + std::to_wstring(index) + L"_" + std::to_wstring(n);
            actions_[name].Name = name;
        }
    }
    int RunAction(const std::wstring& name, ERunType, const SActionStep*, int) override {
        SActionInfo* action = nullptr;
        benchmark::DoNotOptimize(FindAction(name, action));
        return 1;
    }
    bool FindAction(const std::wstring& name, SActionInfo*& action) override {
        const auto it = actions_.find(name);
        action = it == actions_.end() ? nullptr : &it->second;
        return action != nullptr;
    }

private:
    SActionMap actions_;
};

struct SBenchEpisode {
    SBenchEpisode() {
        g_currentUser = SUserInfo();
        for (int i = 0; i < kBacks; ++i) {
            backs.push_back(std::make_unique<CBenchBack>(i));
            episode.Backs.push_back(backs.back().get());
        }
        SActionInfo& own = g_currentUser.EpisodState.Actions.Actions[L"a_episode_step"];
        own.Name = L"a_episode_step";
        SActionStep end;
        end.Command = kCommandRun;
        end.Type = kTypeEnd;
        own.Steps.push_back(end);
    }
    ~SBenchEpisode() { episode.Backs.clear(); }
    std::vector<std::unique_ptr<CBenchBack>> backs;
    CBaseEpisod episode;
};

void BM_EpisodeAction(benchmark::State& state) {
    SBenchEpisode bench;
    for (auto _ : state)
        benchmark::DoNotOptimize(bench.episode.RunAction(L"a_episode_step", ERunType::Plain, nullptr, -1));
}
BENCHMARK(BM_EpisodeAction);

void BM_NameNobodyHolds(benchmark::State& state) {
    SBenchEpisode bench;
    for (auto _ : state) benchmark::DoNotOptimize(bench.episode.RunAction(L"a_nobody", ERunType::Plain, nullptr, -1));
}
BENCHMARK(BM_NameNobodyHolds);

// 1,000 steps waiting, none due within the measured frames.
void BM_UpdateDelayedSteps1000(benchmark::State& state) {
    SBenchEpisode bench;
    constexpr float kFrame = 1.0f / 60.0f;
    for (int n = 0; n < 1000; ++n) {
        SActionStep step;
        step.Command = kCommandRun;
        step.Type = kTypeEnd;
        step.Delay = 1.0e6f + static_cast<float>(n);
        bench.episode.DelayedSteps.push_back(step);
    }
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) bench.episode.UpdateDelayedSteps(kFrame);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.counters["frame_share_pct"] = seconds / static_cast<double>(state.iterations()) / kFrame * 100.0;
}
BENCHMARK(BM_UpdateDelayedSteps1000);

// A 40-piece task of 40 different items: eight on lines, 32 waiting.
void BM_GetHogItems40(benchmark::State& state) {
    SBenchEpisode bench;
    CLogic logic;
    g_logic = &logic;
    SComplexTask task;
    task.Name = L"Loft";
    task.State = 1;
    for (int32_t id = 1; id <= 40; ++id) {
        task.Pieces.push_back({id, 1, 0, {}});
        wchar_t key[32];
        std::swprintf(key, 32, L"HK_Loft_%02d", id);
        logic.HogPredmetNames[key] = L"item " + std::to_wstring(id);
    }
    g_currentUser.EpisodState.PutComplexTask(L"hog", task);
    std::vector<SHogItem> items;
    for (auto _ : state) {
        items.clear();
        bench.episode.GetHogItems(items, L"Loft");
        benchmark::DoNotOptimize(items.data());
    }
    g_logic = nullptr;
}
BENCHMARK(BM_GetHogItems40);

}  // namespace

BENCHMARK_MAIN();
