// The shared vocabulary of the action runners (Logic/ActionRunning.h).
#include "Logic/ActionRunning.h"

#include <algorithm>

#include "QRNCore/Log.h"

bool RefusesRecursion(bool running, const wchar_t* ownerLabel, const std::wstring& owner, const std::wstring& name,
                      ERunType type, const SActionStep* pattern) {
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

CActionBranchNames::CActionBranchNames(const std::wstring& action) : name_(action + L"_if"), stem_(name_.size()) {}

const std::wstring& CActionBranchNames::At(size_t index) {
    constexpr size_t kLastBranchSuffix = 15;
    const size_t number = index + 1 < kLastBranchSuffix ? index + 1 : kLastBranchSuffix;
    name_.resize(stem_);
    if (number >= 10) name_ += static_cast<wchar_t>(L'0' + number / 10);
    name_ += static_cast<wchar_t>(L'0' + number % 10);
    return name_;
}
