// CBaseBack: the delayed-step queue. Copies of steps wait here for their
// drawn delay; the scene's update counts them down once a frame, and a
// flush runs them all when pending work must finish at once.
#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "Levels/BaseBack.h"
#include "Logic/ActionKeywords.h"

namespace {

// A flush leaves steps waiting this long where they are, and drops them.
constexpr float kFlushLimit = 10000.0f;

}  // namespace

void CBaseBack::UpdateDelayedSteps(float dt) {
    // A pass moves the steps that fell due into their own list, the most
    // overdue first (ties in queue order), then runs them. Steps that those
    // runs queue carry the lateness of the step that queued them, and the
    // ones already due run in the same frame by one more pass with dt 0.
    // The queue is never walked while a step runs: runs append to it.
    for (bool appended = true; appended; dt = 0.0f) {
        appended = false;
        std::vector<SActionStep> due;
        size_t kept = 0;
        for (size_t i = 0; i < DelayedSteps.size(); ++i) {
            SActionStep& step = DelayedSteps[i];
            step.Delay -= dt;
            if (step.Delay <= 0.0f) {
                const auto at =
                    std::upper_bound(due.begin(), due.end(), step.Delay,
                                     [](float delay, const SActionStep& s) { return delay < s.Delay; });
                due.insert(at, std::move(step));
            } else {
                if (kept != i) DelayedSteps[kept] = std::move(step);
                ++kept;
            }
        }
        DelayedSteps.resize(kept);

        for (SActionStep& step : due) {
            const size_t before = DelayedSteps.size();
            ExecuteActionStep(step, 0, 0);
            for (size_t i = before; i < DelayedSteps.size(); ++i) {
                DelayedSteps[i].Delay += step.Delay;
                appended = true;
            }
        }
    }
}

void CBaseBack::FlushDelayedSteps() {
    // Action runs met again in the same flush run at once (mode 8), so that
    // an action that queues itself ends instead of looping.
    std::vector<std::wstring> actionsRun;
    while (!DelayedSteps.empty()) {
        size_t next = DelayedSteps.size();
        for (size_t i = 0; i < DelayedSteps.size(); ++i) {
            const float delay = DelayedSteps[i].Delay;
            if (delay < kFlushLimit && (next == DelayedSteps.size() || delay < DelayedSteps[next].Delay))
                next = i;
        }
        if (next == DelayedSteps.size()) break;
        SActionStep step = std::move(DelayedSteps[next]);
        DelayedSteps.erase(DelayedSteps.begin() + static_cast<std::ptrdiff_t>(next));
        step.Delay = step.time = step.TimeRange = 0.0f;

        int mode = 2;
        if (step.Command == kCommandRun && (step.Type == kTypeAction || step.Type == kTypeActionE)) {
            if (std::find(actionsRun.begin(), actionsRun.end(), step.par1) != actionsRun.end())
                mode = 8;
            else
                actionsRun.push_back(step.par1);
        }
        ExecuteActionStep(step, mode, 0);
    }
    DelayedSteps.clear();
}
