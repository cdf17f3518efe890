// CBaseBack: single saved values of the scene's objects, by object index and by object name: for every value
// kind a setter, a getter and a clearer, and the object's whole entry (has, remove). They change only the
// player's store; the step targets change the record and call these.
//
// Every kind works alike, so the work is written once over the kind (which members of the current player
// it calls) and each kind's six members are stamped out from it. An index outside the scene's objects does
// nothing and answers false (callers of other scenes' scripts pass what they computed); a name is resolved
// by NameModel, then TriangleModel, and one found nowhere does nothing either.
#include <type_traits>

#include "Levels/BackPlacement.h"
#include "Levels/BackSaveKey.h"
#include "Levels/BaseBack.h"
#include "QRNGame/TriangleObject3D.h"
#include "Save/UserInfo.h"

namespace {

// The current player's members for one value kind, by back and by back and
// region. `In` is what a setter takes, `Out` what a getter writes.
template <class In, class Out>
struct SSavedValueKind {
    bool (SUserInfo::*SetBack)(const std::wstring&, const wchar_t*, const wchar_t*, In);
    bool (SUserInfo::*SetRegion)(const std::wstring&, const std::wstring&, const wchar_t*, const wchar_t*, In);
    bool (SUserInfo::*GetBack)(const std::wstring&, const wchar_t*, const wchar_t*, Out&);
    bool (SUserInfo::*GetRegion)(const std::wstring&, const std::wstring&, const wchar_t*, const wchar_t*, Out&);
    void (SUserInfo::*ClearBack)(const std::wstring&, const wchar_t*, const wchar_t*);
    void (SUserInfo::*ClearRegion)(const std::wstring&, const std::wstring&, const wchar_t*, const wchar_t*);
};

#define QRN_SAVED_VALUE_KIND(Kind, In, Out)                                                                   \
    constexpr SSavedValueKind<In, Out> k##Kind{                                                                 \
        &SUserInfo::SetBack##Kind,   &SUserInfo::SetRegion##Kind,   &SUserInfo::GetBack##Kind,               \
        &SUserInfo::GetRegion##Kind, &SUserInfo::ClearBack##Kind, &SUserInfo::ClearRegion##Kind};

QRN_SAVED_VALUE_KIND(Visible, int, int)
QRN_SAVED_VALUE_KIND(State, int, int)
QRN_SAVED_VALUE_KIND(Open, int, int)
QRN_SAVED_VALUE_KIND(Update, int, int)
QRN_SAVED_VALUE_KIND(Render2D, int, int)
QRN_SAVED_VALUE_KIND(TopRender, int, int)
QRN_SAVED_VALUE_KIND(Mark, int, int)
QRN_SAVED_VALUE_KIND(Int, int32_t, int32_t)
QRN_SAVED_VALUE_KIND(Float, float, float)
QRN_SAVED_VALUE_KIND(Position, const qrnmath::Vec3f&, qrnmath::Vec3f)
#undef QRN_SAVED_VALUE_KIND

const SBackObject* RecordOf(const CBaseBack& scene, int index) {
    if (index < 0 || index >= static_cast<int>(scene.Objects.size())) return nullptr;
    return &scene.Objects[static_cast<size_t>(index)];
}

// Runs `use`(key, name1, name2) for the record at the index and answers its
// result; answers `absent` when there is no such record or the profile could
// not hold the key. Every access checks the scene's key, reads included: a
// region's read makes the region's store. Only writes (`creates`) make an
// entry and so check the object's name too.
template <class Result, class Use>
Result WithSaveKey(const CBaseBack& scene, int index, bool creates, Result absent, Use use) {
    const SBackObject* record = RecordOf(scene, index);
    if (!record) return absent;
    const SBackSaveKey key = BackSaveKeyOf(scene);
    if (!BackSaveKeyFits(key) || (creates && !SavedObjectNameFits(key, *record))) return absent;
    return use(key, SaveName(record->NameModel), SaveName(record->TriangleModel));
}

template <class In, class Out>
bool SetAt(const CBaseBack& scene, int index, const SSavedValueKind<In, Out>& kind,
           std::type_identity_t<In> value) {
    return WithSaveKey(scene, index, true, false, [&](const SBackSaveKey& key, const wchar_t* name1,
                                                      const wchar_t* name2) {
        return key.IsRegion ? (scene.Player().*kind.SetRegion)(key.Back, key.Region, name1, name2, value)
                            : (scene.Player().*kind.SetBack)(key.Back, name1, name2, value);
    });
}

template <class In, class Out>
bool GetAt(const CBaseBack& scene, int index, const SSavedValueKind<In, Out>& kind, Out& value) {
    return WithSaveKey(scene, index, false, false, [&](const SBackSaveKey& key, const wchar_t* name1,
                                                       const wchar_t* name2) {
        return key.IsRegion ? (scene.Player().*kind.GetRegion)(key.Back, key.Region, name1, name2, value)
                            : (scene.Player().*kind.GetBack)(key.Back, name1, name2, value);
    });
}

template <class In, class Out>
void ClearAt(const CBaseBack& scene, int index, const SSavedValueKind<In, Out>& kind) {
    WithSaveKey(scene, index, false, 0, [&](const SBackSaveKey& key, const wchar_t* name1, const wchar_t* name2) {
        if (key.IsRegion)
            (scene.Player().*kind.ClearRegion)(key.Back, key.Region, name1, name2);
        else
            (scene.Player().*kind.ClearBack)(key.Back, name1, name2);
        return 0;
    });
}

}  // namespace

// The six members of one kind. The by-name forms go through the virtual
// by-index forms, so that a script's override of one sees both.
#define QRN_SAVED_VALUE_MEMBERS(Kind, In, Out)                                                                \
    bool CBaseBack::SetSaved##Kind##At(int index, In value) { return SetAt(*this, index, k##Kind, value); }   \
    bool CBaseBack::SetSaved##Kind(const std::wstring& name, In value) {                                      \
        const int index = IndexByNameThenTriangle(name);                                                      \
        return index >= 0 && SetSaved##Kind##At(index, value);                                                \
    }                                                                                                         \
    bool CBaseBack::GetSaved##Kind##At(int index, Out& value) { return GetAt(*this, index, k##Kind, value); } \
    bool CBaseBack::GetSaved##Kind(const std::wstring& name, Out& value) {                                    \
        const int index = IndexByNameThenTriangle(name);                                                      \
        return index >= 0 && GetSaved##Kind##At(index, value);                                                \
    }                                                                                                         \
    void CBaseBack::ClearSaved##Kind##At(int index) { ClearAt(*this, index, k##Kind); }                       \
    void CBaseBack::ClearSaved##Kind(const std::wstring& name) {                                              \
        const int index = IndexByNameThenTriangle(name);                                                      \
        if (index >= 0) ClearSaved##Kind##At(index);                                                          \
    }

QRN_SAVED_VALUE_MEMBERS(Visible, int, int)
QRN_SAVED_VALUE_MEMBERS(State, int, int)
QRN_SAVED_VALUE_MEMBERS(Open, int, int)
QRN_SAVED_VALUE_MEMBERS(Update, int, int)
QRN_SAVED_VALUE_MEMBERS(Render2D, int, int)
QRN_SAVED_VALUE_MEMBERS(TopRender, int, int)
QRN_SAVED_VALUE_MEMBERS(Mark, int, int)
QRN_SAVED_VALUE_MEMBERS(Int, int32_t, int32_t)
QRN_SAVED_VALUE_MEMBERS(Float, float, float)
QRN_SAVED_VALUE_MEMBERS(Position, const qrnmath::Vec3f&, qrnmath::Vec3f)
#undef QRN_SAVED_VALUE_MEMBERS

// ---- The position where the object stands now --------------------------------------

// The drawable's position, else the hit mesh's, else the origin.
bool CBaseBack::SaveCurrentPositionAt(int index) {
    const SBackObject* record = RecordOf(*this, index);
    if (!record) return false;
    qrnmath::Vec3f position;
    if (const auto* drawable = backplacement::Placed(record->Object))
        position = drawable->GetPosition3D();
    else if (record->HitMesh)
        position = record->HitMesh->GetPosition3D();
    return SetSavedPositionAt(index, position);
}

bool CBaseBack::SaveCurrentPosition(const std::wstring& name) {
    const int index = IndexByNameThenTriangle(name);
    return index >= 0 && SaveCurrentPositionAt(index);
}

// ---- Whole entries of objects ---------------------------------------------------------

bool CBaseBack::HasSavedObjectAt(int index) {
    SUserInfo& player = Player();
    return WithSaveKey(*this, index, false, false, [&player](const SBackSaveKey& key, const wchar_t* name1,
                                                             const wchar_t* name2) {
        return key.IsRegion ? player.HasRegionEntry(key.Back, key.Region, name1, name2)
                            : player.HasBackEntry(key.Back, name1, name2);
    });
}

bool CBaseBack::HasSavedObject(const std::wstring& name) {
    const int index = IndexByNameThenTriangle(name);
    return index >= 0 && HasSavedObjectAt(index);
}

bool CBaseBack::RemoveSavedObjectAt(int index) {
    SUserInfo& player = Player();
    return WithSaveKey(*this, index, false, false, [&player](const SBackSaveKey& key, const wchar_t* name1,
                                                             const wchar_t* name2) {
        return key.IsRegion ? player.RemoveRegionEntry(key.Back, key.Region, name1, name2)
                            : player.RemoveBackEntry(key.Back, name1, name2);
    });
}

bool CBaseBack::RemoveSavedObject(const std::wstring& name) {
    const int index = IndexByNameThenTriangle(name);
    return index >= 0 && RemoveSavedObjectAt(index);
}
