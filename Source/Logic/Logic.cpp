// CLogic: construction, the registries, lookups, re-initialisation after a
// display change and release.
#include "Logic/Logic.h"

#include "Levels/BaseLevel.h"
#include "Logic/BaseEpisod.h"
#include "MiniGame/BaseMiniGame.h"
#include "QRNCore/Utf.h"
#include "QRNGame/DialogManager.h"
#include "QRNGame/GUIEditBox.h"
#include "QRNGame/GUIForm.h"
#include "Regions/BaseRegion.h"
#include "Roliki/BaseRolik.h"

// A context without a story gives null too, since dynamic_cast of a null pointer yields null.
CLogic* StoryLogic(const SGameContext& context) { return dynamic_cast<CLogic*>(context.story); }

CLogic::CLogic(const SGameContext* context) { context_.Set(context); }

// Release must run before the members are destroyed. Left to themselves they would go in reverse
// order of declaration, the frame form before the regions that use it, and Episode and Console,
// being raw pointers, would not be deleted at all.
CLogic::~CLogic() { Release(); }

namespace {

// A linear scan that passes over null entries; of several names differing only in case, the first
// in list order wins.
template <class T>
T* FindNoCase(const std::vector<std::unique_ptr<T>>& list, const std::wstring& name) {
    for (const auto& item : list)
        if (item && qrncore::EqualsNoCase(item->GetName(), name)) return item.get();
    return nullptr;
}

}  // namespace

CBaseRegion* CLogic::FindRegionByName(const std::wstring& name) const { return regionIndex_.Find(Regions, name); }

CBaseLevel* CLogic::FindLevelByName(const std::wstring& name) const { return levelIndex_.Find(Levels, name); }

CBaseMiniGame* CLogic::FindMiniGameByName(const std::wstring& name) const { return FindNoCase(MiniGames, name); }

CBaseRolik* CLogic::FindRolik(const std::wstring& name) const {
    const auto it = Roliki.find(name);
    return it == Roliki.end() ? nullptr : it->second.get();
}

const SPredmetInfo* CLogic::FindPushPredmet(const std::wstring& name) const {
    const auto it = PushPredmets.find(name);
    // The pointer leads into the table itself, so it must not be kept beyond the clearing of
    // PushPredmets in Release.
    return it == PushPredmets.end() ? nullptr : &it->second;
}

std::wstring CLogic::GetPredmetLevelHint(const std::wstring& name) const {
    const SPredmetInfo* item = FindPushPredmet(name);
    return item ? item->TextLevelHint : std::wstring();
}

void CLogic::CollectEpisodeBackNames(const std::wstring& episode, std::vector<std::wstring>& names) const {
    // Emptied before the lookup, so an unknown episode gives an empty list and not the caller's
    // earlier names.
    names.clear();
    const auto it = Episodes.find(episode);
    if (it == Episodes.end()) return;
    for (const auto& [back, progress] : it->second.State.Progress) names.push_back(back);
}

int CLogic::ReInit() {
    if (Console) Console->ReInit();
    if (PanelDialogManager) PanelDialogManager->ReInit();
    // A level re-initialises its own regions.
    for (const auto& level : Levels)
        if (level) level->ReInit();
    for (const auto& [name, clip] : Roliki)
        if (clip) clip->ReInit();
    if (RegionFrame) RegionFrame->ReInit();
    return 1;
}

// The scenes go before the regions they hold, the regions before their
// frame form; a clip still fading over a scene is no one's once the clips
// are gone.
void CLogic::DeleteLevels() { Levels.clear(); }
void CLogic::DeleteRegions() { Regions.clear(); }
void CLogic::DeleteMiniGames() { MiniGames.clear(); }

void CLogic::DeleteRoliki() {
    // The overlay clip is borrowed, so it is compared with each clip while they still exist; a
    // pointer to something outside this registry is left as it is.
    for (const auto& [name, clip] : Roliki)
        if (overlayClip_ == clip.get()) overlayClip_ = nullptr;
    Roliki.clear();
    Clip = nullptr;
}

// May run more than once, as when the destructor follows an explicit call: the owned pointers are
// null and the containers empty afterwards, so a second pass finds nothing to free.
void CLogic::Release() {
    EpisodeName.clear();
    StepIndex = -1;
    Episodes.clear();
    Steps.clear();
    // The episode is deleted first, while the scenes, regions and clips are all still there.
    delete Episode;
    Episode = nullptr;
    // MiniGame and Clip are only borrowed, so they are set to null here and the objects are freed
    // with their registries below.
    MiniGame = nullptr;
    Clip = nullptr;
    DeleteLevels();
    DeleteRegions();
    RegionFrame.reset();
    DeleteMiniGames();
    DeleteRoliki();
    PanelDialogManager.reset();
    delete Console;
    Console = nullptr;
    FindPredmets.clear();
    PushPredmets.clear();
    FreePredmets.clear();
    ReplacePredmets.clear();
    HogPredmetNames.clear();
}
