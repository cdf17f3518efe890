#include "Roliki/BaseRolik.h"

TNameMap<CBaseRolik*> g_rolikMap;
CBaseRolik* g_overlayRolik = nullptr;

CBaseRolik::CBaseRolik(qrngame::CGameCore* core, const std::wstring& name, const std::wstring& file)
    : qrngame::CBaseObject(core), file_(file) {
    SetName(name);
}

long CBaseRolik::ReInit() { return 1; }

// Without a video a clip is over as soon as it starts.
int CBaseRolik::Reload(unsigned long /*flags*/) {
    Loaded = 1;
    return 1;
}

int CBaseRolik::Load(unsigned long /*flags*/) {
    Loaded = 1;
    return 1;
}

int CBaseRolik::UnLoad(unsigned long /*flags*/) {
    Loaded = 0;
    return 1;
}

int CBaseRolik::Start() { return 0; }
bool CBaseRolik::IsFinished() { return true; }
void CBaseRolik::StopClip(bool /*withSounds*/) {}
