// The save accessors of a profile: the scenes' way to their saved object
// values, by back name and by back and region name.
#include "Save/UserInfo.h"

#include "Save/ReadNotes.h"

// Every accessor goes through one of the first five, which note the back
// save they read for an open read record (Save/ReadNotes.h).

SBackSaveInfo* SUserInfo::FindBackSave(const std::wstring& back) {
    // The note comes before the lookup, so a back without a save is noted just like one that has
    // one: a null result depends on the map too. `this` goes along because there is one SUserInfo
    // per entry of CUserList, plus the copies handed out, and a back name alone does not tell
    // which profile was read.
    CReadNotes::NoteUnit(this, EReadUnit::Saves, back);
    auto it = BackSaves.find(back);
    // The pointer leads to the object stored in the map, not to a copy, so a change made through
    // it changes this profile. It must not be kept across a RemoveBackSave of the same back, which
    // destroys the object. A miss gives null and leaves the map as it was.
    return it == BackSaves.end() ? nullptr : &it->second;
}

// Repeats the note and the lookup because a const method cannot call the non-const FindBackSave.
// Only the key counts, not the content: a back save that GetOrCreateBackSave has just made and
// nobody has filled already gives true.
bool SUserInfo::HasBackSave(const std::wstring& back) const {
    CReadNotes::NoteUnit(this, EReadUnit::Saves, back);
    return BackSaves.count(back) != 0;
}

// The note names the back alone, so asking for one region is noted as a read of the whole back
// save. Neither a missing back nor a missing region is created by asking.
bool SUserInfo::HasRegionSave(const std::wstring& back, const std::wstring& region) const {
    CReadNotes::NoteUnit(this, EReadUnit::Saves, back);
    auto it = BackSaves.find(back);
    // The test against end() has to stand first: `it->second` may not be touched when the back was
    // not found. An unknown back therefore gives false without any look at the region.
    return it != BackSaves.end() && it->second.Regions.count(region) != 0;
}

// The way in for the methods that write. The note is taken here as well, so a Set, Put or Remove
// of an entry counts as a read of its back save, even when the save did not exist before the call.
SBackSaveInfo& SUserInfo::GetOrCreateBackSave(const std::wstring& back) {
    CReadNotes::NoteUnit(this, EReadUnit::Saves, back);
    // operator[] inserts a default-constructed back save when the name is new. HasBackSave for a
    // new name is thus false before this call and true after it, even if nothing is stored later;
    // code that only asks should use FindBackSave instead.
    return BackSaves[back];
}

SBaseSaveInfo& SUserInfo::GetOrCreateRegionSave(const std::wstring& back,
                                                const std::wstring& region) {
    // Filled by FindOrCreateRegion through its second argument. The null is only a start value:
    // the return below dereferences the pointer untested, so that call has to set it for each
    // region name, old or new.
    SBaseSaveInfo* store = nullptr;
    GetOrCreateBackSave(back).FindOrCreateRegion(region, store);
    // Refers to the region's own store inside the back save, so writes through it land in the
    // profile. Removing the region or its back ends the life of the reference.
    return *store;
}

// Works on the map directly rather than through FindBackSave, so this removal leaves no note. All
// regions of the back go with it, and an unknown name changes nothing.
void SUserInfo::RemoveBackSave(const std::wstring& back) { BackSaves.erase(back); }

void SUserInfo::RemoveRegionSave(const std::wstring& back, const std::wstring& region) {
    // Looks the back up without creating it, so removing a region of an unknown back does nothing.
    // The back save itself stays, even when its last region goes: HasBackSave is still true while
    // HasRegionSave turns false.
    if (SBackSaveInfo* save = FindBackSave(back)) save->Regions.erase(region);
}

// Sets the pattern for the queries below: find the back save without creating it, and ask it only
// if it is there. The `&&` is what keeps the null pointer from being used, so the order of its two
// sides matters.
bool SUserInfo::HasBackEntry(const std::wstring& back, const wchar_t* name1, const wchar_t* name2) {
    SBackSaveInfo* save = FindBackSave(back);
    return save && save->HasEntry(name1, name2);
}

// No names are passed beside `entry`, so whatever picks out the object has to be in it before the
// call. Without a back save it comes back exactly as it went in, and the result is false.
bool SUserInfo::GetBackEntry(const std::wstring& back, SSaveInfoEntry& entry) {
    SBackSaveInfo* save = FindBackSave(back);
    return save && save->GetEntry(entry);
}

// Creates the back save when needed, unlike GetBackEntry. The change is made to this SUserInfo
// alone; another copy of the same player, such as the one in the profile list, does not see it
// until it is replaced.
bool SUserInfo::PutBackEntry(const std::wstring& back, const SSaveInfoEntry& entry) {
    return GetOrCreateBackSave(back).PutEntry(entry);
}

// Takes the creating path, where the Clear methods do not: called for an unknown back, it leaves a
// new back save behind, and HasBackSave is true afterwards whatever the result here.
bool SUserInfo::RemoveBackEntry(const std::wstring& back, const wchar_t* name1,
                                const wchar_t* name2) {
    return GetOrCreateBackSave(back).RemoveEntry(name1, name2);
}

// This and the setters after it create the back save on first use, so a scene can store a value
// without preparing anything. The result is the one SBackSaveInfo gives and says nothing about
// whether the back save was new.
bool SUserInfo::SetBackVisible(const std::wstring& back, const wchar_t* name1, const wchar_t* name2,
                               int flag) {
    return GetOrCreateBackSave(back).SetVisible(name1, name2, flag);
}

bool SUserInfo::SetBackState(const std::wstring& back, const wchar_t* name1, const wchar_t* name2,
                             int state) {
    return GetOrCreateBackSave(back).SetState(name1, name2, state);
}

bool SUserInfo::SetBackOpen(const std::wstring& back, const wchar_t* name1, const wchar_t* name2,
                            int flag) {
    return GetOrCreateBackSave(back).SetOpen(name1, name2, flag);
}

// `flag` is handed on as the int it is; no range check or conversion to 0 or 1 happens at this
// level.
bool SUserInfo::SetBackUpdate(const std::wstring& back, const wchar_t* name1, const wchar_t* name2,
                              int flag) {
    return GetOrCreateBackSave(back).SetUpdate(name1, name2, flag);
}

bool SUserInfo::SetBackRender2D(const std::wstring& back, const wchar_t* name1,
                                const wchar_t* name2, int flag) {
    return GetOrCreateBackSave(back).SetRender2D(name1, name2, flag);
}

bool SUserInfo::SetBackTopRender(const std::wstring& back, const wchar_t* name1,
                                 const wchar_t* name2, int flag) {
    return GetOrCreateBackSave(back).SetTopRender(name1, name2, flag);
}

bool SUserInfo::SetBackMark(const std::wstring& back, const wchar_t* name1, const wchar_t* name2,
                            int flag) {
    return GetOrCreateBackSave(back).SetMark(name1, name2, flag);
}

bool SUserInfo::SetBackInt(const std::wstring& back, const wchar_t* name1, const wchar_t* name2,
                           int32_t value) {
    return GetOrCreateBackSave(back).SetInt(name1, name2, value);
}

bool SUserInfo::SetBackFloat(const std::wstring& back, const wchar_t* name1, const wchar_t* name2,
                             float value) {
    return GetOrCreateBackSave(back).SetFloat(name1, name2, value);
}

bool SUserInfo::SetBackPosition(const std::wstring& back, const wchar_t* name1,
                                const wchar_t* name2, const qrnmath::Vec3f& position) {
    return GetOrCreateBackSave(back).SetPosition(name1, name2, position);
}

// False has two causes that the caller cannot tell apart here: no save for the back, or a refusal
// by the back save itself. In the first case the output is not written: with `flag` set to 1
// beforehand and no back save, the call returns false and `flag` is still 1.
bool SUserInfo::GetBackVisible(const std::wstring& back, const wchar_t* name1, const wchar_t* name2,
                               int& flag) {
    SBackSaveInfo* save = FindBackSave(back);
    return save && save->GetVisible(name1, name2, flag);
}

bool SUserInfo::GetBackState(const std::wstring& back, const wchar_t* name1, const wchar_t* name2,
                             int& state) {
    SBackSaveInfo* save = FindBackSave(back);
    return save && save->GetState(name1, name2, state);
}

bool SUserInfo::GetBackOpen(const std::wstring& back, const wchar_t* name1, const wchar_t* name2,
                            int& flag) {
    SBackSaveInfo* save = FindBackSave(back);
    return save && save->GetOpen(name1, name2, flag);
}

bool SUserInfo::GetBackUpdate(const std::wstring& back, const wchar_t* name1, const wchar_t* name2,
                              int& flag) {
    SBackSaveInfo* save = FindBackSave(back);
    return save && save->GetUpdate(name1, name2, flag);
}

// Getters use FindBackSave and not GetOrCreateBackSave so that reading a back never visited does
// not add an empty save for it to the profile.
bool SUserInfo::GetBackRender2D(const std::wstring& back, const wchar_t* name1,
                                const wchar_t* name2, int& flag) {
    SBackSaveInfo* save = FindBackSave(back);
    return save && save->GetRender2D(name1, name2, flag);
}

bool SUserInfo::GetBackTopRender(const std::wstring& back, const wchar_t* name1,
                                 const wchar_t* name2, int& flag) {
    SBackSaveInfo* save = FindBackSave(back);
    return save && save->GetTopRender(name1, name2, flag);
}

bool SUserInfo::GetBackMark(const std::wstring& back, const wchar_t* name1, const wchar_t* name2,
                            int& flag) {
    SBackSaveInfo* save = FindBackSave(back);
    return save && save->GetMark(name1, name2, flag);
}

// Test the result, not the value: a stored 0 and a `value` that the caller set to 0 and that was
// never filled look the same.
bool SUserInfo::GetBackInt(const std::wstring& back, const wchar_t* name1, const wchar_t* name2,
                           int32_t& value) {
    SBackSaveInfo* save = FindBackSave(back);
    return save && save->GetInt(name1, name2, value);
}

bool SUserInfo::GetBackFloat(const std::wstring& back, const wchar_t* name1, const wchar_t* name2,
                             float& value) {
    SBackSaveInfo* save = FindBackSave(back);
    return save && save->GetFloat(name1, name2, value);
}

bool SUserInfo::GetBackPosition(const std::wstring& back, const wchar_t* name1,
                                const wchar_t* name2, qrnmath::Vec3f& position) {
    SBackSaveInfo* save = FindBackSave(back);
    return save && save->GetPosition(name1, name2, position);
}

// Clears one value of an object rather than a whole entry, which is RemoveBackEntry's work. With
// no back save there is nothing to clear, so none is created; and as nothing is returned, the
// caller does not learn whether anything was there.
void SUserInfo::ClearBackVisible(const std::wstring& back, const wchar_t* name1,
                                 const wchar_t* name2) {
    if (SBackSaveInfo* save = FindBackSave(back)) save->ClearVisible(name1, name2);
}

void SUserInfo::ClearBackState(const std::wstring& back, const wchar_t* name1,
                               const wchar_t* name2) {
    if (SBackSaveInfo* save = FindBackSave(back)) save->ClearState(name1, name2);
}

void SUserInfo::ClearBackOpen(const std::wstring& back, const wchar_t* name1,
                              const wchar_t* name2) {
    if (SBackSaveInfo* save = FindBackSave(back)) save->ClearOpen(name1, name2);
}

void SUserInfo::ClearBackUpdate(const std::wstring& back, const wchar_t* name1,
                                const wchar_t* name2) {
    if (SBackSaveInfo* save = FindBackSave(back)) save->ClearUpdate(name1, name2);
}

void SUserInfo::ClearBackRender2D(const std::wstring& back, const wchar_t* name1,
                                  const wchar_t* name2) {
    if (SBackSaveInfo* save = FindBackSave(back)) save->ClearRender2D(name1, name2);
}

void SUserInfo::ClearBackTopRender(const std::wstring& back, const wchar_t* name1,
                                   const wchar_t* name2) {
    if (SBackSaveInfo* save = FindBackSave(back)) save->ClearTopRender(name1, name2);
}

// A Clear writes, yet it is noted as a read like the rest, since it goes through FindBackSave.
void SUserInfo::ClearBackMark(const std::wstring& back, const wchar_t* name1,
                              const wchar_t* name2) {
    if (SBackSaveInfo* save = FindBackSave(back)) save->ClearMark(name1, name2);
}

void SUserInfo::ClearBackInt(const std::wstring& back, const wchar_t* name1, const wchar_t* name2) {
    if (SBackSaveInfo* save = FindBackSave(back)) save->ClearInt(name1, name2);
}

void SUserInfo::ClearBackFloat(const std::wstring& back, const wchar_t* name1,
                               const wchar_t* name2) {
    if (SBackSaveInfo* save = FindBackSave(back)) save->ClearFloat(name1, name2);
}

void SUserInfo::ClearBackPosition(const std::wstring& back, const wchar_t* name1,
                                  const wchar_t* name2) {
    if (SBackSaveInfo* save = FindBackSave(back)) save->ClearPosition(name1, name2);
}

// From here on the same set of accessors follows for objects inside a region. Only the back is
// resolved in this class; the region name is passed down and looked up by SBackSaveInfo.
bool SUserInfo::HasRegionEntry(const std::wstring& back, const std::wstring& region,
                               const wchar_t* name1, const wchar_t* name2) {
    SBackSaveInfo* save = FindBackSave(back);
    return save && save->HasRegionEntry(region, name1, name2);
}

bool SUserInfo::GetRegionEntry(const std::wstring& back, const std::wstring& region,
                               SSaveInfoEntry& entry) {
    SBackSaveInfo* save = FindBackSave(back);
    return save && save->GetRegionEntry(region, entry);
}

// At most the back save is created here. What becomes of a region that does not exist yet is up to
// SBackSaveInfo::PutRegionEntry.
bool SUserInfo::PutRegionEntry(const std::wstring& back, const std::wstring& region,
                               const SSaveInfoEntry& entry) {
    return GetOrCreateBackSave(back).PutRegionEntry(region, entry);
}

// As with RemoveBackEntry, an unknown back gets a save from this call; RemoveRegionSave, which
// drops a whole region, creates none.
bool SUserInfo::RemoveRegionEntry(const std::wstring& back, const std::wstring& region,
                                  const wchar_t* name1, const wchar_t* name2) {
    return GetOrCreateBackSave(back).RemoveRegionEntry(region, name1, name2);
}

// The region setters do not go through GetOrCreateRegionSave: they hand the region name to the
// back save, so the rules for a new region stay in one class. A change to those rules belongs
// there, not in these methods.
bool SUserInfo::SetRegionVisible(const std::wstring& back, const std::wstring& region,
                                 const wchar_t* name1, const wchar_t* name2, int flag) {
    return GetOrCreateBackSave(back).SetRegionVisible(region, name1, name2, flag);
}

bool SUserInfo::SetRegionState(const std::wstring& back, const std::wstring& region,
                               const wchar_t* name1, const wchar_t* name2, int state) {
    return GetOrCreateBackSave(back).SetRegionState(region, name1, name2, state);
}

bool SUserInfo::SetRegionOpen(const std::wstring& back, const std::wstring& region,
                              const wchar_t* name1, const wchar_t* name2, int flag) {
    return GetOrCreateBackSave(back).SetRegionOpen(region, name1, name2, flag);
}

bool SUserInfo::SetRegionUpdate(const std::wstring& back, const std::wstring& region,
                                const wchar_t* name1, const wchar_t* name2, int flag) {
    return GetOrCreateBackSave(back).SetRegionUpdate(region, name1, name2, flag);
}

bool SUserInfo::SetRegionRender2D(const std::wstring& back, const std::wstring& region,
                                  const wchar_t* name1, const wchar_t* name2, int flag) {
    return GetOrCreateBackSave(back).SetRegionRender2D(region, name1, name2, flag);
}

bool SUserInfo::SetRegionTopRender(const std::wstring& back, const std::wstring& region,
                                   const wchar_t* name1, const wchar_t* name2, int flag) {
    return GetOrCreateBackSave(back).SetRegionTopRender(region, name1, name2, flag);
}

bool SUserInfo::SetRegionMark(const std::wstring& back, const std::wstring& region,
                              const wchar_t* name1, const wchar_t* name2, int flag) {
    return GetOrCreateBackSave(back).SetRegionMark(region, name1, name2, flag);
}

bool SUserInfo::SetRegionInt(const std::wstring& back, const std::wstring& region,
                             const wchar_t* name1, const wchar_t* name2, int32_t value) {
    return GetOrCreateBackSave(back).SetRegionInt(region, name1, name2, value);
}

bool SUserInfo::SetRegionFloat(const std::wstring& back, const std::wstring& region,
                               const wchar_t* name1, const wchar_t* name2, float value) {
    return GetOrCreateBackSave(back).SetRegionFloat(region, name1, name2, value);
}

bool SUserInfo::SetRegionPosition(const std::wstring& back, const std::wstring& region,
                                  const wchar_t* name1, const wchar_t* name2,
                                  const qrnmath::Vec3f& position) {
    return GetOrCreateBackSave(back).SetRegionPosition(region, name1, name2, position);
}

// With no back save the region name is never looked at, and the output keeps the caller's value.
bool SUserInfo::GetRegionVisible(const std::wstring& back, const std::wstring& region,
                                 const wchar_t* name1, const wchar_t* name2, int& flag) {
    SBackSaveInfo* save = FindBackSave(back);
    return save && save->GetRegionVisible(region, name1, name2, flag);
}

bool SUserInfo::GetRegionState(const std::wstring& back, const std::wstring& region,
                               const wchar_t* name1, const wchar_t* name2, int& state) {
    SBackSaveInfo* save = FindBackSave(back);
    return save && save->GetRegionState(region, name1, name2, state);
}

bool SUserInfo::GetRegionOpen(const std::wstring& back, const std::wstring& region,
                              const wchar_t* name1, const wchar_t* name2, int& flag) {
    SBackSaveInfo* save = FindBackSave(back);
    return save && save->GetRegionOpen(region, name1, name2, flag);
}

bool SUserInfo::GetRegionUpdate(const std::wstring& back, const std::wstring& region,
                                const wchar_t* name1, const wchar_t* name2, int& flag) {
    SBackSaveInfo* save = FindBackSave(back);
    return save && save->GetRegionUpdate(region, name1, name2, flag);
}

bool SUserInfo::GetRegionRender2D(const std::wstring& back, const std::wstring& region,
                                  const wchar_t* name1, const wchar_t* name2, int& flag) {
    SBackSaveInfo* save = FindBackSave(back);
    return save && save->GetRegionRender2D(region, name1, name2, flag);
}

bool SUserInfo::GetRegionTopRender(const std::wstring& back, const std::wstring& region,
                                   const wchar_t* name1, const wchar_t* name2, int& flag) {
    SBackSaveInfo* save = FindBackSave(back);
    return save && save->GetRegionTopRender(region, name1, name2, flag);
}

bool SUserInfo::GetRegionMark(const std::wstring& back, const std::wstring& region,
                              const wchar_t* name1, const wchar_t* name2, int& flag) {
    SBackSaveInfo* save = FindBackSave(back);
    return save && save->GetRegionMark(region, name1, name2, flag);
}

bool SUserInfo::GetRegionInt(const std::wstring& back, const std::wstring& region,
                             const wchar_t* name1, const wchar_t* name2, int32_t& value) {
    SBackSaveInfo* save = FindBackSave(back);
    return save && save->GetRegionInt(region, name1, name2, value);
}

bool SUserInfo::GetRegionFloat(const std::wstring& back, const std::wstring& region,
                               const wchar_t* name1, const wchar_t* name2, float& value) {
    SBackSaveInfo* save = FindBackSave(back);
    return save && save->GetRegionFloat(region, name1, name2, value);
}

// `position` is left alone when the back has no save, so a caller can put the default place in it
// first and ignore the result.
bool SUserInfo::GetRegionPosition(const std::wstring& back, const std::wstring& region,
                                  const wchar_t* name1, const wchar_t* name2,
                                  qrnmath::Vec3f& position) {
    SBackSaveInfo* save = FindBackSave(back);
    return save && save->GetRegionPosition(region, name1, name2, position);
}

// The region clears keep to the finding path too: a missing back stays missing, and HasBackSave
// gives the same answer before and after.
void SUserInfo::ClearRegionVisible(const std::wstring& back, const std::wstring& region,
                                   const wchar_t* name1, const wchar_t* name2) {
    if (SBackSaveInfo* save = FindBackSave(back)) save->ClearRegionVisible(region, name1, name2);
}

void SUserInfo::ClearRegionState(const std::wstring& back, const std::wstring& region,
                                 const wchar_t* name1, const wchar_t* name2) {
    if (SBackSaveInfo* save = FindBackSave(back)) save->ClearRegionState(region, name1, name2);
}

void SUserInfo::ClearRegionOpen(const std::wstring& back, const std::wstring& region,
                                const wchar_t* name1, const wchar_t* name2) {
    if (SBackSaveInfo* save = FindBackSave(back)) save->ClearRegionOpen(region, name1, name2);
}

void SUserInfo::ClearRegionUpdate(const std::wstring& back, const std::wstring& region,
                                  const wchar_t* name1, const wchar_t* name2) {
    if (SBackSaveInfo* save = FindBackSave(back)) save->ClearRegionUpdate(region, name1, name2);
}

void SUserInfo::ClearRegionRender2D(const std::wstring& back, const std::wstring& region,
                                    const wchar_t* name1, const wchar_t* name2) {
    if (SBackSaveInfo* save = FindBackSave(back)) save->ClearRegionRender2D(region, name1, name2);
}

void SUserInfo::ClearRegionTopRender(const std::wstring& back, const std::wstring& region,
                                     const wchar_t* name1, const wchar_t* name2) {
    if (SBackSaveInfo* save = FindBackSave(back)) save->ClearRegionTopRender(region, name1, name2);
}

void SUserInfo::ClearRegionMark(const std::wstring& back, const std::wstring& region,
                                const wchar_t* name1, const wchar_t* name2) {
    if (SBackSaveInfo* save = FindBackSave(back)) save->ClearRegionMark(region, name1, name2);
}

void SUserInfo::ClearRegionInt(const std::wstring& back, const std::wstring& region,
                               const wchar_t* name1, const wchar_t* name2) {
    if (SBackSaveInfo* save = FindBackSave(back)) save->ClearRegionInt(region, name1, name2);
}

void SUserInfo::ClearRegionFloat(const std::wstring& back, const std::wstring& region,
                                 const wchar_t* name1, const wchar_t* name2) {
    if (SBackSaveInfo* save = FindBackSave(back)) save->ClearRegionFloat(region, name1, name2);
}

// A new kind of saved value needs the same family as this one: Set, Get and Clear, for the back
// and for the region, with Set on the creating path and the other two on the finding one.
void SUserInfo::ClearRegionPosition(const std::wstring& back, const std::wstring& region,
                                    const wchar_t* name1, const wchar_t* name2) {
    if (SBackSaveInfo* save = FindBackSave(back)) save->ClearRegionPosition(region, name1, name2);
}
