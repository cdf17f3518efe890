// CBaseEpisod: running episode actions by name. An episode action lets
// every back of the episode run an action of that name first (a back that
// refuses ends the run), then takes the first of its branches whose
// conditions hold, or runs its default steps and asks the hook. A counted
// action (Ref above 1) only tries branches on its counter and uses up one
// run. The run types are the scene's (ERunType, Logic/ActionRunning.h),
// except that the episode has no query of its own: a Query run executes its
// steps at once and asks the hook.
//
// Kept on purpose where the episode differs from the scene's runner: a
// counted action answers 1 after decrementing (data relies on it), and a
// branch stores its Ret before the recursion test.
#include <algorithm>

#include "Levels/BaseBack.h"
#include "Logic/ActionQueue.h"
#include "Logic/ActionRunning.h"
#include "Logic/BaseEpisod.h"
#include "Logic/SpareBuffers.h"
#include "QRNCore/Log.h"
#include "Save/UserInfo.h"

bool CBaseEpisod::IsActionRunning(const std::wstring& name) {
    return std::find(RunningActions.begin(), RunningActions.end(), name) != RunningActions.end();
}

bool CBaseEpisod::HasAction(const std::wstring& name) {
    SActionInfo* info = nullptr;
    if (Player().EpisodState.Actions.FindAction(name, info) && info) return true;
    return std::any_of(Backs.begin(), Backs.end(), [&](CBaseBack* back) { return back && back->HasAction(name); });
}

// 0: some back refused; 1: a back answered a pattern test; -1: go on.
static int AskBacks(const std::vector<CBaseBack*>& backs, const std::wstring& action, ERunType type,
                    const SActionStep* pattern, int mask) {
    // A copy: an action a back runs may change the episode's backs.
    CSpare<std::vector<CBaseBack*>> list;
    list->assign(backs.begin(), backs.end());
    for (CBaseBack* back : *list) {
        if (!back) continue;
        const int answer = back->RunAction(action, type, pattern, mask);
        if (answer == 0) return 0;
        if (pattern && type == ERunType::Test) return 1;
    }
    return -1;
}

int CBaseEpisod::RunAction(const std::wstring& action, ERunType type, const SActionStep* pattern, int mask) {
    if (RefusesRecursion(IsActionRunning(action), L"EpisodName", Name, action, type, pattern)) return 0;
    SActionInfo* info = nullptr;
    if (!Player().EpisodState.Actions.FindAction(action, info) || !info) {
        const int backs = AskBacks(Backs, action, type, pattern, mask);
        if (backs >= 0) return backs;
        const CRunningName running(RunningActions, action);
        return OnScriptEvent(action, type);
    }
    if (info->Ref > 1) return RunCountedAction(*info, action, type, pattern, mask);

    const int backs = AskBacks(Backs, action, type, pattern, mask);
    if (backs >= 0) return backs;
    // The backs may have changed the table: look the action up again.
    if (!Player().EpisodState.Actions.FindAction(action, info) || !info) return 0;
    return RunOwnAction(*info, action, type, pattern, mask);
}

int CBaseEpisod::RunActionE(const std::wstring& action, ERunType type, const SActionStep* pattern, int mask) {
    if (type != ERunType::Test && !RunActionE(action, ERunType::Test, nullptr, -1)) return 0;
    if (RefusesRecursion(IsActionRunning(action), L"EpisodName", Name, action, type, pattern)) return 0;
    SActionInfo* info = nullptr;
    if (!Player().EpisodState.Actions.FindAction(action, info) || !info) {
        const CRunningName running(RunningActions, action);
        return OnScriptEvent(action, type);
    }
    if (info->Ref > 1) return RunCountedAction(*info, action, type, nullptr, -1);
    return RunOwnAction(*info, action, type, pattern, mask);
}

int CBaseEpisod::RunCountedAction(SActionInfo& info, const std::wstring& action, ERunType type,
                                  const SActionStep* pattern, int mask) {
    int result = -1;
    const bool taken = TakeFirstBranch(info, action, [&](SActionIfBlock& block, const std::wstring& branch) {
                           return RunCountedIfBlock(block, info, branch, result, type, pattern, mask);
                       }) < info.IfBlocks.size();
    if (type == ERunType::Test) return pattern && taken ? (result == 1 ? 1 : 0) : 1;
    --info.Ref;
    return 1;
}

int CBaseEpisod::RunOwnAction(SActionInfo& info, const std::wstring& action, ERunType type, const SActionStep* pattern,
                              int mask) {
    int result = -1;
    const bool taken = TakeFirstBranch(info, action, [&](SActionIfBlock& block, const std::wstring& branch) {
                           return RunIfBlock(block, info, branch, result, type, pattern, mask);
                       }) < info.IfBlocks.size();
    if (taken) {
        if (type == ERunType::Test && pattern) return result == 1 ? 1 : 0;
        return result == 0 ? 0 : 1;
    }
    if (type == ERunType::Test) {
        if (pattern) return HasMatchingStep(info.Steps, *pattern, mask) ? 1 : 0;
    } else {
        // A copy: a step may change the action table.
        CSpare<std::vector<SActionStep>> steps;
        CopySteps(info.Steps, *steps);
        const CRunningName running(RunningActions, action);
        for (SActionStep& step : *steps) ExecuteActionStep(step, type, 1);
    }
    // The steps may have changed the table: read Ret again.
    SActionInfo* again = nullptr;
    const int32_t ret = Player().EpisodState.Actions.FindAction(action, again) && again ? again->Ret : info.Ret;
    const CRunningName running(RunningActions, action);
    if (!OnScriptEvent(action, type)) return 0;
    return ret != 0 ? 1 : 0;
}

bool CBaseEpisod::RunIfBlock(SActionIfBlock& block, SActionInfo& action, const std::wstring& branchName,
                             int& result, ERunType type, const SActionStep* pattern, int mask) {
    for (const SActionCondition& condition : block.Conditions)
        if (!CheckCondition(condition, action)) return false;
    return RunTakenBranch(block, branchName, result, type, pattern, mask);
}

bool CBaseEpisod::RunCountedIfBlock(SActionIfBlock& block, SActionInfo& action, const std::wstring& branchName,
                                    int& result, ERunType type, const SActionStep* pattern, int mask) {
    for (const SActionCondition& condition : block.Conditions)
        if (!CheckIndexCondition(condition, action)) return false;
    return RunTakenBranch(block, branchName, result, type, pattern, mask);
}

bool CBaseEpisod::RunTakenBranch(SActionIfBlock& block, const std::wstring& branchName, int& result, ERunType type,
                                 const SActionStep* pattern, int mask) {
    result = block.Ret;
    if (IsActionRunning(branchName)) {
        ReportRecursiveBranch(L"EpisodName", Name, branchName, type);
        return true;
    }
    // A copy: a step may change the action table.
    std::vector<SActionStep> steps = block.Steps;
    RunBranchSteps(steps, branchName, RunningActions, result, type, pattern, mask,
                   [&](SActionStep& step) { ExecuteActionStep(step, type, 1); });
    return true;
}

int CBaseEpisod::OnScriptEvent(const std::wstring& action, ERunType /*type*/) {
    if (action == kOpenMapAction) Player().MapUnlocked = 1;
    return 1;
}

int CBaseEpisod::RunActionInBack(const std::wstring& back, const std::wstring& region, const std::wstring& action,
                                 ERunType type, const SActionStep* pattern, int mask) {
    if (back.empty()) {
        // The step's action would be answered "done" by the hook with nothing
        // run: a misspelt name is said (the story check said it at load too).
        if (action != kOpenMapAction && !HasAction(action) &&
            std::find(warnedActions_.begin(), warnedActions_.end(), action) == warnedActions_.end()) {
            warnedActions_.push_back(action);
            const std::wstring running = RunningActions.empty() ? std::wstring() : RunningActions.back();
            QRN_LOG_WARNING(L"Episode %s: a step runs the action %s, which no episode, back or region action "
                            L"defines; nothing is run (from %s)",
                            Name.c_str(), action.c_str(), running.empty() ? L"a scene" : running.c_str());
        }
        return RunAction(action, type, pattern, mask);
    }
    CBaseBack* scene = FindBackOrWarn(back);
    return scene ? scene->RunActionIn(region, action, type, pattern, mask) : 0;
}

int CBaseEpisod::RunBackActionInBack(const std::wstring& back, const std::wstring& region,
                                     const std::wstring& action, ERunType type, const SActionStep* pattern, int mask) {
    if (back.empty()) return RunActionE(action, type, pattern, mask);
    CBaseBack* scene = FindBackOrWarn(back);
    return scene ? scene->RunBackActionIn(region, action, type, pattern, mask) : 0;
}

int CBaseEpisod::RunActionInCurrentBack(const std::wstring& action, ERunType type, const SActionStep* pattern,
                                        int mask) {
    if (!Back) return 1;
    return Back->RunAction(action, type, pattern, mask) == 0 ? 0 : 1;
}

void CBaseEpisod::UpdateDelayedSteps(float dt) {
    UpdateDelayedStepQueue(DelayedSteps, dt,
                           [this](SActionStep& step, ERunType type) { ExecuteActionStep(step, type, 0); });
}

void CBaseEpisod::FlushDelayedSteps() {
    FlushDelayedStepQueue(DelayedSteps, [this](SActionStep& step, ERunType type) { ExecuteActionStep(step, type, 0); });
}
