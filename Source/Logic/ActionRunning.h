// The vocabulary the scene's and the episode's action runners share: the run
// type an action runs with, the running-action stack's guard and its
// recursion report, the walk over an action's branches, and the test of
// steps against a pattern.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "Save/ActionRecords.h"

// What a run of an action does. It goes with the run through the whole call
// chain: the branches, every step executed, the script hook.
enum class ERunType : int {
    // Steps execute (a step with a delay waits in the delayed-step queue);
    // the script hook is asked.
    Plain = 0,
    // Nothing executes. Asks whether the action would act, or, with a
    // pattern step, whether the steps it would run hold a step matching it.
    // Scripts see it too and answer 1.
    Test = 1,
    // As Plain, but meeting an action that runs already is no error, and
    // sound steps are skipped: flushing delayed steps, finishing a mode early.
    Finishing = 2,
    // Answers only: no step executes and an action that does not exist
    // answers 1. A region or an episode does not ask its script hook; a
    // level does (a script answers what its tutorial gate would, changing
    // nothing) and notes which region an open-region step would open.
    Query = 4,
    // As Finishing, and delayed steps do not wait: an action met again in
    // the same flush, so that an action that queues itself ends.
    AtOnce = 8,
};

// Finishing runs meet their own actions on purpose: no error is logged.
constexpr bool ReportsRecursion(ERunType type) { return type != ERunType::Finishing && type != ERunType::AtOnce; }

// A run of an action that is already running is refused, except a test or a
// run with a pattern, which execute nothing. When refused, logs
// "Recursive action. <ownerLabel> = <owner> ActionName = <name>" unless the
// run is a finishing one.
bool RefusesRecursion(bool running, const wchar_t* ownerLabel, const std::wstring& owner, const std::wstring& name,
                      ERunType type, const SActionStep* pattern);
// A branch met while it runs counts as taken with nothing executed; logged
// as above unless the run is a finishing one.
void ReportRecursiveBranch(const wchar_t* ownerLabel, const std::wstring& owner, const std::wstring& branch,
                           ERunType type);

// Keeps a name on the running-action stack while its steps execute or its
// script hook is asked. The strings that leave a stack keep their storage
// for the next names pushed (Logic/SpareBuffers.h): a test asks every region
// of a level, and each push would otherwise allocate.
class CRunningName {
public:
    CRunningName(std::vector<std::wstring>& stack, const std::wstring& name);
    ~CRunningName();
    CRunningName(const CRunningName&) = delete;
    CRunningName& operator=(const CRunningName&) = delete;

private:
    std::vector<std::wstring>& stack_;
};

// Whether any of the steps matches the pattern in the fields of the mask.
bool HasMatchingStep(const std::vector<SActionStep>& steps, const SActionStep& pattern, int mask);

// Branch i (from 0) of an action is named name + "_if" + (i + 1); the
// fifteenth and every later branch share "_if15", so while one of them runs
// the others count as running too. Kept as the stored files rely on it.
// One buffer serves every branch of a run, borrowed from the spares that
// keep their storage. Nothing is built for an action without branches.
class CActionBranchNames {
public:
    // Keeps a reference to the action's name, which must outlive it: a
    // temporary would dangle.
    explicit CActionBranchNames(const std::wstring& action);
    explicit CActionBranchNames(std::wstring&&) = delete;
    ~CActionBranchNames();
    CActionBranchNames(const CActionBranchNames&) = delete;
    CActionBranchNames& operator=(const CActionBranchNames&) = delete;
    const std::wstring& At(size_t index);

private:
    const std::wstring& action_;
    std::wstring name_;
    size_t stem_ = 0;
};

// The steps of a taken branch: executed one by one under the branch's name
// on the running-action stack, or, in a test with a pattern, matched
// (result 1 when one matches, else 0). A test without a pattern does
// nothing.
template <class Execute>
void RunBranchSteps(std::vector<SActionStep>& steps, const std::wstring& branchName,
                    std::vector<std::wstring>& running, int& result, ERunType type, const SActionStep* pattern,
                    int mask, Execute execute) {
    if (type != ERunType::Test) {
        const CRunningName guard(running, branchName);
        for (size_t i = 0; i < steps.size(); ++i) execute(steps[i]);
        return;
    }
    if (pattern) result = HasMatchingStep(steps, *pattern, mask) ? 1 : 0;
}

// Tries the branches of an action in order, tryBranch(block, branchName)
// answering whether it took one (its conditions held); the index of the
// taken branch, or the number of branches when none was. Indexes, not
// iterators: the steps of a branch may run actions that reach the record.
template <class TryBranch>
size_t TakeFirstBranch(SActionInfo& action, const std::wstring& name, TryBranch tryBranch) {
    CActionBranchNames names(name);
    for (size_t i = 0; i < action.IfBlocks.size(); ++i)
        if (tryBranch(action.IfBlocks[i], names.At(i))) return i;
    return action.IfBlocks.size();
}
