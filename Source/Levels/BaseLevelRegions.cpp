// CBaseLevel: the level's side of a close-up region's cycle. OpenRegion makes
// a region active; mode 4 starts it (it grows out of its start point while
// the level darkens and stops picking); every frame the level reads the
// region's result code, turns mode 4 into 5 (close request) or 11 (finished)
// while the region shrinks, and at the end runs "close_region_" + its name
// (once per close), deletes the opener's task after a finished region, and
// finishes the mode.
#include "Levels/BaseLevel.h"

#include "Common/CoreServices.h"
#include "Logic/BaseEpisod.h"
#include "QRNCore/InputSystem.h"
#include "QRNCore/Log.h"
#include "QRNGame/TriangleObject3D.h"
#include "Regions/BaseRegion.h"
#include "Save/UserInfo.h"

namespace {

constexpr float kRegionDarkness = 0.7f;

std::wstring CloseActionOf(const CBaseRegion& region) { return L"close_region_" + region.GetName(); }

}  // namespace

int CBaseLevel::OpenRegion(const std::wstring& name, int /*option*/, int showFrame, int drawnByParent,
                           int startFromOpener) {
    if (ActiveRegion) {
        QRN_LOG_WARNING(L"Back %s: region %s is not opened while %s is open", GetName().c_str(), name.c_str(),
                        ActiveRegion->GetName().c_str());
        return 0;
    }
    const auto it = SubScenes.find(name);
    auto* region = it == SubScenes.end() ? nullptr : dynamic_cast<CBaseRegion*>(it->second);
    if (!region) {
        QRN_LOG_WARNING(L"Back %s has no region %s to open", GetName().c_str(), name.c_str());
        return 0;
    }
    ActiveRegion = region;
    region->SetOpenerName(ClickedRegionName);
    region->SetShowFrame(showFrame);
    region->SetDrawnByParent(drawnByParent);
    if (startFromOpener && !ClickedRegionName.empty()) {
        SSimpleObjectInfo* entry = nullptr;
        if (FindSimpleObject(L"region", ClickedRegionName, entry) && entry)
            if (const SBackObject* record = RecordAt(entry->ind); record && record->HitMesh) {
                const qrnmath::Vec3f point = record->HitMesh->GetPosition3D();
                region->SetStartPoint(point.x, point.y, point.z);
            }
    }
    if (Panel()) Panel()->StopHintEffects();
    return 1;
}

void CBaseLevel::StartMode(int data) {
    if (ModeQueue.empty() || ModeQueue.front() != kBackModeRegionOpening) {
        CBaseBack::StartMode(data);
        return;
    }
    ++PickBlockCount;
    if (data != 0 || !ActiveRegion) {
        FinishMode(data);
        return;
    }
    ActiveRegion->StartBack(1);
    // The click that opened the region must not act inside it.
    if (qrncore::CInputSystem* input = CoreInput(GetCore())) {
        input->ClearStateButton(0, qrncore::INPUT_PRESSED);
        input->ClearStateButton(0, qrncore::INPUT_RELEASED);
    }
    FadeInDarkScreen(kRegionDarkness);
}

void CBaseLevel::CloseMode(int finishNow) {
    if (!InRegionMode()) {
        CBaseBack::CloseMode(finishNow);
        return;
    }
    --PickBlockCount;
    if (finishNow != 0 && ModeQueue.front() == kBackModeRegionDone && ActiveRegion && Episod)
        Episod->DeleteSimpleTask(L"region", ActiveRegion->GetOpenerName());
    ActiveRegion = nullptr;
}

void CBaseLevel::ReplaceFrontMode(int mode) {
    if (!ModeQueue.empty()) ModeQueue.front() = mode;
}

void CBaseLevel::UpdateOpenRegion(float dt, qrngame::CMouseCursor* cursor) {
    if (!InRegionMode()) return;
    CBaseRegion* region = ActiveRegion;
    if (!region) {
        FinishMode(0);
        return;
    }
    if (ModeQueue.front() != kBackModeRegionOpening) {
        if (region->UpdateClosing(dt, cursor)) return;
        FinishRegionClose(ModeQueue.front() == kBackModeRegionDone);
        return;
    }
    int result = region->Update(dt, cursor);
    if (result == 0) return;
    if (result < 0 || result > 3) {
        // A code set by a script that no close knows: closing beats staying open for good.
        QRN_LOG_WARNING(L"Region %s answered %d: taken as a close request", region->GetName().c_str(), result);
        result = 1;
    }
    RemoveIdleRegionSelections();
    switch (result) {
    case 1:
        if (region->CloseRegion(0.0f)) {
            region->StopAmbientSounds();
            region->StopMusic();
            FadeOutDarkScreen(0.0f);
            ReplaceFrontMode(kBackModeRegionClosing);
        }
        return;
    case 2:
        DarkScreenState = 0;
        DarkScreenAlpha = 0.0f;
        RunBackAction(CloseActionOf(*region), ERunType::Plain, nullptr, -1);
        region->StopAmbientSounds();
        region->StopMusic();
        if (Panel() && Panel()->HasCursorItem()) Panel()->DropCursorItem(1);
        FinishMode(0);
        return;
    case 3:
        if (region->CloseRegion(1.0f)) {
            region->StopAmbientSounds();
            region->StopMusic();
            FadeOutDarkScreen(1.0f);
            ReplaceFrontMode(kBackModeRegionDone);
        }
        return;
    default:
        return;
    }
}

void CBaseLevel::FinishRegionClose(bool finished) {
    CBaseRegion* region = ActiveRegion;
    RunBackAction(CloseActionOf(*region), ERunType::Plain, nullptr, -1);
    if (finished && Episod) Episod->DeleteSimpleTask(L"region", region->GetOpenerName());
    ActiveRegion = nullptr;
    FinishMode(0);
}

void CBaseLevel::CloseOnRequest(int flags) {
    CBaseRegion* region = ActiveRegion;
    bool checkCompletion = false;
    if (!ModeQueue.empty() && region) {
        region->CloseOnRequest(flags);
        if (InRegionMode()) {
            const int front = ModeQueue.front();
            RunBackAction(CloseActionOf(*region), ERunType::Plain, nullptr, -1);
            region->CloseOnRequest(flags);
            // A finished region's opener is deleted when its mode closes
            // below (CloseMode), once.
            checkCompletion = front == kBackModeRegionOpening || front == kBackModeRegionClosing;
        }
    }
    CBaseBack::CloseOnRequest(flags);
    if (!checkCompletion) return;
    region->CloseOnRequest(flags);
    const bool endDone = Player().EpisodState.IsRegionEndDone(GetName(), region->GetName());
    if (endDone && region->CountMouseTasks(0) + region->CountPushTasks() + region->CountFindTasks() == 0 && Episod)
        Episod->DeleteSimpleTask(L"region", region->GetOpenerName());
}
