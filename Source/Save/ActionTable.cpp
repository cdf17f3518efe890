/*
 * Looks up, searches, saves and restores actions kept in three kinds of map: the episode's, one
 * per back and one per region of a back. The exact lookups first pick a map and then all end in
 * `FindIn`, while the name searches walk the maps through `AnyMap` and stop at the first hit.
 * Lookups and searches also report to `CReadNotes` what they depend on. A restored table holds
 * names and counts only; `CopyRefsFrom` brings those counts into a table that has the steps.
 */
#include "Save/ActionTable.h"

#include <vector>

#include "QRNCore/Utf.h"
#include "Save/BinaryReader.h"
#include "Save/BinaryWriter.h"
#include "Save/ReadNotes.h"
#include "Save/FieldSizes.h"
#include "Save/LookupMemo.h"
#include "Save/NamedMapIO.h"
#include "Common/StringHelpers.h"

namespace {

// Per action on disk: key, name, count.
constexpr size_t kActionRecordBytes = kNameBytes + kNameBytes + 4;

// The results of the single writes are not looked at; the writer's state at the end stands for all
// of them.
bool WriteActionMap(CBinaryWriter& writer, const SActionMap& actions) {
    writer.WriteCount(actions.size());
    for (const auto& [key, action] : actions) {
        writer.WriteText(key, kNameBytes);
        action.Write(writer);
    }
    return writer.Ok();
}

bool ReadActionMap(CBinaryReader& reader, SActionMap& actions) {
    actions.clear();
    int32_t count = 0;
    // The size of one record goes along with the count, so it must change together with the fields
    // that `WriteActionMap` writes.
    if (!reader.ReadCount(count, kActionRecordBytes)) return false;
    for (int32_t i = 0; i < count; ++i) {
        std::wstring key;
        SActionInfo action;
        // A failure here leaves the actions read so far in the map, so the caller must go by the
        // result.
        if (!reader.ReadText(key, kNameBytes) || !action.Read(reader)) return false;
        actions.emplace(std::move(key), std::move(action));  // the first pair of a key wins
    }
    return true;
}

// Walks the target, so a key found only in the source is not added, and one found only in the
// target keeps its count.
void CopyMapRefs(SActionMap& target, const SActionMap& source) {
    for (auto& [key, action] : target) {
        auto it = source.find(key);
        if (it != source.end()) action.Ref = it->second.Ref;
    }
}

// The size test keeps a name shorter than the prefix from being compared; an empty prefix fits
// every name.
bool StartsWithNoCase(const std::wstring& name, const std::wstring& prefix) {
    return name.size() >= prefix.size() &&
           qrncore::EqualsNoCase(std::wstring_view(name).substr(0, prefix.size()), prefix);
}

// Every map of the table in search order: the episode's, then per back its
// own and its regions'.
template <typename Visit>
bool AnyMap(const SActionTable& table, Visit visit) {
    // The first visit that returns true ends the walk, so whatever that visitor has filled in is
    // not overwritten by a later map.
    if (visit(table.Actions)) return true;
    for (const auto& [back, backTable] : table.Backs) {
        if (visit(backTable.Actions)) return true;
        for (const auto& [region, actions] : backTable.Regions)
            if (visit(actions)) return true;
    }
    return false;
}

}  // namespace

bool SBackActionTable::Write(CBinaryWriter& writer) const {
    WriteActionMap(writer, Actions);
    WriteNamedMap(writer, Regions, kNameBytes,
                  [&](const SActionMap& actions) { WriteActionMap(writer, actions); });
    return writer.Ok();
}

bool SBackActionTable::Read(CBinaryReader& reader) {
    Actions.clear();
    Regions.clear();
    return ReadActionMap(reader, Actions) &&
           ReadNamedMap(reader, Regions, kNameBytes, kNameBytes + 4,
                        [&](SActionMap& actions) { return ReadActionMap(reader, actions); });
}

bool SActionTable::FindAction(const std::wstring& name, SActionInfo*& action) {
    // Noted before the lookup, so a name that is not found is noted as well.
    CReadNotes::NoteUnit(this, EReadUnit::Action, name);
    return FindIn(&Actions, name, action);
}

bool SActionTable::FindBackAction(const std::wstring& back, const std::wstring& name,
                                  SActionInfo*& action) {
    // An unknown back gives a null map, which `FindIn` answers with false.
    return FindIn(BackActions(back), name, action);
}

bool SActionTable::FindRegionAction(const std::wstring& back, const std::wstring& region,
                                    const std::wstring& name, SActionInfo*& action) {
    return FindIn(RegionActions(back, region), name, action);
}

SActionMap* SActionTable::BackActions(const std::wstring& back) {
    CReadNotes::NoteUnit(this, EReadUnit::BackActions, back);
    auto backIt = Backs.find(back);
    return backIt == Backs.end() ? nullptr : &backIt->second.Actions;
}

SActionMap* SActionTable::RegionActions(const std::wstring& back, const std::wstring& region) {
    // The note names the whole back even though one region is wanted; it is made before either
    // lookup can fail.
    CReadNotes::NoteUnit(this, EReadUnit::BackActions, back);
    auto backIt = Backs.find(back);
    if (backIt == Backs.end()) return nullptr;
    auto regionIt = backIt->second.Regions.find(region);
    return regionIt == backIt->second.Regions.end() ? nullptr : &regionIt->second;
}

// Callers must go by the result, not by the pointer: on a miss the memo path sets `action` to
// null, while the other paths leave it as it was.
bool SActionTable::FindIn(SActionMap* actions, const std::wstring& name, SActionInfo*& action) {
    if (!actions) return false;
    // A search's tests look up the same tables many times: by their hashes.
    if (CLookupMemo* memo = CLookupMemo::Open()) {
        action = memo->FindKey(*actions, name);
        return action != nullptr;
    }
    auto it = actions->find(name);
    if (it == actions->end()) return false;
    action = &it->second;
    return true;
}

bool SActionTable::HasPrefixedAction(const SActionMap& actions, const std::wstring& prefix,
                                     const std::wstring& part) {
    // Which table the map is part of is not known here: any may be.
    CReadNotes::NoteUnit(nullptr, EReadUnit::AllActions);
    for (const auto& [key, action] : actions) {
        // The tests use the action's own name, not the map key it is filed under.
        const std::wstring& name = action.Name;
        if (!StartsWithNoCase(name, prefix)) continue;
        if (part.empty()) return true;
        // Every occurrence counts, not only the first: in "mc_ab_x_ab" the
        // second "ab" is a whole piece even though the first is not.
        for (size_t pos = name.find(part, prefix.size()); pos != std::wstring::npos;
             pos = name.find(part, pos + 1)) {
            const size_t after = pos + part.size();
            // `pos` can be 0 only with an empty prefix. The "_" may be the last character of the
            // prefix: with "mc_" and part "ab", the name "mc_ab" matches at 3, and `after` is 5,
            // the end of the name.
            const bool separatedBefore = pos > 0 && name[pos - 1] == L'_';
            const bool separatedAfter = after == name.size() || name[after] == L'_';
            if (separatedBefore && separatedAfter) return true;
        }
    }
    return false;
}

bool SActionTable::HasPrefixedActionAnywhere(const std::wstring& prefix,
                                             const std::wstring& part) const {
    return AnyMap(
        *this, [&](const SActionMap& actions) { return HasPrefixedAction(actions, prefix, part); });
}

// With prefix "use" and the name "use_key_door", the separator is at 3 and the pieces are "key"
// and "door", so item "door" gives "key". The first fitting action in key order wins.
bool SActionTable::FindPairedName(const SActionMap& actions, const std::wstring& prefix,
                                  const std::wstring& item, std::wstring& other) {
    CReadNotes::NoteUnit(nullptr, EReadUnit::AllActions);
    other.clear();
    std::vector<std::wstring> pieces;
    for (const auto& [key, action] : actions) {
        const std::wstring& name = action.Name;
        if (!StartsWithNoCase(name, prefix)) continue;
        // The prefix must come without its trailing "_": with "use_" the search would start behind
        // it, find the "_" after "key" and leave just "door" to split.
        const size_t separator = name.find(L'_', prefix.size());
        if (separator == std::wstring::npos) continue;
        SplitString(name.substr(separator + 1), L"_", pieces);
        // A and B cannot contain "_" themselves, as a name with more pieces is passed over.
        if (pieces.size() != 2) continue;
        if (pieces[0] == item) {
            other = pieces[1];
            return true;
        }
        if (pieces[1] == item) {
            other = pieces[0];
            return true;
        }
    }
    return false;
}

bool SActionTable::FindPairedNameAnywhere(const std::wstring& prefix, const std::wstring& item,
                                          std::wstring& other) const {
    other.clear();
    return AnyMap(*this, [&](const SActionMap& actions) {
        // Each call empties `other` again, which loses nothing because the walk ends at the first
        // hit.
        return FindPairedName(actions, prefix, item, other);
    });
}

// Maps are matched by back and region name; those without a partner in `other` keep their counts.
void SActionTable::CopyRefsFrom(const SActionTable& other) {
    CopyMapRefs(Actions, other.Actions);
    for (auto& [back, backTable] : Backs) {
        auto otherBack = other.Backs.find(back);
        if (otherBack == other.Backs.end()) continue;
        CopyMapRefs(backTable.Actions, otherBack->second.Actions);
        for (auto& [region, actions] : backTable.Regions) {
            auto otherRegion = otherBack->second.Regions.find(region);
            if (otherRegion != otherBack->second.Regions.end())
                CopyMapRefs(actions, otherRegion->second);
        }
    }
}

bool SActionTable::Write(CBinaryWriter& writer) const {
    WriteActionMap(writer, Actions);
    WriteNamedMap(writer, Backs, kNameBytes,
                  [&](const SBackActionTable& backTable) { backTable.Write(writer); });
    return writer.Ok();
}

bool SActionTable::Read(CBinaryReader& reader) {
    // Both maps are emptied before reading, so a failure in the episode's own actions leaves no
    // old backs behind.
    Actions.clear();
    Backs.clear();
    // Per back at least: name, empty action list, empty region list.
    return ReadActionMap(reader, Actions) &&
           ReadNamedMap(reader, Backs, kNameBytes, kNameBytes + 4 + 4,
                        [&](SBackActionTable& backTable) { return backTable.Read(reader); });
}
