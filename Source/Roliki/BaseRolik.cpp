#include "Roliki/BaseRolik.h"

TNameMap<CBaseRolik*> g_rolikMap;
CBaseRolik* g_overlayRolik = nullptr;

CBaseRolik::CBaseRolik(qrngame::CGameCore* core, const std::wstring& name, const std::wstring& file)
    : qrngame::CBaseObject(core), file_(file) {
    SetName(name);
}

long CBaseRolik::ReInit() { return 1; }
