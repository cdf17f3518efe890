// Step rows on the current player's progress: diary pages, map locations,
// found collectibles, the item set aside for after a hidden-object scene,
// the skip timer, and the items the episode adds. Diary pages, map
// locations and the set-aside item are stored in 29-unit profile fields: a
// longer name is logged and not stored, so that the player's saves keep
// working.
#include <algorithm>

#include "Common/PlayWindowsView.h"
#include "Levels/BackStepTable.h"
#include "Levels/BaseBack.h"
#include "Logic/ActionKeywords.h"
#include "Logic/BaseEpisod.h"
#include "QRNCore/Log.h"
#include "QRNCore/Utf.h"
#include "QRNGame/BaseGeometryObject.h"
#include "Save/FieldSizes.h"
#include "Save/UserInfo.h"

namespace {

using S = SActionStep;

bool FitsProfile(CBaseBack& b, const std::wstring& name, const wchar_t* what) {
    const size_t units = qrncore::WideToUtf16(name).size();
    if (units <= TextFieldCapacity(kShortNameBytes)) return true;
    QRN_LOG_ERROR(L"%s name too long for the profile (%d units): %s. BackName = %s", what,
                  static_cast<int>(units), name.c_str(), b.GetName().c_str());
    return false;
}

bool Contains(const std::vector<std::wstring>& list, const std::wstring& name) {
    return std::find(list.begin(), list.end(), name) != list.end();
}

// "clear" empties the diary; a new page flashes the diary button, with its
// sound unless par_i1 is set. A page already there changes nothing.
void OpenPage(CBaseBack& b, const S& s, ERunType) {
    std::vector<std::wstring>& pages = b.Player().DiaryPages;
    if (s.par1 == L"clear") {
        pages.clear();
        return;
    }
    if (Contains(pages, s.par1) || !FitsProfile(b, s.par1, L"Diary page")) return;
    pages.push_back(s.par1);
    b.Player().DiaryPage = static_cast<int32_t>(pages.size());
    if (b.Panel()) b.Panel()->FlashDiaryButton(s.par_i1 == 0 ? 1 : 0);
}

void OpenMapLevel(CBaseBack& b, const S& s, ERunType) {
    std::vector<std::wstring>& places = b.Player().MapLocations;
    if (Contains(places, s.par1) || !FitsProfile(b, s.par1, L"Map location")) return;
    places.push_back(s.par1);
}

void DeleteMapLevel(CBaseBack& b, const S& s, ERunType) {
    std::vector<std::wstring>& places = b.Player().MapLocations;
    const auto it = std::find(places.begin(), places.end(), s.par1);
    if (it != places.end()) places.erase(it);
}

// A collectible found on the object par1: entry par_i1 is counted once and
// its encyclopedia page flies out from the object.
void StopMorf(CBaseBack& b, const S& s, ERunType) {
    qrngame::CBaseObject* object = b.GetObjectByName(s.par1);
    if (!object) return;
    std::vector<int32_t>& found = b.Player().Collectibles;
    if (std::find(found.begin(), found.end(), s.par_i1) != found.end()) return;
    found.push_back(s.par_i1);
    if (b.Panel()) b.Panel()->AddCollectible();
    if (IPlayWindows* windows = b.Context().windows) {
        const auto* geometry = dynamic_cast<const qrngame::CBaseGeometryObject*>(object);
        const qrnmath::Vec3f point = geometry ? geometry->GetPosition3D() : qrnmath::Vec3f();
        windows->ShowEncyclopediaEntry(point, object, s.par_i1);
    }
}

void StopMiniGame(CBaseBack& b, const S&, ERunType) { b.Player().SkipTimer = 0.0f; }

// An item for the episode. "predmet_menu" first shows the item's pop-up;
// "after_hog" only sets the item aside for the next back entered.
void AddPredmet(CBaseBack& b, const S& s, ERunType) {
    if (!b.Episod) return;
    if (s.par2 == L"predmet_menu") {
        b.Episod->ResetPredmetCounter(s.par1);
        b.QueueItemMenu(s.par1);
    } else if (s.par2 == L"after_hog") {
        if (FitsProfile(b, s.par1, L"After-hog item")) b.Player().AfterHogPredmet = s.par1;
        return;
    }
    b.Episod->AddPredmet(s.par1, s.par2);
}

const SBackStepRow kRows[] = {
    {kCommandOpen, kTypePage, OpenPage},
    {kCommandOpen, kTypeMapLevel, OpenMapLevel},
    {kCommandDelete, kTypeMapLevel, DeleteMapLevel},
    {kCommandStop, kTypeMorf, StopMorf},
    {kCommandStop, kTypeMiniGame, StopMiniGame},
    {kCommandAdd, kTypePredmet, AddPredmet},
};

}  // namespace

std::span<const SBackStepRow> BackPlayerStepRows() { return kRows; }
