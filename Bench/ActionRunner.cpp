// The action runner on a scene of 300 objects with 5,000 actions. Each
// action has three branches of two conditions (object visibility, the run
// counter, the carried item) and four default steps on objects, the last
// delayed by 0.5 s. Even actions take their third branch (the first two are
// tried and fail); odd ones take none, so they run the default steps and
// ask the script hook. Reported per run: a taken branch, default steps with
// the hook, a query and a test with a pattern; and the frame countdown of
// 1,000 waiting steps, with its share of a 16.7 ms frame as "frame_share_pct".
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "../Tests/Levels/SceneFixture.h"
#include "Levels/BaseBack.h"
#include "Logic/ActionKeywords.h"

namespace {

constexpr int kActions = 5000;
constexpr int kObjectPairs = 150;  // a condition object and a step object each

SActionStep ObjectStep(uint32_t command, const std::wstring& object, int value, float time = 0.0f) {
    SActionStep step;
    step.Command = command;
    step.Type = kTypeObj;
    step.par1 = object;
    step.par_i1 = value;
    step.time = time;
    return step;
}

SActionCondition Test(uint32_t condition, uint32_t type, const std::wstring& par1, int value = 0) {
    SActionCondition c;
    c.Condition = condition;
    c.Type = type;
    c.par1 = par1;
    c.par_i1 = value;
    return c;
}

class CBenchBack : public CBaseBack {
public:
    CBenchBack() : CBaseBack(nullptr) {
        SetName(L"Back_bench.xml");
        for (int i = 0; i < kObjectPairs; ++i) {
            const int c =
                testsupport::AddRecord(*this, L"C_" + std::to_wstring(i), L"TM_C_" + std::to_wstring(i));
            Objects[static_cast<size_t>(c)].Visible = i % 2 == 0;
            testsupport::AddRecord(*this, L"S_" + std::to_wstring(i), L"TM_S_" + std::to_wstring(i));
        }
        for (int n = 0; n < kActions; ++n) {
            const std::wstring name = ActionName(n);
            const std::wstring condObject = L"C_" + std::to_wstring(n % kObjectPairs);
            const std::wstring stepObject = L"S_" + std::to_wstring(n % kObjectPairs);
            SActionInfo& action = actions_[name];
            action.Name = name;
            action.IfBlocks.resize(3);
            action.IfBlocks[0].Conditions = {Test(kConditionVisible, kConditionTypeObj, condObject),
                                             Test(kConditionExist, kConditionTypePredmet, L"key")};
            action.IfBlocks[1].Conditions = {Test(kConditionRefQual, kConditionTypeBeginAction, L"", 5),
                                             Test(kConditionVisible, kConditionTypeObj, condObject)};
            action.IfBlocks[2].Conditions = {Test(kConditionCursor, kConditionTypePredmet, L"Rope"),
                                             Test(kConditionVisible, kConditionTypeObj, condObject)};
            action.IfBlocks[2].Ret = 1;
            action.IfBlocks[2].Steps = {ObjectStep(kCommandVisible, stepObject, 1),
                                        ObjectStep(kCommandUpdate, stepObject, 1)};
            action.Steps = {ObjectStep(kCommandVisible, stepObject, 0),
                            ObjectStep(kCommandUpdate, stepObject, 1),
                            ObjectStep(kCommandRender2D, stepObject, 0),
                            ObjectStep(kCommandVisible, stepObject, 1, 0.5f)};
        }
    }

    static std::wstring ActionName(int n) { return L"mc_TM_Obj_" + std::to_wstring(n); }

    bool FindAction(const std::wstring& name, SActionInfo*& action) override {
        const auto it = actions_.find(name);
        action = it == actions_.end() ? nullptr : &it->second;
        return action != nullptr;
    }

private:
    SActionMap actions_;
};

// Names built once, so that the loops measure the runs.
std::vector<std::wstring> Names(int parity) {
    std::vector<std::wstring> names;
    for (int n = parity; n < kActions; n += 2) names.push_back(CBenchBack::ActionName(n));
    return names;
}

void BM_TakenBranch(benchmark::State& state) {
    CBenchBack back;
    const auto names = Names(0);
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(back.RunAction(names[i], ERunType::Plain, nullptr, -1));
        if (++i == names.size()) i = 0;
    }
}
BENCHMARK(BM_TakenBranch);

void BM_DefaultStepsWithHook(benchmark::State& state) {
    CBenchBack back;
    const auto names = Names(1);
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(back.RunAction(names[i], ERunType::Plain, nullptr, -1));
        back.DelayedSteps.clear();  // the one delayed step each run queued
        if (++i == names.size()) i = 0;
    }
}
BENCHMARK(BM_DefaultStepsWithHook);

void BM_Query(benchmark::State& state) {
    CBenchBack back;
    const auto names = Names(1);
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(back.RunAction(names[i], ERunType::Query, nullptr, -1));
        if (++i == names.size()) i = 0;
    }
}
BENCHMARK(BM_Query);

void BM_TestWithPattern(benchmark::State& state) {
    CBenchBack back;
    const auto names = Names(1);
    std::vector<SActionStep> patterns;
    for (int n = 1; n < kActions; n += 2)
        patterns.push_back(ObjectStep(kCommandVisible, L"S_" + std::to_wstring(n % kObjectPairs), 1, 0.5f));
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(back.RunAction(names[i], ERunType::Test, &patterns[i], 0x2045));
        if (++i == names.size()) i = 0;
    }
}
BENCHMARK(BM_TestWithPattern);

// 1,000 steps waiting, none due within the measured frames: the per-frame
// cost every scene pays while its delays run.
void BM_UpdateDelayedSteps1000(benchmark::State& state) {
    CBenchBack back;
    constexpr float kFrame = 1.0f / 60.0f;
    for (int n = 0; n < 1000; ++n) {
        SActionStep step = ObjectStep(kCommandVisible, L"S_" + std::to_wstring(n % kObjectPairs), 1);
        step.Delay = 1.0e6f + static_cast<float>(n);
        back.DelayedSteps.push_back(step);
    }
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) back.UpdateDelayedSteps(kFrame);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const double perFrame = seconds / static_cast<double>(state.iterations());
    state.counters["frame_share_pct"] = perFrame / (1.0 / 60.0) * 100.0;
}
BENCHMARK(BM_UpdateDelayedSteps1000);

}  // namespace

BENCHMARK_MAIN();
