// A store of saved object values for one scene or one close-up region: one
// entry per object, in order of creation. An object is named by name1 (its
// model name) and name2 (its hit-model name); either may be null. Lookups
// compare exactly (case-sensitive).
#pragma once

#include <vector>

#include "Save/SaveEntryIndex.h"
#include "Save/SaveInfoEntry.h"

class SBaseSaveInfo {
public:
    SBaseSaveInfo() = default;
    SBaseSaveInfo(const SBaseSaveInfo&) = default;
    SBaseSaveInfo& operator=(const SBaseSaveInfo&) = default;
    SBaseSaveInfo(SBaseSaveInfo&&) noexcept = default;
    SBaseSaveInfo& operator=(SBaseSaveInfo&&) noexcept = default;
    virtual ~SBaseSaveInfo() = default;

    // The first entry named name1 or name2. With `create`, a missing entry is
    // appended under name1, else name2 (the first of them that is given and
    // not empty); with neither, nothing is created and the result is false.
    virtual bool FindEntry(const wchar_t* name1, const wchar_t* name2, SSaveInfoEntry*& entry,
                           bool create);
    virtual bool HasEntry(const wchar_t* name1, const wchar_t* name2);
    // The entry of the same name takes every value of `entry` (true), or a
    // copy is appended (false).
    virtual bool PutEntry(const SSaveInfoEntry& entry);
    // Setters create the entry; false only when no entry could be created.
    virtual bool SetVisible(const wchar_t* name1, const wchar_t* name2, int flag);
    virtual bool SetState(const wchar_t* name1, const wchar_t* name2, int state);
    virtual bool SetOpen(const wchar_t* name1, const wchar_t* name2, int flag);
    virtual bool SetUpdate(const wchar_t* name1, const wchar_t* name2, int flag);
    virtual bool SetRender2D(const wchar_t* name1, const wchar_t* name2, int flag);
    virtual bool SetTopRender(const wchar_t* name1, const wchar_t* name2, int flag);
    virtual bool SetMark(const wchar_t* name1, const wchar_t* name2, int flag);
    virtual bool SetInt(const wchar_t* name1, const wchar_t* name2, int32_t value);
    virtual bool SetFloat(const wchar_t* name1, const wchar_t* name2, float value);
    virtual bool SetPosition(const wchar_t* name1, const wchar_t* name2,
                             const qrnmath::Vec3f& position);
    // Copies the entry named like `entry` into it; false (unchanged) when none.
    virtual bool GetEntry(SSaveInfoEntry& entry);
    // Getters: false when the object has no entry; true otherwise, with the
    // output left unchanged when the entry does not hold that value.
    virtual bool GetVisible(const wchar_t* name1, const wchar_t* name2, int& flag);
    virtual bool GetState(const wchar_t* name1, const wchar_t* name2, int& state);
    virtual bool GetOpen(const wchar_t* name1, const wchar_t* name2, int& flag);
    virtual bool GetUpdate(const wchar_t* name1, const wchar_t* name2, int& flag);
    virtual bool GetRender2D(const wchar_t* name1, const wchar_t* name2, int& flag);
    virtual bool GetTopRender(const wchar_t* name1, const wchar_t* name2, int& flag);
    virtual bool GetMark(const wchar_t* name1, const wchar_t* name2, int& flag);
    virtual bool GetInt(const wchar_t* name1, const wchar_t* name2, int32_t& value);
    virtual bool GetFloat(const wchar_t* name1, const wchar_t* name2, float& value);
    virtual bool GetPosition(const wchar_t* name1, const wchar_t* name2, qrnmath::Vec3f& position);
    virtual bool RemoveEntry(const wchar_t* name1, const wchar_t* name2);
    // Clearers: an entry left with no value is erased.
    virtual void ClearVisible(const wchar_t* name1, const wchar_t* name2);
    virtual void ClearOpen(const wchar_t* name1, const wchar_t* name2);
    virtual void ClearUpdate(const wchar_t* name1, const wchar_t* name2);
    virtual void ClearRender2D(const wchar_t* name1, const wchar_t* name2);
    virtual void ClearTopRender(const wchar_t* name1, const wchar_t* name2);
    virtual void ClearMark(const wchar_t* name1, const wchar_t* name2);
    virtual void ClearState(const wchar_t* name1, const wchar_t* name2);
    virtual void ClearPosition(const wchar_t* name1, const wchar_t* name2);
    virtual void ClearInt(const wchar_t* name1, const wchar_t* name2);
    virtual void ClearFloat(const wchar_t* name1, const wchar_t* name2);
    virtual bool Write(CBinaryWriter& writer) const;
    virtual bool Read(CBinaryReader& reader);

    std::vector<SSaveInfoEntry> Entries;

    bool operator==(const SBaseSaveInfo&) const = default;

private:
    CSaveEntryIndex index_;

    template <typename Setter>
    bool SetValue(const wchar_t* name1, const wchar_t* name2, Setter set);
    template <typename Getter>
    bool GetValue(const wchar_t* name1, const wchar_t* name2, Getter get);
    template <typename Clearer>
    void ClearValue(const wchar_t* name1, const wchar_t* name2, Clearer clear);
};
