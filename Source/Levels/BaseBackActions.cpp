// CBaseBack: the ...In operations through which steps and conditions reach a
// close-up region by name. A level resolves the name to its own region; any
// other scene passes the request on to its parent, and without one does
// nothing and answers false. The action runner itself is split by job:
//   BaseBackRunner.cpp       named actions and their branches
//   BaseBackConditions.cpp   branch conditions
//   BaseBackSteps.cpp        the step executor (rows in BackSteps*.cpp)
//   BaseBackDelayed.cpp      the delayed-step queue
#include "Levels/BaseBack.h"

void CBaseBack::ApplyUpdateIn(const std::wstring& scene, const std::wstring& name, int value) {
    if (ParentBack) ParentBack->ApplyUpdateIn(scene, name, value);
}

void CBaseBack::ApplyRender2DIn(const std::wstring& scene, const std::wstring& name, int value) {
    if (ParentBack) ParentBack->ApplyRender2DIn(scene, name, value);
}

void CBaseBack::ApplyTopRenderIn(const std::wstring& scene, const std::wstring& name, int value) {
    if (ParentBack) ParentBack->ApplyTopRenderIn(scene, name, value);
}

void CBaseBack::ApplyVisibleIn(const std::wstring& scene, const std::wstring& name, int value,
                               const std::wstring& transition, int reload) {
    if (ParentBack) ParentBack->ApplyVisibleIn(scene, name, value, transition, reload);
}

void CBaseBack::ApplyOpenIn(const std::wstring& scene, const std::wstring& name, int value) {
    if (ParentBack) ParentBack->ApplyOpenIn(scene, name, value);
}

void CBaseBack::ApplyVisibleMaskIn(const std::wstring& scene, const std::wstring& prefix, int value,
                                   const std::wstring& transition, int reload, int first, int last) {
    if (ParentBack) ParentBack->ApplyVisibleMaskIn(scene, prefix, value, transition, reload, first, last);
}

void CBaseBack::ApplyVisibleMaskTriIn(const std::wstring& scene, const std::wstring& prefix, int value,
                                      int first, int last) {
    if (ParentBack) ParentBack->ApplyVisibleMaskTriIn(scene, prefix, value, first, last);
}

bool CBaseBack::IsObjectUpdatedIn(const std::wstring& scene, const std::wstring& name) {
    return ParentBack && ParentBack->IsObjectUpdatedIn(scene, name);
}

bool CBaseBack::IsObjectVisibleIn(const std::wstring& scene, const std::wstring& name) {
    return ParentBack && ParentBack->IsObjectVisibleIn(scene, name);
}

bool CBaseBack::IsObjectOpenIn(const std::wstring& scene, const std::wstring& name) {
    return ParentBack && ParentBack->IsObjectOpenIn(scene, name);
}
