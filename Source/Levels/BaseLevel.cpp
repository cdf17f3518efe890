// CBaseLevel: construction, release, the regions attached at every episode
// start, and what entering the level prepares.
#include "Levels/BaseLevel.h"

#include "QRNCore/Log.h"
#include "QRNGame/DialogManager.h"
#include "QRNGame/ParticleSystem.h"
#include "QRNGame/TriangleObject3D.h"
#include "Regions/BaseRegion.h"
#include "Save/UserInfo.h"

CBaseLevel::CBaseLevel(qrngame::CGameCore* core) : CBaseBack(core) {
    Episod = nullptr;
    MiniGame = nullptr;
    ParticleLayerA = nullptr;
    ParticleLayerB = nullptr;
    DarkScreen = nullptr;
}

CBaseLevel::~CBaseLevel() { CBaseLevel::Release(0); }

int CBaseLevel::Release(int flags) {
    // The regions belong to the story logic: only the references go. The
    // scene's own objects go too, as for any scene, so that CreateBack
    // (which releases first) never keeps or leaks a previous load.
    SubScenes.clear();
    PortalTargets.clear();
    PortalArrows.clear();
    ActiveRegion = nullptr;
    return CBaseBack::Release(flags);
}

bool CBaseLevel::InitBack(CBaseEpisod* episode, CBaseBack* parent) {
    if (!CBaseBack::InitBack(episode, parent)) return false;
    ClickedRegionName.clear();
    MiniGame = nullptr;
    ActiveRegion = nullptr;
    SubScenes.clear();
    const IStoryView* story = Story();
    if (!story) return false;
    SBackProgress progress;
    if (!Player().EpisodState.FindBackProgress(GetName(), progress)) {
        QRN_LOG_ERROR(L"No find info sadanies back %s", GetName().c_str());
        return false;
    }
    for (const auto& [name, end] : progress.RegionEnd) {
        CBaseRegion* region = story->FindRegionByName(name);
        if (!region) {
            QRN_LOG_WARNING(L"Back %s lists the region %s, which the region list does not hold", GetName().c_str(),
                            name.c_str());
            continue;
        }
        region->InitBack(Episod, this);
        SubScenes.emplace(name, region);
    }
    return true;
}

bool CBaseLevel::InitBackFromSave(CBaseEpisod* episode, CBaseBack* parent) {
    Episod = episode;
    return InitBack(episode, parent);
}

int CBaseLevel::StartBack(int flags) {
    // A lasting line belongs to the scene that showed it: one that gave way
    // to a tip must not come back over this one.
    if (qrngame::CDialogManager* dialogs = PanelDialogs()) {
        dialogs->Stop();
        dialogs->ForgetLasting();
    }
    ParticleLayerA = nullptr;
    ParticleLayerB = nullptr;
    ClickedRegionName.clear();
    TutorialHintWindow = Context().sceneHints;
    if (TutorialHintWindow) TutorialHintWindow->Hide(1, 0.0f);
    if (Panel()) {
        Panel()->ResetPanel();
        ParticleLayerB = Panel()->GetSceneParticles();
        TakeLentLayer(ParticleLayerB);
        ParticleLayerA = Panel()->GetSceneParticles2();
        TakeLentLayer(ParticleLayerA);
    }
    MiniGame = nullptr;
    ActiveRegion = nullptr;
    PortalArrows.clear();
    if (!CBaseBack::StartBack(flags)) return 0;
    for (auto& [name, child] : SubScenes)
        if (child && !child->StartBack(0)) return 0;
    RemoveIdleRegionSelections();
    if (const auto portals = SimpleInfo.find(L"portal"); portals != SimpleInfo.end())
        for (const SSimpleObjectInfo& entry : portals->second)
            if (const SBackObject* record = RecordAt(entry.ind); record && record->State == 1)
                AddPortalArrow(entry.ind);
    for (const auto& [portal, target] : PortalTargets) {
        if (SBackObject* record = RecordAt(target)) {
            record->Visible = 0;
            record->Open = 0;
        }
    }
    OverlayClipAlpha = 1.0f;
    return 1;
}

void CBaseLevel::ClearSimpleEntryFlags(const std::wstring& kind, const SSimpleObjectInfo& entry) {
    if (kind != L"region") {
        CBaseBack::ClearSimpleEntryFlags(kind, entry);
        return;
    }
    // A region object keeps its flags; its hit mesh must be pickable.
    if (SBackObject* record = RecordAt(entry.ind); record && record->HitMesh && record->HitMesh->GetRegion()->IsEmpty())
        record->HitMesh->CreateRegion();
}

void CBaseLevel::HighlightCandidate(const std::wstring& kind, const SSimpleObjectInfo& entry) {
    if (kind == L"region")
        AddSelectionParticle(entry.ind, 0);
    else
        HighlightByKind(kind, entry, 1);
}

void CBaseLevel::ResetCursor() {
    if (Panel()) Panel()->SetCursorKind(0, nullptr, nullptr);
}

void CBaseLevel::UpdateHook(float /*dt*/) {}

void CBaseLevel::AfterFirstUpdate() {
    if (ActiveRegion) ActiveRegion->AfterFirstUpdate();
}

bool CBaseLevel::InRegionMode() const {
    if (ModeQueue.empty()) return false;
    const int front = ModeQueue.front();
    return front == kBackModeRegionOpening || front == kBackModeRegionClosing || front == kBackModeRegionDone;
}

bool CBaseLevel::IsRegionOpen() const {
    return !ModeQueue.empty() && ModeQueue.front() == kBackModeRegionOpening;
}
