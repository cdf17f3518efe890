// The shared pieces of the action runners (Logic/ActionQueue.h).
#include "Logic/ActionQueue.h"

#include <algorithm>

#include "Common/GameRandom.h"
#include "Logic/ActionKeywords.h"

namespace {

// A flush leaves steps waiting this long where they are, and drops them.
constexpr float kFlushLimit = 10000.0f;

}  // namespace

float DrawStepDelay(const SActionStep& step) { return step.time + step.TimeRange * Rand01(); }

float StepVolume(const SActionStep& step) {
    return step.par_i1 > 0 ? static_cast<float>(step.par_i1) / 100.0f : 1.0f;
}

void UpdateDelayedStepQueue(std::vector<SActionStep>& queue, float dt, const TStepExecutor& execute) {
    // A pass moves the steps that fell due into their own list, then runs
    // them. The queue is never walked while a step runs: runs append to it.
    for (bool appended = true; appended; dt = 0.0f) {
        appended = false;
        std::vector<SActionStep> due;
        size_t kept = 0;
        for (size_t i = 0; i < queue.size(); ++i) {
            SActionStep& step = queue[i];
            step.Delay -= dt;
            if (step.Delay <= 0.0f) {
                const auto at = std::upper_bound(due.begin(), due.end(), step.Delay,
                                                 [](float delay, const SActionStep& s) { return delay < s.Delay; });
                due.insert(at, std::move(step));
            } else {
                if (kept != i) queue[kept] = std::move(step);
                ++kept;
            }
        }
        queue.resize(kept);

        for (SActionStep& step : due) {
            const size_t before = queue.size();
            execute(step, ERunType::Plain);
            for (size_t i = before; i < queue.size(); ++i) {
                queue[i].Delay += step.Delay;
                appended = true;
            }
        }
    }
}

void FlushDelayedStepQueue(std::vector<SActionStep>& queue, const TStepExecutor& execute) {
    std::vector<std::wstring> actionsRun;
    while (!queue.empty()) {
        size_t next = queue.size();
        for (size_t i = 0; i < queue.size(); ++i) {
            const float delay = queue[i].Delay;
            if (delay < kFlushLimit && (next == queue.size() || delay < queue[next].Delay)) next = i;
        }
        if (next == queue.size()) break;
        SActionStep step = std::move(queue[next]);
        queue.erase(queue.begin() + static_cast<std::ptrdiff_t>(next));
        step.Delay = step.time = step.TimeRange = 0.0f;

        ERunType type = ERunType::Finishing;
        if (step.Command == kCommandRun && (step.Type == kTypeAction || step.Type == kTypeActionE)) {
            if (std::find(actionsRun.begin(), actionsRun.end(), step.par1) != actionsRun.end())
                type = ERunType::AtOnce;
            else
                actionsRun.push_back(step.par1);
        }
        execute(step, type);
    }
    queue.clear();
}
