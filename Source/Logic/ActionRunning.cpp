// The shared vocabulary of the action runners (Logic/ActionRunning.h).
#include "Logic/ActionRunning.h"

#include <algorithm>

#include "Logic/SpareBuffers.h"
#include "QRNCore/Log.h"

bool RefusesRecursion(bool running, const wchar_t* ownerLabel, const std::wstring& owner, const std::wstring& name,
                      ERunType type, const SActionStep* pattern) {
    // The pattern is tested first because a run that only matches steps cannot recurse, whatever
    // its type.
    if (pattern || type == ERunType::Test || !running) return false;
    ReportRecursiveBranch(ownerLabel, owner, name, type);
    return true;
}

void ReportRecursiveBranch(const wchar_t* ownerLabel, const std::wstring& owner, const std::wstring& branch,
                           ERunType type) {
    if (ReportsRecursion(type))
        QRN_LOG_ERROR(L"Recursive action. %s = %s ActionName = %s", ownerLabel, owner.c_str(), branch.c_str());
}

bool HasMatchingStep(const std::vector<SActionStep>& steps, const SActionStep& pattern, int mask) {
    return std::any_of(steps.begin(), steps.end(),
                       [&](const SActionStep& step) { return CompareActionStep(step, pattern, mask); });
}

CRunningName::CRunningName(std::vector<std::wstring>& stack, const std::wstring& name) : stack_(stack) {
    // The borrowed string is pushed before it is filled, so the text is written into the storage
    // it brings along.
    stack_.push_back(sparebuffers::Take<std::wstring>());
    stack_.back().assign(name);
}

CRunningName::~CRunningName() {
    // Takes whatever name is on top, so guards on one stack must end in the reverse order of their
    // making, as nested scopes do.
    sparebuffers::Give(stack_.back());
    stack_.pop_back();
}

CActionBranchNames::CActionBranchNames(const std::wstring& action)
    : action_(action), name_(sparebuffers::Take<std::wstring>()) {
    // At reads an empty name as "stem not built yet"; text left in a borrowed string would pass
    // for a finished stem.
    name_.clear();
}

CActionBranchNames::~CActionBranchNames() { sparebuffers::Give(name_); }

const std::wstring& CActionBranchNames::At(size_t index) {
    constexpr size_t kLastBranchSuffix = 15;
    // Built at the first branch, before any branch runs.
    if (name_.empty()) {
        name_.assign(action_).append(L"_if");
        stem_ = name_.size();
    }
    // Index 0 gives "_if1", 9 gives "_if10", and both 14 and 20 give "_if15".
    const size_t number = index + 1 < kLastBranchSuffix ? index + 1 : kLastBranchSuffix;
    // Cuts off the previous number. The reference handed out earlier shows the new name from here
    // on, so a caller that needs the old one must copy it.
    name_.resize(stem_);
    if (number >= 10) name_ += static_cast<wchar_t>(L'0' + number / 10);
    name_ += static_cast<wchar_t>(L'0' + number % 10);
    return name_;
}
