// CBaseBack: the action runner. A named action takes the first of its
// branches whose conditions all hold, or else runs its default steps and
// asks the scene's script; the run type (ERunType, Logic/ActionRunning.h)
// decides what is executed and answered. `RunningActions` names every action
// and branch whose steps run now, so that a step cannot start the action it
// belongs to again.
#include <cstddef>
#include <string>

#include "Levels/BaseBack.h"
#include "Logic/ActionRunning.h"

int CBaseBack::RunAction(const std::wstring& name, ERunType type, const SActionStep* pattern, int mask) {
    return RunBackAction(name, type, pattern, mask);
}

int CBaseBack::RunActionIn(const std::wstring& scene, const std::wstring& name, ERunType type,
                           const SActionStep* pattern, int mask) {
    return ParentBack ? ParentBack->RunActionIn(scene, name, type, pattern, mask) : 0;
}

int CBaseBack::RunBackActionIn(const std::wstring& scene, const std::wstring& name, ERunType type,
                               const SActionStep* pattern, int mask) {
    return ParentBack ? ParentBack->RunBackActionIn(scene, name, type, pattern, mask) : 0;
}

bool CBaseBack::RefusesRecursiveRun(const std::wstring& name, ERunType type, const SActionStep* pattern) {
    return RefusesRecursion(IsActionRunning(name), L"BackName", GetName(), name, type, pattern);
}

int CBaseBack::RunBackAction(const std::wstring& name, ERunType type, const SActionStep* pattern, int mask) {
    if (RefusesRecursiveRun(name, type, pattern)) return 0;

    SActionInfo* action = nullptr;
    if (!FindAction(name, action) || !action) {
        if (type == ERunType::Test && pattern) return 0;
        if (type == ERunType::Query) return 1;
        const CRunningName running(RunningActions, name);
        return OnScriptEvent(name, type);
    }
    return RunFoundAction(*action, name, type, pattern, mask, false);
}

int CBaseBack::RunFoundAction(SActionInfo& found, const std::wstring& name, ERunType type, const SActionStep* pattern,
                              int mask, bool hookOnQuery) {
    SActionInfo* action = &found;
    int result = -1;

    if (action->Ref > 1) {
        // A counted action: only branches on its counter can be taken, and
        // neither its default steps nor the script hook take part.
        const size_t taken = TakeFirstBranch(*action, name, [&](SActionIfBlock& block, const std::wstring& branch) {
            return RunCountedIfBlock(block, *action, branch, result, type, pattern, mask) != 0;
        });
        if (type == ERunType::Test)
            return pattern && taken < action->IfBlocks.size() &&
                           HasMatchingStep(action->IfBlocks[taken].Steps, *pattern, mask)
                       ? 1
                       : 0;
        // Only runs that act use up a run: a query or a test does not.
        if (type != ERunType::Query) --action->Ref;
        return 0;
    }

    const size_t taken = TakeFirstBranch(*action, name, [&](SActionIfBlock& block, const std::wstring& branch) {
        return RunIfBlock(block, *action, branch, result, type, pattern, mask) != 0;
    });
    if (taken < action->IfBlocks.size()) {
        if (type == ERunType::Test && pattern)
            return HasMatchingStep(action->IfBlocks[taken].Steps, *pattern, mask) ? 1 : 0;
        if (result == 0) return 0;
        // A branch whose Ret is -1 ran its steps and still counts as none:
        // the default steps and the hook follow.
        if (result != -1) return 1;
    }

    if (type == ERunType::Test) {
        if (pattern) return HasMatchingStep(action->Steps, *pattern, mask) ? 1 : 0;
    } else {
        const CRunningName running(RunningActions, name);
        for (size_t i = 0; i < action->Steps.size(); ++i) ExecuteActionStep(action->Steps[i], type, 1);
    }

    const int ret = action->Ret;
    const CRunningName running(RunningActions, name);
    if ((type != ERunType::Query || hookOnQuery) && !OnScriptEvent(name, type)) return 0;
    return ret != 0 ? 1 : 0;
}

int CBaseBack::RunIfBlock(SActionIfBlock& block, SActionInfo& action, const std::wstring& branchName,
                          int& result, ERunType type, const SActionStep* pattern, int mask) {
    for (const SActionCondition& condition : block.Conditions)
        if (!CheckCondition(condition, action)) return 0;
    result = block.Ret;
    if (IsActionRunning(branchName)) {
        ReportRecursiveBranch(L"BackName", GetName(), branchName, type);
        return 1;
    }
    RunBranchSteps(block.Steps, branchName, RunningActions, result, type, pattern, mask,
                   [&](SActionStep& step) { ExecuteActionStep(step, type, 1); });
    return 1;
}

int CBaseBack::RunCountedIfBlock(SActionIfBlock& block, SActionInfo& action, const std::wstring& branchName,
                                 int& result, ERunType type, const SActionStep* pattern, int mask) {
    for (const SActionCondition& condition : block.Conditions)
        if (!CheckIndexCondition(condition, action)) return 0;
    if (IsActionRunning(branchName)) {
        ReportRecursiveBranch(L"BackName", GetName(), branchName, type);
        return 1;
    }
    result = block.Ret;
    RunBranchSteps(block.Steps, branchName, RunningActions, result, type, pattern, mask,
                   [&](SActionStep& step) { ExecuteActionStep(step, type, 1); });
    return 1;
}
