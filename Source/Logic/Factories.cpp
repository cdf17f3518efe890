#include "Logic/Factories.h"

#include "AppGlobals.h"
#include "Levels/BaseLevel.h"
#include "Regions/BaseRegion.h"
#include "Roliki/RolikFinal.h"

CLevelClasses& LevelClasses() {
    static CLevelClasses levels{L"script", L"CBaseLevel"};
    return levels;
}

CRegionClasses& RegionClasses() {
    static CRegionClasses regions{L"script", L"CBaseRegion"};
    return regions;
}

std::unique_ptr<CBaseLevel> CreateLevelByFile(const std::wstring& file, qrngame::CGameCore* core) {
    return LevelClasses().CreateOrPlain(file, core);
}

std::unique_ptr<CBaseRegion> CreateRegionByFile(const std::wstring& file, qrngame::CGameCore* core) {
    return RegionClasses().CreateOrPlain(file, core);
}

CBaseRolik* CreateRolik(const std::wstring& name, const std::wstring& file) {
    if (name == L"FinalLoop") return new (std::nothrow) CRolikFinal(g_gameCore, name, file);
    return new (std::nothrow) CBaseRolik(g_gameCore, name, file);
}
