// CBaseBack: the action runner: named actions, their branches and conditions, steps and delayed steps. Until
// the scene's work on this fills them, these operations do nothing and answer their neutral value (0, false,
// null), so that every slot exists for levels, regions and scripts to override.
#include "Levels/BaseBack.h"

int CBaseBack::RunActionIn(const std::wstring& /*scene*/, const std::wstring& /*name*/, int /*type*/,
                           const SActionStep* /*pattern*/, int /*mask*/) {
    return 0;
}

int CBaseBack::RunAction(const std::wstring& /*name*/, int /*type*/, const SActionStep* /*pattern*/,
                         int /*mask*/) {
    return 0;
}

int CBaseBack::ExecuteActionStep(SActionStep& /*step*/, int /*mode*/, int /*randomize*/) { return 0; }

int CBaseBack::RunIfBlock(SActionIfBlock& /*block*/, SActionInfo& /*action*/,
                          const std::wstring& /*branchName*/, int& /*result*/, int /*type*/,
                          const SActionStep* /*pattern*/, int /*mask*/) {
    return 0;
}

int CBaseBack::CheckCondition(const SActionCondition& /*condition*/, SActionInfo& /*action*/) { return 0; }

int CBaseBack::RunCountedIfBlock(SActionIfBlock& /*block*/, SActionInfo& /*action*/,
                                 const std::wstring& /*branchName*/, int& /*result*/, int /*type*/,
                                 const SActionStep* /*pattern*/, int /*mask*/) {
    return 0;
}

int CBaseBack::CheckIndexCondition(const SActionCondition& /*condition*/, SActionInfo& /*action*/) {
    return 0;
}

void CBaseBack::UpdateDelayedSteps(float /*dt*/) {}

void CBaseBack::FlushDelayedSteps() {}

int CBaseBack::RunBackActionIn(const std::wstring& /*scene*/, const std::wstring& /*name*/, int /*type*/,
                               const SActionStep* /*pattern*/, int /*mask*/) {
    return 0;
}

int CBaseBack::RunBackAction(const std::wstring& /*name*/, int /*type*/, const SActionStep* /*pattern*/,
                             int /*mask*/) {
    return 0;
}

void CBaseBack::ApplyUpdateIn(const std::wstring& /*scene*/, const std::wstring& /*name*/, int /*value*/) {}

void CBaseBack::ApplyRender2DIn(const std::wstring& /*scene*/, const std::wstring& /*name*/, int /*value*/) {}

void CBaseBack::ApplyTopRenderIn(const std::wstring& /*scene*/, const std::wstring& /*name*/, int /*value*/) {
}

void CBaseBack::ApplyVisibleIn(const std::wstring& /*scene*/, const std::wstring& /*name*/, int /*value*/,
                               const std::wstring& /*transition*/, int /*reload*/) {}

void CBaseBack::ApplyOpenIn(const std::wstring& /*scene*/, const std::wstring& /*name*/, int /*value*/) {}

void CBaseBack::ApplyVisibleMaskIn(const std::wstring& /*scene*/, const std::wstring& /*prefix*/,
                                   int /*value*/, const std::wstring& /*transition*/, int /*reload*/,
                                   int /*first*/, int /*last*/) {}

void CBaseBack::ApplyVisibleMaskTriIn(const std::wstring& /*scene*/, const std::wstring& /*prefix*/,
                                      int /*value*/, int /*first*/, int /*last*/) {}

bool CBaseBack::IsObjectUpdatedIn(const std::wstring& /*scene*/, const std::wstring& /*name*/) {
    return false;
}

bool CBaseBack::IsObjectVisibleIn(const std::wstring& /*scene*/, const std::wstring& /*name*/) {
    return false;
}

bool CBaseBack::IsObjectOpenIn(const std::wstring& /*scene*/, const std::wstring& /*name*/) { return false; }
