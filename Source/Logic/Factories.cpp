/*
 * Turns names from the story data into new objects: levels and regions through two lists, each a
 * function-local static built on first use and so ready for start-up code that fills it, clips
 * through a single name test that returns a raw pointer.
 */
#include "Logic/Factories.h"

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

CBaseRolik* CreateRolik(const std::wstring& name, const std::wstring& file, qrngame::CGameCore* core) {
    if (name == L"FinalLoop") return new (std::nothrow) CRolikFinal(core, name, file);
    return new (std::nothrow) CBaseRolik(core, name, file);
}
