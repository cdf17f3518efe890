// CLogic: construction, the registries, lookups, re-initialisation after a
// display change and release.
#include "Logic/Logic.h"

#include "Levels/BaseLevel.h"
#include "Logic/BaseEpisod.h"
#include "Logic/LogicFiles.h"
#include "Logic/NameIndex.h"
#include "MiniGame/BaseMiniGame.h"
#include "QRNCore/Utf.h"
#include "QRNGame/DialogManager.h"
#include "QRNGame/GUIEditBox.h"
#include "QRNGame/GUIForm.h"
#include "Regions/BaseRegion.h"
#include "Roliki/BaseRolik.h"

std::vector<CBaseLevel*> g_levels;
std::vector<CBaseRegion*> g_regions;
qrngame::CGUIForm* g_regionForm = nullptr;
qrngame::CDialogManager* g_panelDialogManager = nullptr;

CLogic* GetLogic() { return dynamic_cast<CLogic*>(g_logic); }

CLogic::~CLogic() { Release(); }

namespace {

// The registries are looked up by name for every episode's backs and
// regions: hashed, so a large story loads in time linear in its scenes.
logicnames::CNameIndex<CBaseLevel> g_levelIndex;
logicnames::CNameIndex<CBaseRegion> g_regionIndex;

template <class T>
void DeleteAll(std::vector<T*>& list) {
    for (T* item : list) delete item;
    list.clear();
}

}  // namespace

CBaseRegion* CLogic::FindRegionByName(const std::wstring& name) const { return g_regionIndex.Find(g_regions, name); }

CBaseLevel* CLogic::FindLevelByName(const std::wstring& name) const { return g_levelIndex.Find(g_levels, name); }

std::wstring CLogic::GetPredmetLevelHint(const std::wstring& name) const {
    const auto it = PushPredmets.find(name);
    return it == PushPredmets.end() ? std::wstring() : it->second.TextLevelHint;
}

void CLogic::CollectEpisodeBackNames(const std::wstring& episode, std::vector<std::wstring>& names) const {
    names.clear();
    const auto it = Episodes.find(episode);
    if (it == Episodes.end()) return;
    for (const auto& [back, progress] : it->second.State.Progress) names.push_back(back);
}

int CLogic::ReInit() {
    if (Console) Console->ReInit();
    if (g_panelDialogManager) g_panelDialogManager->ReInit();
    // A level re-initialises its own regions.
    for (CBaseLevel* level : g_levels)
        if (level) level->ReInit();
    for (const auto& [name, clip] : g_rolikMap)
        if (clip) clip->ReInit();
    if (g_regionForm) g_regionForm->ReInit();
    return 1;
}

void CLogic::DeleteLevels() { DeleteAll(g_levels); }
void CLogic::DeleteRegions() { DeleteAll(g_regions); }
void CLogic::DeleteMiniGames() { DeleteAll(g_miniGames); }

void CLogic::DeleteRoliki() {
    for (const auto& [name, clip] : g_rolikMap) delete clip;
    g_rolikMap.clear();
    g_overlayRolik = nullptr;
    Clip = nullptr;
}

void CLogic::Release() {
    EpisodeName.clear();
    StepIndex = -1;
    Episodes.clear();
    Steps.clear();
    delete Episode;
    Episode = nullptr;
    MiniGame = nullptr;
    Clip = nullptr;
    // The registries are emptied by the controller that filled them only:
    // a controller made to read one episode file leaves them alone.
    if (logicfiles::IsRegistryOwner(this)) {
        DeleteLevels();
        DeleteRegions();
        delete g_regionForm;
        g_regionForm = nullptr;
        DeleteMiniGames();
        DeleteRoliki();
        delete g_panelDialogManager;
        g_panelDialogManager = nullptr;
        logicfiles::SetRegistryOwner(nullptr);
    }
    delete Console;
    Console = nullptr;
    FindPredmets.clear();
    PushPredmets.clear();
    FreePredmets.clear();
    ReplacePredmets.clear();
    HogPredmetNames.clear();
}
