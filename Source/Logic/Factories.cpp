#include "Logic/Factories.h"

#include "AppGlobals.h"
#include "Levels/BaseLevel.h"
#include "Regions/BaseRegion.h"
#include "Roliki/RolikFinal.h"
#include "Scripts/ScriptClasses.h"

namespace {

struct SScriptLists {
    CLevelClasses levels{L"script", L"CBaseLevel"};
    CRegionClasses regions{L"script", L"CBaseRegion"};
    SScriptLists() { RegisterScriptClasses(levels, regions); }
};

SScriptLists& ScriptLists() {
    static SScriptLists lists;
    return lists;
}

}  // namespace

std::unique_ptr<CBaseLevel> CreateLevelByFile(const std::wstring& file, qrngame::CGameCore* core) {
    return ScriptLists().levels.CreateOrPlain(file, core);
}

std::unique_ptr<CBaseRegion> CreateRegionByFile(const std::wstring& file, qrngame::CGameCore* core) {
    return ScriptLists().regions.CreateOrPlain(file, core);
}

CBaseRolik* CreateRolik(const std::wstring& name, const std::wstring& file) {
    if (name == L"FinalLoop") return new (std::nothrow) CRolikFinal(g_gameCore, name, file);
    return new (std::nothrow) CBaseRolik(g_gameCore, name, file);
}
