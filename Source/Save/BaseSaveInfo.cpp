/*
 * Keeps saved object values in one ordered vector and uses an index beside it to find an entry by
 * name. Setters, getters and clearers share one path: a small template calls FindEntry, then hands
 * the entry to a lambda that touches a single value. Setters may append an entry; getters and
 * clearers do not. The index must follow the vector, so an append is reported with Appended, and
 * an erase or reload with Forget.
 */
#include "Save/BaseSaveInfo.h"

#include <algorithm>

#include "Save/BinaryReader.h"
#include "Save/BinaryWriter.h"

// Gives back a pointer into Entries, good until the next append or erase. With Entries A, B, C, a
// name1 of C (position 2) and a name2 of B (position 1) yield B, because position decides and not
// which name was passed first.
bool SBaseSaveInfo::FindEntry(const wchar_t* name1, const wchar_t* name2, SSaveInfoEntry*& entry,
                              bool create) {
    // The first entry of either name: the earlier of their first entries.
    size_t first = CSaveEntryIndex::kNone;
    if (name1) first = index_.Find(Entries, name1);
    // Needs no test for a miss as long as kNone compares above each real position: the minimum of
    // 2 and kNone is then 2.
    if (name2) first = std::min(first, index_.Find(Entries, name2));
    if (first != CSaveEntryIndex::kNone) {
        entry = &Entries[first];
        return true;
    }
    if (!create) return false;
    const wchar_t* name = (name1 && *name1) ? name1 : (name2 && *name2) ? name2 : nullptr;
    if (!name) return false;
    Entries.emplace_back();
    Entries.back().Name = name;
    // Comes after the name is set, since the index is handed Entries as it now stands.
    index_.Appended(Entries);
    entry = &Entries.back();
    return true;
}

bool SBaseSaveInfo::HasEntry(const wchar_t* name1, const wchar_t* name2) {
    SSaveInfoEntry* entry = nullptr;
    return FindEntry(name1, name2, entry, false);
}

bool SBaseSaveInfo::PutEntry(const SSaveInfoEntry& entry) {
    if (const size_t at = index_.Find(Entries, entry.Name); at != CSaveEntryIndex::kNone) {
        // The names are equal, so overwriting the whole entry leaves each name at its position and
        // the index needs no update.
        Entries[at] = entry;
        return true;
    }
    Entries.push_back(entry);
    index_.Appended(Entries);
    return false;
}

// Runs set on the entry that FindEntry finds or creates. The template can be defined here because
// it is private and its uses are in this source file.
template <typename Setter>
bool SBaseSaveInfo::SetValue(const wchar_t* name1, const wchar_t* name2, Setter set) {
    SSaveInfoEntry* entry = nullptr;
    if (!FindEntry(name1, name2, entry, true)) return false;
    set(*entry);
    return true;
}

template <typename Getter>
bool SBaseSaveInfo::GetValue(const wchar_t* name1, const wchar_t* name2, Getter get) {
    SSaveInfoEntry* entry = nullptr;
    // Passes create as false, so asking about an unknown object adds no entry.
    if (!FindEntry(name1, name2, entry, false)) return false;
    get(*entry);
    return true;
}

template <typename Clearer>
void SBaseSaveInfo::ClearValue(const wchar_t* name1, const wchar_t* name2, Clearer clear) {
    SSaveInfoEntry* entry = nullptr;
    if (!FindEntry(name1, name2, entry, false)) return;
    clear(*entry);
    // Present at 0 means that no value is left. An entry that held none beforehand goes too,
    // whichever value was to be cleared.
    if (entry->Present == 0) {
        // The pointer's distance from data() is the position: an entry at data() + 2 erases
        // element 2, and the old element 3 moves to 2. Later positions shift, so the index is
        // dropped afterwards.
        Entries.erase(Entries.begin() + (entry - Entries.data()));
        index_.Forget();
    }
}

bool SBaseSaveInfo::SetVisible(const wchar_t* n1, const wchar_t* n2, int flag) {
    return SetValue(n1, n2, [&](SSaveInfoEntry& e) { e.SetVisible(flag); });
}
bool SBaseSaveInfo::SetState(const wchar_t* n1, const wchar_t* n2, int state) {
    return SetValue(n1, n2, [&](SSaveInfoEntry& e) { e.SetState(state); });
}
bool SBaseSaveInfo::SetOpen(const wchar_t* n1, const wchar_t* n2, int flag) {
    return SetValue(n1, n2, [&](SSaveInfoEntry& e) { e.SetOpen(flag); });
}
bool SBaseSaveInfo::SetUpdate(const wchar_t* n1, const wchar_t* n2, int flag) {
    return SetValue(n1, n2, [&](SSaveInfoEntry& e) { e.SetUpdate(flag); });
}
bool SBaseSaveInfo::SetRender2D(const wchar_t* n1, const wchar_t* n2, int flag) {
    return SetValue(n1, n2, [&](SSaveInfoEntry& e) { e.SetRender2D(flag); });
}
bool SBaseSaveInfo::SetTopRender(const wchar_t* n1, const wchar_t* n2, int flag) {
    return SetValue(n1, n2, [&](SSaveInfoEntry& e) { e.SetTopRender(flag); });
}
bool SBaseSaveInfo::SetMark(const wchar_t* n1, const wchar_t* n2, int flag) {
    return SetValue(n1, n2, [&](SSaveInfoEntry& e) { e.SetMark(flag); });
}
bool SBaseSaveInfo::SetInt(const wchar_t* n1, const wchar_t* n2, int32_t value) {
    return SetValue(n1, n2, [&](SSaveInfoEntry& e) { e.SetInt(value); });
}
bool SBaseSaveInfo::SetFloat(const wchar_t* n1, const wchar_t* n2, float value) {
    return SetValue(n1, n2, [&](SSaveInfoEntry& e) { e.SetFloat(value); });
}
bool SBaseSaveInfo::SetPosition(const wchar_t* n1, const wchar_t* n2, const qrnmath::Vec3f& p) {
    return SetValue(n1, n2, [&](SSaveInfoEntry& e) { e.SetPosition(p); });
}

bool SBaseSaveInfo::GetEntry(SSaveInfoEntry& entry) {
    // The name is read from entry before the assignment below overwrites it.
    const size_t at = index_.Find(Entries, entry.Name);
    if (at == CSaveEntryIndex::kNone) return false;
    entry = Entries[at];
    return true;
}

bool SBaseSaveInfo::GetVisible(const wchar_t* n1, const wchar_t* n2, int& flag) {
    return GetValue(n1, n2, [&](const SSaveInfoEntry& e) { e.GetVisible(flag); });
}
bool SBaseSaveInfo::GetState(const wchar_t* n1, const wchar_t* n2, int& state) {
    return GetValue(n1, n2, [&](const SSaveInfoEntry& e) { e.GetState(state); });
}
bool SBaseSaveInfo::GetOpen(const wchar_t* n1, const wchar_t* n2, int& flag) {
    return GetValue(n1, n2, [&](const SSaveInfoEntry& e) { e.GetOpen(flag); });
}
bool SBaseSaveInfo::GetUpdate(const wchar_t* n1, const wchar_t* n2, int& flag) {
    return GetValue(n1, n2, [&](const SSaveInfoEntry& e) { e.GetUpdate(flag); });
}
bool SBaseSaveInfo::GetRender2D(const wchar_t* n1, const wchar_t* n2, int& flag) {
    return GetValue(n1, n2, [&](const SSaveInfoEntry& e) { e.GetRender2D(flag); });
}
bool SBaseSaveInfo::GetTopRender(const wchar_t* n1, const wchar_t* n2, int& flag) {
    return GetValue(n1, n2, [&](const SSaveInfoEntry& e) { e.GetTopRender(flag); });
}
bool SBaseSaveInfo::GetMark(const wchar_t* n1, const wchar_t* n2, int& flag) {
    return GetValue(n1, n2, [&](const SSaveInfoEntry& e) { e.GetMark(flag); });
}
bool SBaseSaveInfo::GetInt(const wchar_t* n1, const wchar_t* n2, int32_t& value) {
    return GetValue(n1, n2, [&](const SSaveInfoEntry& e) { e.GetInt(value); });
}
bool SBaseSaveInfo::GetFloat(const wchar_t* n1, const wchar_t* n2, float& value) {
    return GetValue(n1, n2, [&](const SSaveInfoEntry& e) { e.GetFloat(value); });
}
bool SBaseSaveInfo::GetPosition(const wchar_t* n1, const wchar_t* n2, qrnmath::Vec3f& p) {
    return GetValue(n1, n2, [&](const SSaveInfoEntry& e) { e.GetPosition(p); });
}

// Removes the earlier match only; an entry under the other name stays until a second call.
bool SBaseSaveInfo::RemoveEntry(const wchar_t* name1, const wchar_t* name2) {
    SSaveInfoEntry* entry = nullptr;
    if (!FindEntry(name1, name2, entry, false)) return false;
    Entries.erase(Entries.begin() + (entry - Entries.data()));
    index_.Forget();
    return true;
}

void SBaseSaveInfo::ClearVisible(const wchar_t* n1, const wchar_t* n2) {
    ClearValue(n1, n2, [](SSaveInfoEntry& e) { e.ClearVisible(); });
}
void SBaseSaveInfo::ClearOpen(const wchar_t* n1, const wchar_t* n2) {
    ClearValue(n1, n2, [](SSaveInfoEntry& e) { e.ClearOpen(); });
}
void SBaseSaveInfo::ClearUpdate(const wchar_t* n1, const wchar_t* n2) {
    ClearValue(n1, n2, [](SSaveInfoEntry& e) { e.ClearUpdate(); });
}
void SBaseSaveInfo::ClearRender2D(const wchar_t* n1, const wchar_t* n2) {
    ClearValue(n1, n2, [](SSaveInfoEntry& e) { e.ClearRender2D(); });
}
void SBaseSaveInfo::ClearTopRender(const wchar_t* n1, const wchar_t* n2) {
    ClearValue(n1, n2, [](SSaveInfoEntry& e) { e.ClearTopRender(); });
}
void SBaseSaveInfo::ClearMark(const wchar_t* n1, const wchar_t* n2) {
    ClearValue(n1, n2, [](SSaveInfoEntry& e) { e.ClearMark(); });
}
void SBaseSaveInfo::ClearState(const wchar_t* n1, const wchar_t* n2) {
    ClearValue(n1, n2, [](SSaveInfoEntry& e) { e.ClearState(); });
}
void SBaseSaveInfo::ClearPosition(const wchar_t* n1, const wchar_t* n2) {
    ClearValue(n1, n2, [](SSaveInfoEntry& e) { e.ClearPosition(); });
}
void SBaseSaveInfo::ClearInt(const wchar_t* n1, const wchar_t* n2) {
    ClearValue(n1, n2, [](SSaveInfoEntry& e) { e.ClearInt(); });
}
void SBaseSaveInfo::ClearFloat(const wchar_t* n1, const wchar_t* n2) {
    ClearValue(n1, n2, [](SSaveInfoEntry& e) { e.ClearFloat(); });
}

// The count goes first because Read needs it to know how many entries follow. Vector order is
// kept, so the order of creation survives a save.
bool SBaseSaveInfo::Write(CBinaryWriter& writer) const {
    writer.WriteCount(Entries.size());
    for (const auto& entry : Entries) entry.Write(writer);
    return writer.Ok();
}

// Starts by dropping the old contents, so a failure part way leaves just the entries read before
// it. Names repeated in the data are kept as separate entries, without the merging that PutEntry
// does.
bool SBaseSaveInfo::Read(CBinaryReader& reader) {
    Entries.clear();
    index_.Forget();
    int32_t count = 0;
    // ReadCount turns a negative count into 0 and rejects one too large for the remaining bytes,
    // so the cast below cannot wrap to a huge size.
    if (!reader.ReadCount(count, kSaveInfoEntryBytes)) return false;
    Entries.reserve(static_cast<size_t>(count));  // bounded by the file's size
    for (int32_t i = 0; i < count; ++i) {
        SSaveInfoEntry entry;
        if (!entry.Read(reader)) return false;
        Entries.push_back(std::move(entry));
    }
    return true;
}
