// CBaseBack: the life cycle and loading: the scene file, its effect, form and path files, creation, start and
// release. Until the scene's work on this fills them, these operations do nothing and answer their neutral
// value (0, false, null), so that every slot exists for levels, regions and scripts to override.
#include "Levels/BaseBack.h"

int CBaseBack::Load(unsigned long /*flags*/) { return 0; }

int CBaseBack::UnLoad(unsigned long /*flags*/) { return 0; }

int CBaseBack::LoadFromXml(const std::wstring& /*path*/) { return 0; }

int CBaseBack::LoadAnimObjects(const std::wstring& /*animFile*/, const std::wstring& /*renderFile*/) {
    return 0;
}

int CBaseBack::LoadLogicInfo(TiXmlElement* /*info*/) { return 0; }

int CBaseBack::LoadStaticObjects(const std::wstring& /*renderFile*/) { return 0; }

int CBaseBack::LoadTriangleObjects(const std::wstring& /*triangleFile*/) { return 0; }

int CBaseBack::LoadFormObjects(const std::wstring& /*formFile*/, const std::wstring& /*renderFile*/,
                               const std::wstring& /*triangleFile*/) {
    return 0;
}

void CBaseBack::ResetObjects() {}

int CBaseBack::RunConsoleCommand(const std::wstring& /*command*/) { return 0; }

int CBaseBack::CreateBack(const std::wstring& /*path*/) { return 0; }

int CBaseBack::ReInit() { return 0; }

bool CBaseBack::InitBack(CBaseEpisod* /*episode*/, CBaseBack* /*parent*/) { return false; }

bool CBaseBack::InitBackFromSave(CBaseEpisod* /*episode*/, CBaseBack* /*parent*/) { return false; }

int CBaseBack::StartBack(int /*flags*/) { return 0; }

void CBaseBack::RefreshObjectStates(int /*flags*/) {}

void CBaseBack::ReleaseMiniGame() {}
