// CBaseEpisod: running episode actions by name. So far an action found in
// the live action table runs its default steps in order; the branches, the
// backs' say in an episode action, counted actions and the test runs join
// here, with the delayed-step queue.
#include <algorithm>

#include "Levels/BaseBack.h"
#include "Logic/BaseEpisod.h"
#include "QRNCore/Log.h"
#include "Save/UserInfo.h"

namespace {

// Keeps a name on the running-action stack while its steps execute.
class CRunningAction {
public:
    CRunningAction(std::vector<std::wstring>& stack, const std::wstring& name) : stack_(stack) {
        stack_.push_back(name);
    }
    ~CRunningAction() { stack_.pop_back(); }
    CRunningAction(const CRunningAction&) = delete;
    CRunningAction& operator=(const CRunningAction&) = delete;

private:
    std::vector<std::wstring>& stack_;
};

}  // namespace

bool CBaseEpisod::IsActionRunning(const std::wstring& name) {
    return std::find(RunningActions.begin(), RunningActions.end(), name) != RunningActions.end();
}

int CBaseEpisod::RunAction(const std::wstring& action, int type, const SActionStep* pattern, int /*mask*/) {
    if (!pattern && type != 1 && IsActionRunning(action)) {
        if (type != 2 && type != 8)
            QRN_LOG_ERROR(L"Recursive action. EpisodName = %s ActionName = %s", Name.c_str(), action.c_str());
        return 0;
    }
    SActionInfo* info = nullptr;
    if (!g_currentUser.EpisodState.Actions.FindAction(action, info) || !info) {
        const CRunningAction running(RunningActions, action);
        return OnScriptEvent(action, type);
    }
    if (type != 1) {
        // A copy: a step may change the action table.
        std::vector<SActionStep> steps = info->Steps;
        const int32_t ret = info->Ret;
        const CRunningAction running(RunningActions, action);
        for (SActionStep& step : steps) ExecuteActionStep(step, type, 1);
        if (!OnScriptEvent(action, type)) return 0;
        return ret != 0 ? 1 : 0;
    }
    return info->Ret != 0 ? 1 : 0;
}

int CBaseEpisod::OnScriptEvent(const std::wstring& action, int /*type*/) {
    if (action == L"a_OpenMap") g_currentUser.MapUnlocked = 1;
    return 1;
}

int CBaseEpisod::RunActionE(const std::wstring& /*action*/, int /*type*/, const SActionStep* /*pattern*/,
                            int /*mask*/) {
    return 0;
}

bool CBaseEpisod::RunIfBlock(SActionIfBlock& /*block*/, SActionInfo& /*action*/,
                             const std::wstring& /*branchName*/, int& /*result*/, int /*type*/,
                             const SActionStep* /*pattern*/, int /*mask*/) {
    return false;
}

bool CBaseEpisod::RunCountedIfBlock(SActionIfBlock& /*block*/, SActionInfo& /*action*/,
                                    const std::wstring& /*branchName*/, int& /*result*/, int /*type*/,
                                    const SActionStep* /*pattern*/, int /*mask*/) {
    return false;
}

int CBaseEpisod::RunActionInBack(const std::wstring& back, const std::wstring& region, const std::wstring& action,
                                 int type, const SActionStep* pattern, int mask) {
    if (back.empty()) return RunAction(action, type, pattern, mask);
    CBaseBack* scene = FindBack(back);
    return scene ? scene->RunActionIn(region, action, type, pattern, mask) : 0;
}

int CBaseEpisod::RunBackActionInBack(const std::wstring& /*back*/, const std::wstring& /*region*/,
                                     const std::wstring& /*action*/, int /*type*/, const SActionStep* /*pattern*/,
                                     int /*mask*/) {
    return 0;
}

int CBaseEpisod::RunActionInCurrentBack(const std::wstring& action, int type, const SActionStep* pattern,
                                        int mask) {
    if (!Back) return 1;
    return Back->RunAction(action, type, pattern, mask) == 0 ? 0 : 1;
}

bool CBaseEpisod::HasAction(const std::wstring& /*name*/) { return false; }
void CBaseEpisod::UpdateDelayedSteps(float /*dt*/) {}
void CBaseEpisod::FlushDelayedSteps() {}
