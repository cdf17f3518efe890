// CBaseBack: the action runner. A named action takes the first of its
// branches whose conditions all hold, or else runs its default steps and
// asks the scene's script; the run type (0 plain, 1 test, 2 finishing,
// 4 query, 8 finishing at once) decides what is executed and answered.
// `RunningActions` names every action and branch whose steps run now, so
// that a step cannot start the action it belongs to again.
#include <cstddef>
#include <string>

#include "Levels/BaseBack.h"
#include "Logic/ActionQueue.h"
#include "QRNCore/Log.h"

namespace {

// Pushes a name on the running-action stack for the life of the guard.
class CRunningName {
public:
    CRunningName(std::vector<std::wstring>& stack, const std::wstring& name) : stack_(stack) {
        stack_.push_back(name);
    }
    ~CRunningName() { stack_.pop_back(); }
    CRunningName(const CRunningName&) = delete;
    CRunningName& operator=(const CRunningName&) = delete;

private:
    std::vector<std::wstring>& stack_;
};

bool HasMatchingStep(const std::vector<SActionStep>& steps, const SActionStep& pattern, int mask) {
    for (const SActionStep& step : steps)
        if (CompareActionStep(step, pattern, mask)) return true;
    return false;
}

// Finishing runs (2 and 8) meet their own actions on purpose.
bool ReportsRecursion(int type) { return type != 2 && type != 8; }

}  // namespace

int CBaseBack::RunAction(const std::wstring& name, int type, const SActionStep* pattern, int mask) {
    return RunBackAction(name, type, pattern, mask);
}

int CBaseBack::RunActionIn(const std::wstring& scene, const std::wstring& name, int type,
                           const SActionStep* pattern, int mask) {
    return ParentBack ? ParentBack->RunActionIn(scene, name, type, pattern, mask) : 0;
}

int CBaseBack::RunBackActionIn(const std::wstring& scene, const std::wstring& name, int type,
                               const SActionStep* pattern, int mask) {
    return ParentBack ? ParentBack->RunBackActionIn(scene, name, type, pattern, mask) : 0;
}

bool CBaseBack::RefusesRecursiveRun(const std::wstring& name, int type, const SActionStep* pattern) {
    if (pattern || type == 1 || !IsActionRunning(name)) return false;
    if (ReportsRecursion(type))
        QRN_LOG_ERROR(L"Recursive action. BackName = %s ActionName = %s", GetName().c_str(), name.c_str());
    return true;
}

int CBaseBack::RunBackAction(const std::wstring& name, int type, const SActionStep* pattern, int mask) {
    if (RefusesRecursiveRun(name, type, pattern)) return 0;

    SActionInfo* action = nullptr;
    if (!FindAction(name, action) || !action) {
        if (type == 1 && pattern) return 0;
        if (type == 4) return 1;
        CRunningName running(RunningActions, name);
        return OnScriptEvent(name, type);
    }
    return RunFoundAction(*action, name, type, pattern, mask, false);
}

int CBaseBack::RunFoundAction(SActionInfo& found, const std::wstring& name, int type, const SActionStep* pattern,
                              int mask, bool hookOnQuery) {
    SActionInfo* action = &found;
    // Indexes, not iterators: the steps of a branch may run actions that
    // reach this record again.
    int result = -1;
    size_t taken = action->IfBlocks.size();
    CActionBranchNames branchNames(name);

    if (action->Ref > 1) {
        // A counted action: only branches on its counter can be taken, and
        // neither its default steps nor the script hook take part.
        for (size_t i = 0; i < action->IfBlocks.size(); ++i) {
            if (RunCountedIfBlock(action->IfBlocks[i], *action, branchNames.At(i), result, type, pattern,
                                  mask)) {
                taken = i;
                break;
            }
        }
        if (type == 1)
            return pattern && taken < action->IfBlocks.size() &&
                           HasMatchingStep(action->IfBlocks[taken].Steps, *pattern, mask)
                       ? 1
                       : 0;
        // Only runs that act use up a run: a query or a test does not.
        if (type == 0 || type == 2 || type == 8) --action->Ref;
        return 0;
    }

    for (size_t i = 0; i < action->IfBlocks.size(); ++i) {
        if (RunIfBlock(action->IfBlocks[i], *action, branchNames.At(i), result, type, pattern, mask)) {
            taken = i;
            break;
        }
    }
    if (taken < action->IfBlocks.size()) {
        if (type == 1 && pattern)
            return HasMatchingStep(action->IfBlocks[taken].Steps, *pattern, mask) ? 1 : 0;
        if (result == 0) return 0;
        // A branch whose Ret is -1 ran its steps and still counts as none:
        // the default steps and the hook follow.
        if (result != -1) return 1;
    }

    if (type == 1) {
        if (pattern) return HasMatchingStep(action->Steps, *pattern, mask) ? 1 : 0;
    } else {
        CRunningName running(RunningActions, name);
        for (size_t i = 0; i < action->Steps.size(); ++i) ExecuteActionStep(action->Steps[i], type, 1);
    }

    const int ret = action->Ret;
    CRunningName running(RunningActions, name);
    if ((type != 4 || hookOnQuery) && !OnScriptEvent(name, type)) return 0;
    return ret != 0 ? 1 : 0;
}

int CBaseBack::RunIfBlock(SActionIfBlock& block, SActionInfo& action, const std::wstring& branchName,
                          int& result, int type, const SActionStep* pattern, int mask) {
    for (const SActionCondition& condition : block.Conditions)
        if (!CheckCondition(condition, action)) return 0;
    result = block.Ret;
    if (IsActionRunning(branchName)) {
        if (ReportsRecursion(type))
            QRN_LOG_ERROR(L"Recursive action. BackName = %s ActionName = %s", GetName().c_str(),
                          branchName.c_str());
        return 1;
    }
    if (type != 1) {
        CRunningName running(RunningActions, branchName);
        for (size_t i = 0; i < block.Steps.size(); ++i) ExecuteActionStep(block.Steps[i], type, 1);
        return 1;
    }
    if (pattern) result = HasMatchingStep(block.Steps, *pattern, mask) ? 1 : 0;
    return 1;
}

int CBaseBack::RunCountedIfBlock(SActionIfBlock& block, SActionInfo& action, const std::wstring& branchName,
                                 int& result, int type, const SActionStep* pattern, int mask) {
    for (const SActionCondition& condition : block.Conditions)
        if (!CheckIndexCondition(condition, action)) return 0;
    if (IsActionRunning(branchName)) {
        if (ReportsRecursion(type))
            QRN_LOG_ERROR(L"Recursive action. BackName = %s ActionName = %s", GetName().c_str(),
                          branchName.c_str());
        return 1;
    }
    result = block.Ret;
    if (type != 1) {
        CRunningName running(RunningActions, branchName);
        for (size_t i = 0; i < block.Steps.size(); ++i) ExecuteActionStep(block.Steps[i], type, 1);
        return 1;
    }
    if (pattern) result = HasMatchingStep(block.Steps, *pattern, mask) ? 1 : 0;
    return 1;
}
