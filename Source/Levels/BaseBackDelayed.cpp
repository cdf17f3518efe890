// CBaseBack: the delayed-step queue. Copies of steps wait here for their
// drawn delay; the scene's update counts them down once a frame, and a
// flush runs them all when pending work must finish at once. The queue's
// walk is shared with the episode (Logic/ActionQueue.h).
#include "Levels/BaseBack.h"
#include "Logic/ActionQueue.h"

void CBaseBack::UpdateDelayedSteps(float dt) {
    UpdateDelayedStepQueue(DelayedSteps, dt,
                           [this](SActionStep& step, ERunType type) { ExecuteActionStep(step, type, 0); });
}

void CBaseBack::FlushDelayedSteps() {
    FlushDelayedStepQueue(DelayedSteps, [this](SActionStep& step, ERunType type) { ExecuteActionStep(step, type, 0); });
}
