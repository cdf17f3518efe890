// What the scene's and the episode's action runners share about steps (their
// running vocabulary is in ActionRunning.h): the drawn delay of a step, the volume of a sound step,
// and the delayed-step queue with its per-frame countdown and its flush.
// Each runner keeps its own queue and executor; these functions only walk
// the queue and hand every step to the executor they are given.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "Logic/ActionRunning.h"
#include "Save/ActionRecords.h"

// time + TimeRange x Rand01(): the delay a step waits when it is run from
// an action. Rand01 is the game's 15-bit draw, so the delay never exceeds
// time + TimeRange.
float DrawStepDelay(const SActionStep& step);

// par_i1 in percent; 0 or less plays at full volume.
float StepVolume(const SActionStep& step);

// Puts a copy of the step at the end of the queue, waiting `delay` seconds,
// and answers the copy. The copy's texts go into the storage of a step that
// ran before (Logic/SpareBuffers.h): some scenes queue a step every frame.
SActionStep& QueueDelayedStep(std::vector<SActionStep>& queue, const SActionStep& step, float delay);

// Empties the queue for a scene or an episode that starts, its steps kept as
// spares, and readies it and the spares for the copies a start's first
// bursts queue (some scenes queue a step every frame, each waiting a few
// frames): room for kPreparedSteps of them, texts up to kPreparedText
// units long, made now rather than in a frame of play.
void ResetDelayedStepQueue(std::vector<SActionStep>& queue);
inline constexpr size_t kPreparedSteps = 16;
inline constexpr size_t kPreparedText = 64;

// `to` made a copy of `from`, its steps' texts in the storage `to` and the
// spare steps hold.
void CopySteps(const std::vector<SActionStep>& from, std::vector<SActionStep>& to);

// Executes one step with a run type (Plain, Finishing or AtOnce).
using TStepExecutor = std::function<void(SActionStep& step, ERunType type)>;

// Counts every queued step down by dt and executes (Plain) those that fell
// due, the most overdue first, ties in queue order. A step queued by such an
// execution carries the lateness of the step that queued it, and steps then
// already due run in the same call. The steps that ran keep their storage
// for the steps queued next.
void UpdateDelayedStepQueue(std::vector<SActionStep>& queue, float dt, const TStepExecutor& execute);

// Executes every queued step at once, the shortest delay first, as
// Finishing runs; a Run/Action or Run/ActionE met again in the same
// flush runs AtOnce, so an action that queues itself ends. Steps waiting
// 10000 seconds or more are dropped, so a flush always ends.
void FlushDelayedStepQueue(std::vector<SActionStep>& queue, const TStepExecutor& execute);
