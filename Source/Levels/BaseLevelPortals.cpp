// CBaseLevel: portals. A portal is a "portal" entry whose model is not drawn
// in the scene but serves as the arrow cursor over its hit mesh; its camera
// target is the object whose hit mesh is "TPOC_" + the portal's name, hidden
// whenever the level starts. When a click on a portal (or a hidden-object
// door) makes the episode leave, the level plays the scene-change sound,
// alternating its two variants over the whole run, and zooms toward the
// target once the episode's "beg_camera_" action allows it.
#include "Levels/BaseLevel.h"

#include <algorithm>

#include "Common/CoreServices.h"
#include "Levels/PortalSound.h"
#include "Logic/BaseEpisod.h"
#include "QRNCore/Log.h"
#include "QRNGame/GameSoundSystem.h"
#include "QRNGame/TriangleObject3D.h"

int g_portalSoundToggle = 1;

namespace {

// A hit mesh further back than this leads back where the player came from.
constexpr float kBackwardDepth = -200.0f;

}  // namespace

int CBaseLevel::LoadLogicInfo(TiXmlElement* info) {
    const int result = CBaseBack::LoadLogicInfo(info);
    PortalTargets.clear();
    const auto portals = SimpleInfo.find(L"portal");
    if (portals == SimpleInfo.end()) return result;
    for (const SSimpleObjectInfo& entry : portals->second) {
        const int target = GetTriangleIndex(L"TPOC_" + entry.Name);
        if (target >= 0) PortalTargets.emplace(entry.ind, target);
    }
    return result;
}

void CBaseLevel::AddPortalArrow(int index) {
    if (std::find(PortalArrows.begin(), PortalArrows.end(), index) != PortalArrows.end()) return;
    const SBackObject* record = RecordAt(index);
    if (!record) return;
    if (!record->HitMesh) {
        QRN_LOG_WARNING(L"Back %s: portal %s has no hit mesh and gets no arrow", GetName().c_str(),
                        record->NameModel.c_str());
        return;
    }
    PortalArrows.push_back(index);
}

void CBaseLevel::RemovePortalArrow(int index) {
    const auto it = std::find(PortalArrows.begin(), PortalArrows.end(), index);
    if (it != PortalArrows.end()) PortalArrows.erase(it);
}

void CBaseLevel::WalkThroughPortal(int index, const std::wstring& kind, const std::wstring& name) {
    if (!Episod || !Episod->IsLeaving()) return;
    const SBackObject* record = RecordAt(index);
    const bool backward = record && record->HitMesh && record->HitMesh->GetPosition3D().z < kBackwardDepth;
    std::wstring sound = backward ? L"Perehod_na_predyduschii_bek" : L"Perehod_na_sleduyuschii_bek";
    if (g_portalSoundToggle == 1) sound += L"2";
    if (qrngame::CGameSoundSystem* sounds = CoreSound(GetCore())) sounds->Play(sound, 0.0f, 1);
    g_portalSoundToggle = -g_portalSoundToggle;

    const auto target = PortalTargets.find(index);
    if (ZoomState == 0 && target != PortalTargets.end()) {
        const int moved = Episod->RunAction(L"beg_camera_" + kind + L"_" + name, ERunType::Plain, nullptr, -1);
        const SBackObject* goal = RecordAt(target->second);
        if (moved && goal && goal->HitMesh)
            ZoomToPoint(goal->HitMesh->GetPosition3D(), 1.5f, 1.5f, 0.5f, 0);
        else if (moved && goal)
            QRN_LOG_WARNING(L"Back %s: camera target TPOC_%s has no hit mesh", GetName().c_str(), name.c_str());
    }
    if (Panel()) Panel()->SetCursorKind(0, nullptr, nullptr);
}
