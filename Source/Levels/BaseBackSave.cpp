// CBaseBack: the saved state of the scene's objects as a whole: the scene's key in the current player's
// profile, the whole-scene operations, restoring the saved entries into the records when the scene starts,
// and the TopRender step, whose pass change and saved flag belong together. The single values by object
// are in BaseBackSavedValues.cpp.
#include <set>

#include "Levels/BackPlacement.h"
#include "Levels/BackSaveKey.h"
#include "Levels/BaseBack.h"
#include "QRNCore/Log.h"
#include "QRNCore/Utf.h"
#include "QRNGame/TriangleObject3D.h"
#include "Save/FieldSizes.h"
#include "Save/UserInfo.h"

// ---- The scene's key ----------------------------------------------------------

SBackSaveKey BackSaveKeyOf(const CBaseBack& scene) {
    if (scene.ParentBack) return {scene.ParentBack->GetName(), scene.GetName(), true};
    static const std::wstring noRegion;
    return {scene.GetName(), noRegion, false};
}

namespace {

// True when the text fits a profile field of `bytes`. Otherwise one log line
// per text: a scene that saves every frame must not fill the log.
bool FitsField(const std::wstring& scene, const std::wstring& text, size_t bytes, const wchar_t* what) {
    const size_t units = qrncore::Utf16Length(text);
    const size_t capacity = TextFieldCapacity(bytes);
    if (units <= capacity) return true;
    static std::set<std::wstring> reported;
    if (reported.insert(scene + L"\n" + text).second)
        QRN_LOG_ERROR(L"Scene %s: the %s name %s is %d UTF-16 units long, more than a profile holds (%d); its "
                      L"saved values are not kept",
                      scene.c_str(), what, text.c_str(), static_cast<int>(units), static_cast<int>(capacity));
    return false;
}

}  // namespace

bool BackSaveKeyFits(const SBackSaveKey& key) {
    const std::wstring& scene = key.IsRegion ? key.Region : key.Back;
    if (!FitsField(scene, key.Back, kShortNameBytes, L"scene")) return false;
    return !key.IsRegion || FitsField(scene, key.Region, kShortNameBytes, L"region");
}

bool SavedObjectNameFits(const SBackSaveKey& key, const std::wstring& entryName) {
    return FitsField(key.IsRegion ? key.Region : key.Back, entryName, kNameBytes, L"object");
}

bool SavedObjectNameFits(const SBackSaveKey& key, const SBackObject& record) {
    return SavedObjectNameFits(key, record.NameModel.empty() ? record.TriangleModel : record.NameModel);
}

// ---- Whole-scene operations -------------------------------------------------------

SBaseSaveInfo* CBaseBack::GetSaveInfo() {
    const SBackSaveKey key = BackSaveKeyOf(*this);
    if (!BackSaveKeyFits(key)) return nullptr;
    if (key.IsRegion) return &Player().GetOrCreateRegionSave(key.Back, key.Region);
    return &Player().GetOrCreateBackSave(key.Back).Own;
}

bool CBaseBack::HasSavedBack() {
    const SBackSaveKey key = BackSaveKeyOf(*this);
    return key.IsRegion ? Player().HasRegionSave(key.Back, key.Region) : Player().HasBackSave(key.Back);
}

bool CBaseBack::HasSavedEntry(SSaveInfoEntry& entry) {
    const SBackSaveKey key = BackSaveKeyOf(*this);
    if (!BackSaveKeyFits(key)) return false;
    return key.IsRegion ? Player().GetRegionEntry(key.Back, key.Region, entry)
                        : Player().GetBackEntry(key.Back, entry);
}

bool CBaseBack::StoreSavedObject(const SSaveInfoEntry& entry) {
    const SBackSaveKey key = BackSaveKeyOf(*this);
    if (!BackSaveKeyFits(key) || !SavedObjectNameFits(key, entry.Name)) return false;
    return key.IsRegion ? Player().PutRegionEntry(key.Back, key.Region, entry)
                        : Player().PutBackEntry(key.Back, entry);
}

void CBaseBack::ClearSavedBack() {
    const SBackSaveKey key = BackSaveKeyOf(*this);
    if (key.IsRegion)
        Player().RemoveRegionSave(key.Back, key.Region);
    else
        Player().RemoveBackSave(key.Back);
}

// Under the scene's own name even for a region: the story logic erases each
// scene it knows by that name, and levels erase their regions' stores in
// their own version.
void CBaseBack::EraseBackSave(const std::wstring& /*name*/) { Player().RemoveBackSave(GetName()); }

void CBaseBack::EraseBackSave2(const std::wstring& /*name*/) { Player().RemoveBackSave(GetName()); }

// ---- Restoring ----------------------------------------------------------------------

namespace {

// Into the top pass keeping the glow: 0 -> 2, 1 -> 3. A glow record set to
// the plain top pass (2) would be drawn as an object of its own, so a
// record in the glow pass keeps it, as a live highlight does.
void MoveToTopPass(SBackObject& record) {
    if (record.RenderPass == kPassNormal || record.RenderPass == kPassNormalGlow) record.RenderPass += kPassTopOffset;
}

void RestoreTopRender(const SSaveInfoEntry& entry, SBackObject& record) {
    int top = 0;
    if (entry.GetTopRender(top) && top != 0) MoveToTopPass(record);
}

void RestoreRender2D(const SSaveInfoEntry& entry, SBackObject& record) {
    int render2D = 0;
    if (!entry.GetRender2D(render2D)) return;
    record.Render2D = render2D;
    if (record.Object) record.Object->SetRender2D(render2D);
}

// A record found by its NameModel moves only its drawable; one found by its
// TriangleModel moves its hit mesh with it. The two orders of Render2D and
// TopRender are those of the saved files' authors and are kept.
void RestoreEntry(const SSaveInfoEntry& entry, SBackObject& record, bool byTriangle) {
    int value = 0;
    if (entry.GetVisible(value)) record.Visible = value;
    if (entry.GetOpen(value)) record.Open = value;
    if (entry.GetState(value)) record.State = value;
    qrnmath::Vec3f position;
    if (entry.GetPosition(position)) {
        if (auto* drawable = backplacement::Placed(record.Object)) drawable->SetPosition3D(position);
        if (byTriangle && record.HitMesh) record.HitMesh->SetPosition3D(position);
    }
    if (entry.GetUpdate(value)) record.Update = value;
    if (byTriangle) {
        RestoreRender2D(entry, record);
        RestoreTopRender(entry, record);
    } else {
        RestoreTopRender(entry, record);
        RestoreRender2D(entry, record);
    }
    if (entry.GetMark(value) && value != 0) record.Mark = value;
}

}  // namespace

void CBaseBack::RestoreObjectStates() {
    SBaseSaveInfo* store = GetSaveInfo();
    if (!store) return;
    for (const SSaveInfoEntry& entry : store->Entries) {
        // Entries of objects the scene no longer has (its data changed since
        // the save) are skipped.
        int index = IndexByName(entry.Name);
        const bool byTriangle = index < 0;
        if (byTriangle) index = IndexByTriangle(entry.Name);
        if (SBackObject* record = RecordAt(index)) RestoreEntry(entry, *record, byTriangle);
    }
}

// ---- The TopRender step ---------------------------------------------------------------

// A value other than 0 puts the object into the top pass, 0 takes it out,
// each keeping a glow pass (1 and 3) as a glow: the live scene then agrees
// with what a restore of the saved value gives.
void CBaseBack::ApplyTopRender(const std::wstring& name, int value) {
    const int index = IndexByNameThenTriangle(name);
    SBackObject* record = RecordAt(index);
    if (!record) return;
    if (value != 0)
        MoveToTopPass(*record);
    else if (IsTopPass(record->RenderPass))
        record->RenderPass -= kPassTopOffset;
    SetSavedTopRenderAt(index, value);
}
