// CBaseEpisod: construction, detaching on destruction, the small members
// and the episode factory.
#include "Logic/BaseEpisod.h"

#include "AppGlobals.h"
#include "Interface/GamePanel.h"
#include "Levels/BaseLevel.h"
#include "Logic/Logic.h"
#include "QRNCore/Utf.h"
#include "QRNGame/GManagerAmbientSound.h"
#include "QRNGame/GManagerSound.h"
#include "Regions/BaseRegion.h"

CBaseEpisod::CBaseEpisod() = default;

CBaseEpisod::~CBaseEpisod() {
    StopAll();
    // Scenes and the panel outlive the episode: none may keep pointing at it.
    auto detach = [this](CBaseBack* back) {
        if (back && back->Episod == this) back->Episod = nullptr;
    };
    for (CBaseBack* back : Backs) detach(back);
    for (CBaseLevel* level : g_levels) detach(level);
    for (CBaseRegion* region : g_regions) detach(region);
    if (panelAttached_ && g_gamePanel) g_gamePanel->SetEpisode(nullptr);
}

void CBaseEpisod::CreateManagers() {
    DeleteManagers();
    SoundManager = new qrngame::CGManagerSound(mGameCore);
    AmbientManager = new qrngame::CGManagerAmbientSound(mGameCore);
    MusikManager = new qrngame::CGManagerAmbientSound(mGameCore);
}

void CBaseEpisod::DeleteManagers() {
    delete SoundManager;
    delete AmbientManager;
    delete MusikManager;
    SoundManager = nullptr;
    AmbientManager = nullptr;
    MusikManager = nullptr;
}

CBaseBack* CBaseEpisod::FindBack(const std::wstring& name) {
    for (CBaseBack* back : Backs)
        if (back && qrncore::EqualsNoCase(back->GetName(), name)) return back;
    return nullptr;
}

bool CBaseEpisod::AlwaysFalse(int /*value*/) { return false; }

bool CBaseEpisod::IsBackMode() {
    switch (Mode) {
    case kEpisodBack:
    case kEpisodEnterBack:
    case kEpisodLeaveBack:
    case kEpisodDiaryOpening:
    case kEpisodDiary:
    case kEpisodDiaryClosing:
    case kEpisodExtrasRequest:
    case kEpisodMapOpening:
    case kEpisodMap:
    case kEpisodMapClosing:
        return true;
    default:
        return false;
    }
}

int CBaseEpisod::GetMode() { return Mode; }
bool CBaseEpisod::IsLeaving() { return RequestedMode == kEpisodLeaveBack; }
void CBaseEpisod::OnBackEvent(const std::wstring& /*back*/) {}
void CBaseEpisod::RequestAfterFirstUpdate() { AfterUpdatePending = 1; }
CBaseBack* CBaseEpisod::GetTargetBack() { return TargetBack; }
CBaseBack* CBaseEpisod::GetCurrentBack() { return Back; }
void CBaseEpisod::GetBacks(std::vector<CBaseBack*>& backs) { backs = Backs; }

CBaseEpisod* CreateEpisod() { return new (std::nothrow) CBaseEpisod(); }
