/*
 * Routes each save-info call of a back to one of two places: `Own` for the back itself, or the
 * store that `RegionStore` gives for a named region. Names, flags and values go through unchanged
 * and so does the store's answer, so the meaning of an entry is decided in the store. A region
 * call that fails is not tried again on `Own`, nor the other way round. `Write` and `Read` do more
 * than forward: they handle `Own` first and then all regions, and have to agree on that order.
 */
#include "Save/BackSaveInfo.h"

#include "Save/BinaryReader.h"
#include "Save/BinaryWriter.h"
#include "Save/FieldSizes.h"
#include "Save/NamedMapIO.h"

// Not const although it only asks: it uses the same `RegionStore` access as the setters. That
// access returns a reference, so the result cannot tell a region without a store from a region
// without this entry.
bool SBackSaveInfo::HasRegionEntry(const std::wstring& region, const wchar_t* name1,
                                   const wchar_t* name2) {
    return RegionStore(region).HasEntry(name1, name2);
}
// Asks about the back's own entries; the regions are not searched, so a false here says nothing
// about them.
bool SBackSaveInfo::HasEntry(const wchar_t* name1, const wchar_t* name2) {
    return Own.HasEntry(name1, name2);
}
// No names are passed beside the region: whatever the store files the entry under has to be in
// `entry` before the call.
bool SBackSaveInfo::PutRegionEntry(const std::wstring& region, const SSaveInfoEntry& entry) {
    return RegionStore(region).PutEntry(entry);
}
bool SBackSaveInfo::PutEntry(const SSaveInfoEntry& entry) { return Own.PutEntry(entry); }
// The flag is an int and is not reduced to 0 or 1 on the way: a 2 reaches the store as 2.
bool SBackSaveInfo::SetRegionVisible(const std::wstring& region, const wchar_t* name1,
                                     const wchar_t* name2, int flag) {
    return RegionStore(region).SetVisible(name1, name2, flag);
}
// Each field has six methods here: set, get and clear, once for a region and once for the back. A
// new field needs the same six to be usable in both places.
bool SBackSaveInfo::SetVisible(const wchar_t* name1, const wchar_t* name2, int flag) {
    return Own.SetVisible(name1, name2, flag);
}
// The state set here is not what `GetState` reads: after setting 3 for a name pair in a region,
// `GetState` with the same pair still asks `Own`, which this call has not touched.
bool SBackSaveInfo::SetRegionState(const std::wstring& region, const wchar_t* name1,
                                   const wchar_t* name2, int state) {
    return RegionStore(region).SetState(name1, name2, state);
}
bool SBackSaveInfo::SetState(const wchar_t* name1, const wchar_t* name2, int state) {
    return Own.SetState(name1, name2, state);
}
// The method chosen decides between region and back, not the region text: an empty region name
// goes to `RegionStore` like any other and does not mean the back itself.
bool SBackSaveInfo::SetRegionOpen(const std::wstring& region, const wchar_t* name1,
                                  const wchar_t* name2, int flag) {
    return RegionStore(region).SetOpen(name1, name2, flag);
}
bool SBackSaveInfo::SetOpen(const wchar_t* name1, const wchar_t* name2, int flag) {
    return Own.SetOpen(name1, name2, flag);
}
// The result is the store's alone; no success or failure is added for the region lookup.
bool SBackSaveInfo::SetRegionUpdate(const std::wstring& region, const wchar_t* name1,
                                    const wchar_t* name2, int flag) {
    return RegionStore(region).SetUpdate(name1, name2, flag);
}
bool SBackSaveInfo::SetUpdate(const wchar_t* name1, const wchar_t* name2, int flag) {
    return Own.SetUpdate(name1, name2, flag);
}
bool SBackSaveInfo::SetRegionRender2D(const std::wstring& region, const wchar_t* name1,
                                      const wchar_t* name2, int flag) {
    return RegionStore(region).SetRender2D(name1, name2, flag);
}
bool SBackSaveInfo::SetRender2D(const wchar_t* name1, const wchar_t* name2, int flag) {
    return Own.SetRender2D(name1, name2, flag);
}
// Changes this one setting of the pair in the region; the 2D render flag has its own call, and
// neither call here sets the other.
bool SBackSaveInfo::SetRegionTopRender(const std::wstring& region, const wchar_t* name1,
                                       const wchar_t* name2, int flag) {
    return RegionStore(region).SetTopRender(name1, name2, flag);
}
bool SBackSaveInfo::SetTopRender(const wchar_t* name1, const wchar_t* name2, int flag) {
    return Own.SetTopRender(name1, name2, flag);
}
bool SBackSaveInfo::SetRegionMark(const std::wstring& region, const wchar_t* name1,
                                  const wchar_t* name2, int flag) {
    return RegionStore(region).SetMark(name1, name2, flag);
}
bool SBackSaveInfo::SetMark(const wchar_t* name1, const wchar_t* name2, int flag) {
    return Own.SetMark(name1, name2, flag);
}
// The value has a fixed width of 32 bits and no range check is made here.
bool SBackSaveInfo::SetRegionInt(const std::wstring& region, const wchar_t* name1,
                                 const wchar_t* name2, int32_t value) {
    return RegionStore(region).SetInt(name1, name2, value);
}
bool SBackSaveInfo::SetInt(const wchar_t* name1, const wchar_t* name2, int32_t value) {
    return Own.SetInt(name1, name2, value);
}
bool SBackSaveInfo::SetRegionFloat(const std::wstring& region, const wchar_t* name1,
                                   const wchar_t* name2, float value) {
    return RegionStore(region).SetFloat(name1, name2, value);
}
bool SBackSaveInfo::SetFloat(const wchar_t* name1, const wchar_t* name2, float value) {
    return Own.SetFloat(name1, name2, value);
}
// The position goes over as a whole. To move something along one axis, read the position, change
// that coordinate and set it again.
bool SBackSaveInfo::SetRegionPosition(const std::wstring& region, const wchar_t* name1,
                                      const wchar_t* name2, const qrnmath::Vec3f& position) {
    return RegionStore(region).SetPosition(name1, name2, position);
}
bool SBackSaveInfo::SetPosition(const wchar_t* name1, const wchar_t* name2,
                                const qrnmath::Vec3f& position) {
    return Own.SetPosition(name1, name2, position);
}
// `entry` works in both directions: with no names passed, what picks the entry must already be in
// it, and the same object takes the answer. Do not pass an object whose contents are still needed.
bool SBackSaveInfo::GetRegionEntry(const std::wstring& region, SSaveInfoEntry& entry) {
    return RegionStore(region).GetEntry(entry);
}
bool SBackSaveInfo::GetEntry(SSaveInfoEntry& entry) { return Own.GetEntry(entry); }
// The answer comes in two parts, the result and `flag`. Check the result before using `flag`,
// because no default is filled in here on a miss.
bool SBackSaveInfo::GetRegionVisible(const std::wstring& region, const wchar_t* name1,
                                     const wchar_t* name2, int& flag) {
    return RegionStore(region).GetVisible(name1, name2, flag);
}
bool SBackSaveInfo::GetVisible(const wchar_t* name1, const wchar_t* name2, int& flag) {
    return Own.GetVisible(name1, name2, flag);
}
// Give `state` a starting value if the caller wants a default, and still go by the result: whether
// a miss leaves it alone is up to the store.
bool SBackSaveInfo::GetRegionState(const std::wstring& region, const wchar_t* name1,
                                   const wchar_t* name2, int& state) {
    return RegionStore(region).GetState(name1, name2, state);
}
bool SBackSaveInfo::GetState(const wchar_t* name1, const wchar_t* name2, int& state) {
    return Own.GetState(name1, name2, state);
}
bool SBackSaveInfo::GetRegionOpen(const std::wstring& region, const wchar_t* name1,
                                  const wchar_t* name2, int& flag) {
    return RegionStore(region).GetOpen(name1, name2, flag);
}
bool SBackSaveInfo::GetOpen(const wchar_t* name1, const wchar_t* name2, int& flag) {
    return Own.GetOpen(name1, name2, flag);
}
bool SBackSaveInfo::GetRegionUpdate(const std::wstring& region, const wchar_t* name1,
                                    const wchar_t* name2, int& flag) {
    return RegionStore(region).GetUpdate(name1, name2, flag);
}
bool SBackSaveInfo::GetUpdate(const wchar_t* name1, const wchar_t* name2, int& flag) {
    return Own.GetUpdate(name1, name2, flag);
}
bool SBackSaveInfo::GetRegionRender2D(const std::wstring& region, const wchar_t* name1,
                                      const wchar_t* name2, int& flag) {
    return RegionStore(region).GetRender2D(name1, name2, flag);
}
bool SBackSaveInfo::GetRender2D(const wchar_t* name1, const wchar_t* name2, int& flag) {
    return Own.GetRender2D(name1, name2, flag);
}
bool SBackSaveInfo::GetRegionTopRender(const std::wstring& region, const wchar_t* name1,
                                       const wchar_t* name2, int& flag) {
    return RegionStore(region).GetTopRender(name1, name2, flag);
}
bool SBackSaveInfo::GetTopRender(const wchar_t* name1, const wchar_t* name2, int& flag) {
    return Own.GetTopRender(name1, name2, flag);
}
bool SBackSaveInfo::GetRegionMark(const std::wstring& region, const wchar_t* name1,
                                  const wchar_t* name2, int& flag) {
    return RegionStore(region).GetMark(name1, name2, flag);
}
bool SBackSaveInfo::GetMark(const wchar_t* name1, const wchar_t* name2, int& flag) {
    return Own.GetMark(name1, name2, flag);
}
// The variable passed in must be exactly an `int32_t`, since a non-const reference does not bind
// to another integer type.
bool SBackSaveInfo::GetRegionInt(const std::wstring& region, const wchar_t* name1,
                                 const wchar_t* name2, int32_t& value) {
    return RegionStore(region).GetInt(name1, name2, value);
}
bool SBackSaveInfo::GetInt(const wchar_t* name1, const wchar_t* name2, int32_t& value) {
    return Own.GetInt(name1, name2, value);
}
bool SBackSaveInfo::GetRegionFloat(const std::wstring& region, const wchar_t* name1,
                                   const wchar_t* name2, float& value) {
    return RegionStore(region).GetFloat(name1, name2, value);
}
bool SBackSaveInfo::GetFloat(const wchar_t* name1, const wchar_t* name2, float& value) {
    return Own.GetFloat(name1, name2, value);
}
// `position` is handed to the store directly, without a temporary copy, so the store writes into
// the caller's own vector.
bool SBackSaveInfo::GetRegionPosition(const std::wstring& region, const wchar_t* name1,
                                      const wchar_t* name2, qrnmath::Vec3f& position) {
    return RegionStore(region).GetPosition(name1, name2, position);
}
bool SBackSaveInfo::GetPosition(const wchar_t* name1, const wchar_t* name2,
                                qrnmath::Vec3f& position) {
    return Own.GetPosition(name1, name2, position);
}
// Aimed at the entry as a whole, whereas the clear methods below each deal with one field of it.
// Unlike them it returns a result.
bool SBackSaveInfo::RemoveRegionEntry(const std::wstring& region, const wchar_t* name1,
                                      const wchar_t* name2) {
    return RegionStore(region).RemoveEntry(name1, name2);
}
bool SBackSaveInfo::RemoveEntry(const wchar_t* name1, const wchar_t* name2) {
    return Own.RemoveEntry(name1, name2);
}
// Returns nothing, so a caller that must know whether a value was there has to ask
// `GetRegionVisible` first.
void SBackSaveInfo::ClearRegionVisible(const std::wstring& region, const wchar_t* name1,
                                       const wchar_t* name2) {
    RegionStore(region).ClearVisible(name1, name2);
}
// Leaves the regions alone: clearing a pair for the whole back takes this call and one
// `ClearRegionVisible` for each region concerned.
void SBackSaveInfo::ClearVisible(const wchar_t* name1, const wchar_t* name2) {
    Own.ClearVisible(name1, name2);
}
void SBackSaveInfo::ClearRegionOpen(const std::wstring& region, const wchar_t* name1,
                                    const wchar_t* name2) {
    RegionStore(region).ClearOpen(name1, name2);
}
void SBackSaveInfo::ClearOpen(const wchar_t* name1, const wchar_t* name2) {
    Own.ClearOpen(name1, name2);
}
void SBackSaveInfo::ClearRegionUpdate(const std::wstring& region, const wchar_t* name1,
                                      const wchar_t* name2) {
    RegionStore(region).ClearUpdate(name1, name2);
}
void SBackSaveInfo::ClearUpdate(const wchar_t* name1, const wchar_t* name2) {
    Own.ClearUpdate(name1, name2);
}
void SBackSaveInfo::ClearRegionRender2D(const std::wstring& region, const wchar_t* name1,
                                        const wchar_t* name2) {
    RegionStore(region).ClearRender2D(name1, name2);
}
void SBackSaveInfo::ClearRender2D(const wchar_t* name1, const wchar_t* name2) {
    Own.ClearRender2D(name1, name2);
}
void SBackSaveInfo::ClearRegionTopRender(const std::wstring& region, const wchar_t* name1,
                                         const wchar_t* name2) {
    RegionStore(region).ClearTopRender(name1, name2);
}
void SBackSaveInfo::ClearTopRender(const wchar_t* name1, const wchar_t* name2) {
    Own.ClearTopRender(name1, name2);
}
void SBackSaveInfo::ClearRegionMark(const std::wstring& region, const wchar_t* name1,
                                    const wchar_t* name2) {
    RegionStore(region).ClearMark(name1, name2);
}
void SBackSaveInfo::ClearMark(const wchar_t* name1, const wchar_t* name2) {
    Own.ClearMark(name1, name2);
}
// Clearing is a separate request from setting 0: the store is told to clear the state and is given
// no value.
void SBackSaveInfo::ClearRegionState(const std::wstring& region, const wchar_t* name1,
                                     const wchar_t* name2) {
    RegionStore(region).ClearState(name1, name2);
}
void SBackSaveInfo::ClearState(const wchar_t* name1, const wchar_t* name2) {
    Own.ClearState(name1, name2);
}
void SBackSaveInfo::ClearRegionPosition(const std::wstring& region, const wchar_t* name1,
                                        const wchar_t* name2) {
    RegionStore(region).ClearPosition(name1, name2);
}
void SBackSaveInfo::ClearPosition(const wchar_t* name1, const wchar_t* name2) {
    Own.ClearPosition(name1, name2);
}
void SBackSaveInfo::ClearRegionInt(const std::wstring& region, const wchar_t* name1,
                                   const wchar_t* name2) {
    RegionStore(region).ClearInt(name1, name2);
}
void SBackSaveInfo::ClearInt(const wchar_t* name1, const wchar_t* name2) {
    Own.ClearInt(name1, name2);
}
void SBackSaveInfo::ClearRegionFloat(const std::wstring& region, const wchar_t* name1,
                                     const wchar_t* name2) {
    RegionStore(region).ClearFloat(name1, name2);
}
void SBackSaveInfo::ClearFloat(const wchar_t* name1, const wchar_t* name2) {
    Own.ClearFloat(name1, name2);
}

// Gives direct access to a region's store, for callers with several changes to make. The result is
// always true and `store` is never null, so there is no "not found" case to handle.
bool SBackSaveInfo::FindOrCreateRegion(const std::wstring& region, SBaseSaveInfo*& store) {
    // The pointer refers to the store itself, not to a copy, so changes made through it are part
    // of what this back saves. This object keeps ownership; the caller must not delete it.
    store = &RegionStore(region);
    return true;
}

// The single results are dropped, and the writer's state at the end decides for the back and all
// its regions.
bool SBackSaveInfo::Write(CBinaryWriter& writer) const {
    Own.Write(writer);
    // The name size must stay equal to the one in `Read`. It is `kShortNameBytes` here, while the
    // action table saves its region names with `kNameBytes`.
    WriteNamedMap(writer, Regions, kShortNameBytes, [&](const SBaseSaveInfo& store) { store.Write(writer); });
    return writer.Ok();
}

// The regions are emptied before anything is read, so they are gone even when reading `Own` fails
// and the regions are never reached. Pointers to stores held in `Regions` must not be used after
// this call. On false the contents may be partly read and should not be relied on.
bool SBackSaveInfo::Read(CBinaryReader& reader) {
    Regions.clear();
    // Per region at least its name and an empty entry list.
    return Own.Read(reader) &&
           ReadNamedMap(reader, Regions, kShortNameBytes, kShortNameBytes + 4,
                        [&](SBaseSaveInfo& store) { return store.Read(reader); });
}
