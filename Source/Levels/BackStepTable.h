// The table the scene's step executor dispatches on: one row per pair of a
// step's Command and Type that a scene carries out, each with its handler.
// A pair without a row does nothing. The rows are grouped by what they act
// on, one file each:
//   BackStepsObjects.cpp   objects, tasks, tips, the cursor and the panel
//   BackStepsRun.cpp       Run/Stop of actions, modes, effects and sounds
//   BackStepsPlayer.cpp    the player's diary, map, collectibles and items
// Only the scene's own files include it.
#pragma once

#include <cstdint>
#include <span>

#include "Logic/ActionRunning.h"
#include "Save/ActionRecords.h"

class CBaseBack;

// `mode` is the run type the step executes in (Plain, Finishing or AtOnce by
// the time a handler runs); handlers that run actions pass it on.
using TBackStepHandler = void (*)(CBaseBack& back, const SActionStep& step, ERunType mode);

struct SBackStepRow {
    uint32_t Command;
    uint32_t Type;
    TBackStepHandler Handler;
};

std::span<const SBackStepRow> BackObjectStepRows();
std::span<const SBackStepRow> BackRunStepRows();
std::span<const SBackStepRow> BackPlayerStepRows();

// The handler of a pair; null when the scene has none for it (unknown codes
// included).
TBackStepHandler FindBackStepHandler(uint32_t command, uint32_t type);
