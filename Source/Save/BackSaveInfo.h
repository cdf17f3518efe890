// The saved object values of one back (scene): its own store and one store
// per close-up region, keyed by the region's exact name. Every operation of
// a store comes twice: the region form (region name first) works on that
// region's store, creating it empty when missing, even for reads and clears;
// the plain form works on the back's own store.
#pragma once

#include <string>

#include "Save/BaseSaveInfo.h"
#include "Save/Utf16Order.h"

// Splits the saved values of a scene over two levels: Own for the scene itself, Regions for its
// close-ups. A call picks the store first, through a region name or by using the plain form, and
// then names the object inside it by name1 or name2, so one object name can hold separate values
// in Own and in a region. Values come in through the Set and Put calls or Read, and go out through
// the Get calls or Write.
class SBackSaveInfo {
public:
    SBackSaveInfo() = default;
    SBackSaveInfo(const SBackSaveInfo&) = default;
    SBackSaveInfo& operator=(const SBackSaveInfo&) = default;
    // The declared copies and destructor suppress the implicit moves, so both are asked for here;
    // without them a move would quietly copy the stores. With noexcept, a std::vector of these can
    // move its elements when it grows.
    SBackSaveInfo(SBackSaveInfo&&) noexcept = default;
    SBackSaveInfo& operator=(SBackSaveInfo&&) noexcept = default;
    virtual ~SBackSaveInfo() = default;

    // A query for a region not seen before leaves an empty store behind in Regions, which is why
    // even this method is not const.
    virtual bool HasRegionEntry(const std::wstring& region, const wchar_t* name1,
                                const wchar_t* name2);
    virtual bool HasEntry(const wchar_t* name1, const wchar_t* name2);
    // The object is identified by entry.Name alone, without a name1/name2 pair. In the store's
    // PutEntry, true means an entry of that name was overwritten and false means a new one was
    // appended, so false is not a failure.
    virtual bool PutRegionEntry(const std::wstring& region, const SSaveInfoEntry& entry);
    virtual bool PutEntry(const SSaveInfoEntry& entry);
    // A setter in the store adds the object's entry when it is missing, under name1 unless that is
    // null or empty, then under name2. With name1 empty and name2 "door" the new entry is called
    // door; with both empty no entry is created.
    virtual bool SetRegionVisible(const std::wstring& region, const wchar_t* name1,
                                  const wchar_t* name2, int flag);
    virtual bool SetVisible(const wchar_t* name1, const wchar_t* name2, int flag);
    virtual bool SetRegionState(const std::wstring& region, const wchar_t* name1,
                                const wchar_t* name2, int state);
    virtual bool SetState(const wchar_t* name1, const wchar_t* name2, int state);
    virtual bool SetRegionOpen(const std::wstring& region, const wchar_t* name1,
                               const wchar_t* name2, int flag);
    virtual bool SetOpen(const wchar_t* name1, const wchar_t* name2, int flag);
    virtual bool SetRegionUpdate(const std::wstring& region, const wchar_t* name1,
                                 const wchar_t* name2, int flag);
    virtual bool SetUpdate(const wchar_t* name1, const wchar_t* name2, int flag);
    virtual bool SetRegionRender2D(const std::wstring& region, const wchar_t* name1,
                                   const wchar_t* name2, int flag);
    virtual bool SetRender2D(const wchar_t* name1, const wchar_t* name2, int flag);
    virtual bool SetRegionTopRender(const std::wstring& region, const wchar_t* name1,
                                    const wchar_t* name2, int flag);
    virtual bool SetTopRender(const wchar_t* name1, const wchar_t* name2, int flag);
    virtual bool SetRegionMark(const std::wstring& region, const wchar_t* name1,
                               const wchar_t* name2, int flag);
    virtual bool SetMark(const wchar_t* name1, const wchar_t* name2, int flag);
    virtual bool SetRegionInt(const std::wstring& region, const wchar_t* name1,
                              const wchar_t* name2, int32_t value);
    virtual bool SetInt(const wchar_t* name1, const wchar_t* name2, int32_t value);
    virtual bool SetRegionFloat(const std::wstring& region, const wchar_t* name1,
                                const wchar_t* name2, float value);
    virtual bool SetFloat(const wchar_t* name1, const wchar_t* name2, float value);
    virtual bool SetRegionPosition(const std::wstring& region, const wchar_t* name1,
                                   const wchar_t* name2, const qrnmath::Vec3f& position);
    virtual bool SetPosition(const wchar_t* name1, const wchar_t* name2,
                             const qrnmath::Vec3f& position);
    // The entry is both input and output: its Name selects the saved entry, and a match replaces
    // the whole of it. Fill in Name before the call.
    virtual bool GetRegionEntry(const std::wstring& region, SSaveInfoEntry& entry);
    virtual bool GetEntry(SSaveInfoEntry& entry);
    // In the store, a true result says that the object has an entry, not that this value was
    // saved. Give flag its default before the call, because it keeps that when the value is
    // absent.
    virtual bool GetRegionVisible(const std::wstring& region, const wchar_t* name1,
                                  const wchar_t* name2, int& flag);
    virtual bool GetVisible(const wchar_t* name1, const wchar_t* name2, int& flag);
    virtual bool GetRegionState(const std::wstring& region, const wchar_t* name1,
                                const wchar_t* name2, int& state);
    virtual bool GetState(const wchar_t* name1, const wchar_t* name2, int& state);
    virtual bool GetRegionOpen(const std::wstring& region, const wchar_t* name1,
                               const wchar_t* name2, int& flag);
    virtual bool GetOpen(const wchar_t* name1, const wchar_t* name2, int& flag);
    virtual bool GetRegionUpdate(const std::wstring& region, const wchar_t* name1,
                                 const wchar_t* name2, int& flag);
    virtual bool GetUpdate(const wchar_t* name1, const wchar_t* name2, int& flag);
    virtual bool GetRegionRender2D(const std::wstring& region, const wchar_t* name1,
                                   const wchar_t* name2, int& flag);
    virtual bool GetRender2D(const wchar_t* name1, const wchar_t* name2, int& flag);
    virtual bool GetRegionTopRender(const std::wstring& region, const wchar_t* name1,
                                    const wchar_t* name2, int& flag);
    virtual bool GetTopRender(const wchar_t* name1, const wchar_t* name2, int& flag);
    virtual bool GetRegionMark(const std::wstring& region, const wchar_t* name1,
                               const wchar_t* name2, int& flag);
    virtual bool GetMark(const wchar_t* name1, const wchar_t* name2, int& flag);
    virtual bool GetRegionInt(const std::wstring& region, const wchar_t* name1,
                              const wchar_t* name2, int32_t& value);
    virtual bool GetInt(const wchar_t* name1, const wchar_t* name2, int32_t& value);
    virtual bool GetRegionFloat(const std::wstring& region, const wchar_t* name1,
                                const wchar_t* name2, float& value);
    virtual bool GetFloat(const wchar_t* name1, const wchar_t* name2, float& value);
    virtual bool GetRegionPosition(const std::wstring& region, const wchar_t* name1,
                                   const wchar_t* name2, qrnmath::Vec3f& position);
    virtual bool GetPosition(const wchar_t* name1, const wchar_t* name2, qrnmath::Vec3f& position);
    // Drops the entry with all its values at once, where the Clear methods below take out a single
    // value. In the store one call removes one entry, even if name1 and name2 each have their own.
    virtual bool RemoveRegionEntry(const std::wstring& region, const wchar_t* name1,
                                   const wchar_t* name2);
    virtual bool RemoveEntry(const wchar_t* name1, const wchar_t* name2);
    // Clearing returns nothing, so the caller cannot tell a missing object from a cleared one. The
    // store erases an entry together with its last value: one holding just a visible flag
    // disappears here, while one that also holds a state stays.
    virtual void ClearRegionVisible(const std::wstring& region, const wchar_t* name1,
                                    const wchar_t* name2);
    virtual void ClearVisible(const wchar_t* name1, const wchar_t* name2);
    virtual void ClearRegionOpen(const std::wstring& region, const wchar_t* name1,
                                 const wchar_t* name2);
    virtual void ClearOpen(const wchar_t* name1, const wchar_t* name2);
    virtual void ClearRegionUpdate(const std::wstring& region, const wchar_t* name1,
                                   const wchar_t* name2);
    virtual void ClearUpdate(const wchar_t* name1, const wchar_t* name2);
    virtual void ClearRegionRender2D(const std::wstring& region, const wchar_t* name1,
                                     const wchar_t* name2);
    virtual void ClearRender2D(const wchar_t* name1, const wchar_t* name2);
    virtual void ClearRegionTopRender(const std::wstring& region, const wchar_t* name1,
                                      const wchar_t* name2);
    virtual void ClearTopRender(const wchar_t* name1, const wchar_t* name2);
    virtual void ClearRegionMark(const std::wstring& region, const wchar_t* name1,
                                 const wchar_t* name2);
    virtual void ClearMark(const wchar_t* name1, const wchar_t* name2);
    virtual void ClearRegionState(const std::wstring& region, const wchar_t* name1,
                                  const wchar_t* name2);
    virtual void ClearState(const wchar_t* name1, const wchar_t* name2);
    virtual void ClearRegionPosition(const std::wstring& region, const wchar_t* name1,
                                     const wchar_t* name2);
    virtual void ClearPosition(const wchar_t* name1, const wchar_t* name2);
    virtual void ClearRegionInt(const std::wstring& region, const wchar_t* name1,
                                const wchar_t* name2);
    virtual void ClearInt(const wchar_t* name1, const wchar_t* name2);
    virtual void ClearRegionFloat(const std::wstring& region, const wchar_t* name1,
                                  const wchar_t* name2);
    virtual void ClearFloat(const wchar_t* name1, const wchar_t* name2);

    // The region's store, created empty when missing; always true.
    virtual bool FindOrCreateRegion(const std::wstring& region, SBaseSaveInfo*& store);
    // The own store, then the regions as a list of name and store.
    virtual bool Write(CBinaryWriter& writer) const;
    // Must take the parts in the order Write lays them down, own store first, because a store is
    // written as a bare count and its entries, with nothing to mark where it belongs.
    virtual bool Read(CBinaryReader& reader);

    TNameMap<SBaseSaveInfo> Regions;
    SBaseSaveInfo Own;

    // Compares member by member. Entries is a vector, so order counts: the same objects saved in
    // another order make two unequal stores.
    bool operator==(const SBackSaveInfo&) const = default;

private:
    // Returns a reference that needs no null check, since the subscript makes the store when the
    // name is new.
    SBaseSaveInfo& RegionStore(const std::wstring& region) { return Regions[region]; }
};
