// What the scene's and the episode's action runners share: the names of an
// action's branches, the drawn delay of a step, the volume of a sound step,
// and the delayed-step queue with its per-frame countdown and its flush.
// Each runner keeps its own queue and executor; these functions only walk
// the queue and hand every step to the executor they are given.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "Save/ActionRecords.h"

// Branch i (from 0) of an action is named name + "_if" + (i + 1); the
// fifteenth and every later branch share "_if15", so while one of them runs
// the others count as running too. Kept as the stored files rely on it.
// One buffer serves every branch of a run.
class CActionBranchNames {
public:
    explicit CActionBranchNames(const std::wstring& action);
    const std::wstring& At(size_t index);

private:
    std::wstring name_;
    size_t stem_;
};

// time + TimeRange x Rand01(): the delay a step waits when it is run from
// an action. Rand01 is the game's 15-bit draw, so the delay never exceeds
// time + TimeRange.
float DrawStepDelay(const SActionStep& step);

// par_i1 in percent; 0 or less plays at full volume.
float StepVolume(const SActionStep& step);

// Executes one step with a run type (0 plain, 2 finishing, 8 finishing at once).
using TStepExecutor = std::function<void(SActionStep& step, int type)>;

// Counts every queued step down by dt and executes (type 0) those that fell
// due, the most overdue first, ties in queue order. A step queued by such an
// execution carries the lateness of the step that queued it, and steps then
// already due run in the same call.
void UpdateDelayedStepQueue(std::vector<SActionStep>& queue, float dt, const TStepExecutor& execute);

// Executes every queued step at once, the shortest delay first, as
// finishing runs (type 2); a Run/Action or Run/ActionE met again in the same
// flush runs as type 8, so an action that queues itself ends. Steps waiting
// 10000 seconds or more are dropped, so a flush always ends.
void FlushDelayedStepQueue(std::vector<SActionStep>& queue, const TStepExecutor& execute);
