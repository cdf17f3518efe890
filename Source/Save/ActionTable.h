// The action table of an episode: its own actions, and the actions of each
// back (scene) and of each close-up region of a back. Lookups are exact
// (case-sensitive); maps iterate in ascending UTF-16 key order.
#pragma once

#include <string>

#include "Save/ActionRecords.h"

struct SBackActionTable {
    SActionMap Actions;
    TNameMap<SActionMap> Regions;

    bool Write(CBinaryWriter& writer) const;
    bool Read(CBinaryReader& reader);

    bool operator==(const SBackActionTable&) const = default;
};

struct SActionTable {
    SActionMap Actions;
    TNameMap<SBackActionTable> Backs;

    // A found action is handed out by pointer so that a runner can change
    // its `Ref`; the pointer stays valid until the table changes shape.
    bool FindAction(const std::wstring& name, SActionInfo*& action);
    bool FindBackAction(const std::wstring& back, const std::wstring& name, SActionInfo*& action);
    bool FindRegionAction(const std::wstring& back, const std::wstring& region,
                          const std::wstring& name, SActionInfo*& action);
    // The action map of a back, or of a region of a back; null when the
    // table has none. Valid until the table changes shape.
    SActionMap* BackActions(const std::wstring& back);
    SActionMap* RegionActions(const std::wstring& back, const std::wstring& region);
    // The action of that name in a map from the two above (null: none).
    static bool FindIn(SActionMap* actions, const std::wstring& name, SActionInfo*& action);

    // Some action of `actions` starts with `prefix` (case-insensitive) and,
    // when `part` is not empty, holds `part` (case-sensitive) after the
    // prefix as a whole "_"-separated piece: preceded by "_" and followed by
    // "_" or the end of the name.
    static bool HasPrefixedAction(const SActionMap& actions, const std::wstring& prefix,
                                  const std::wstring& part);
    // The same over the episode's actions, then each back's own actions and
    // its regions' actions, backs in key order.
    bool HasPrefixedActionAnywhere(const std::wstring& prefix, const std::wstring& part) const;

    // For an action named prefix + "_" + A + "_" + B (prefix compared
    // case-insensitively): `item` equal to A gives B, equal to B gives A.
    // `other` is emptied first and stays empty when no action pairs.
    static bool FindPairedName(const SActionMap& actions, const std::wstring& prefix,
                               const std::wstring& item, std::wstring& other);
    bool FindPairedNameAnywhere(const std::wstring& prefix, const std::wstring& item,
                                std::wstring& other) const;

    // Every action here that has an action of the same key in the matching
    // map of `other` takes that action's `Ref`; nothing else changes.
    void CopyRefsFrom(const SActionTable& other);

    // Only keys, names and counts are written (see SActionInfo).
    bool Write(CBinaryWriter& writer) const;
    bool Read(CBinaryReader& reader);

    bool operator==(const SActionTable&) const = default;
};
