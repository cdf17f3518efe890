// The shared pieces of the action runners (Logic/ActionQueue.h).
#include "Logic/ActionQueue.h"

#include <algorithm>

#include "Common/GameRandom.h"
#include "Logic/ActionKeywords.h"
#include "Logic/SpareBuffers.h"

namespace {

// A flush leaves steps waiting this long where they are, and drops them.
constexpr float kFlushLimit = 10000.0f;

}  // namespace

float DrawStepDelay(const SActionStep& step) { return step.time + step.TimeRange * Rand01(); }

float StepVolume(const SActionStep& step) {
    return step.par_i1 > 0 ? static_cast<float>(step.par_i1) / 100.0f : 1.0f;
}

SActionStep& QueueDelayedStep(std::vector<SActionStep>& queue, const SActionStep& step, float delay) {
    queue.push_back(sparebuffers::Take<SActionStep>());
    SActionStep& copy = queue.back();
    copy = step;
    copy.Delay = delay;
    return copy;
}

void ResetDelayedStepQueue(std::vector<SActionStep>& queue) {
    for (SActionStep& step : queue) sparebuffers::Give(step);
    queue.clear();
    queue.reserve(kPreparedSteps);
    std::vector<SActionStep>& spares = sparebuffers::Pool<SActionStep>();
    while (spares.size() < kPreparedSteps) {
        SActionStep spare;
        for (std::wstring* text : {&spare.par1, &spare.par2, &spare.par3, &spare.par4, &spare.key_tips})
            text->reserve(kPreparedText);
        spares.push_back(std::move(spare));
    }
    // The list a frame's due steps move into.
    std::vector<std::vector<SActionStep>>& lists = sparebuffers::Pool<std::vector<SActionStep>>();
    if (lists.empty()) lists.emplace_back().reserve(kPreparedSteps);
}

void CopySteps(const std::vector<SActionStep>& from, std::vector<SActionStep>& to) {
    while (to.size() > from.size()) {
        sparebuffers::Give(to.back());
        to.pop_back();
    }
    while (to.size() < from.size()) to.push_back(sparebuffers::Take<SActionStep>());
    std::copy(from.begin(), from.end(), to.begin());
}

void UpdateDelayedStepQueue(std::vector<SActionStep>& queue, float dt, const TStepExecutor& execute) {
    // A pass moves the steps that fell due into their own list, then runs
    // them. The queue is never walked while a step runs: runs append to it.
    for (bool appended = true; appended; dt = 0.0f) {
        appended = false;
        CSpare<std::vector<SActionStep>> spareList;
        std::vector<SActionStep>& due = *spareList;
        due.clear();
        size_t kept = 0;
        for (size_t i = 0; i < queue.size(); ++i) {
            SActionStep& step = queue[i];
            step.Delay -= dt;
            if (step.Delay <= 0.0f) {
                // Moved whole (the place left behind holds no storage), then
                // sorted in by swaps: the most overdue first, ties in queue order.
                due.push_back(std::move(step));
                for (size_t j = due.size() - 1; j > 0 && due[j].Delay < due[j - 1].Delay; --j)
                    std::swap(due[j], due[j - 1]);
            } else {
                if (kept != i) std::swap(queue[kept], step);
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
        for (SActionStep& step : due) sparebuffers::Give(step);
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
