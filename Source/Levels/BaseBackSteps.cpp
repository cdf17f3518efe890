// CBaseBack: the step executor. A step either waits in the delayed-step
// queue for its drawn delay, or is carried out at once through the step
// table (Levels/BackStepTable.h). The delay is drawn into the copy that
// waits; the action keeps its step as it was read.
#include <array>

#include "Levels/BackStepTable.h"
#include "Levels/BaseBack.h"
#include "Logic/ActionKeywords.h"
#include "Logic/ActionQueue.h"

namespace {

constexpr uint32_t kCommandCount = kCommandSinhronize + 1;
constexpr uint32_t kTypeCount = kTypeGlobalAmbientSound + 1;
using THandlerGrid = std::array<std::array<TBackStepHandler, kTypeCount>, kCommandCount>;

THandlerGrid BuildGrid() {
    THandlerGrid grid{};
    for (const auto rows : {BackObjectStepRows(), BackRunStepRows(), BackPlayerStepRows()})
        for (const SBackStepRow& row : rows) grid[row.Command][row.Type] = row.Handler;
    return grid;
}

// Run and Stop of the scene's sounds: finishing runs (Finishing, AtOnce) skip them.
bool IsSoundStep(const SActionStep& step) {
    return (step.Command == kCommandRun || step.Command == kCommandStop) &&
           (step.Type == kTypeAmbientSound || step.Type == kTypeMusik || step.Type == kTypeSound);
}

}  // namespace

TBackStepHandler FindBackStepHandler(uint32_t command, uint32_t type) {
    static const THandlerGrid grid = BuildGrid();
    if (command >= kCommandCount || type >= kTypeCount) return nullptr;
    return grid[command][type];
}

int CBaseBack::ExecuteActionStep(SActionStep& step, ERunType mode, int randomize) {
    if (mode == ERunType::Test) return 1;
    float delay = step.Delay;
    if (randomize) delay = DrawStepDelay(step);
    if ((mode == ERunType::Plain || mode == ERunType::Finishing) && delay > 0.0f) {
        QueueDelayedStep(DelayedSteps, step, delay);
        return 1;
    }
    if (mode == ERunType::Query) return 1;
    if ((mode == ERunType::Finishing || mode == ERunType::AtOnce) && IsSoundStep(step)) return 1;
    if (const TBackStepHandler handler = FindBackStepHandler(step.Command, step.Type))
        handler(*this, step, mode);
    return 1;
}
