// Where a scene keeps its objects' saved values in the current player's
// profile. A level uses the by-back store under its own name; a close-up
// region (a scene with a parent) the store of its own name inside its
// parent's back save, so a region's values are never seen by a level that
// happens to share its name.
//
// The profile file holds back and region keys of 29 UTF-16 units and object
// names of 49, and refuses a whole profile with a longer one. A value under
// such a key is therefore not stored at all: one log line per name says so,
// and the rest of the player's profile keeps saving.
#pragma once

#include <string>

class CBaseBack;
struct SBackObject;

// The names are the scenes' own, not copies: a key is made for every saved
// value a step reads or writes, and lives no longer than the call.
struct SBackSaveKey {
    const std::wstring& Back;    // the level's own name, or the region's parent's name
    const std::wstring& Region;  // the region's own name; empty for a level
    bool IsRegion = false;
};

SBackSaveKey BackSaveKeyOf(const CBaseBack& scene);

// False (with one log line per name) when the profile cannot hold the key.
bool BackSaveKeyFits(const SBackSaveKey& key);
// False (likewise) when a new entry for the record would be named by a text
// longer than the profile holds: its NameModel, or its TriangleModel when it
// has no NameModel.
bool SavedObjectNameFits(const SBackSaveKey& key, const SBackObject& record);
bool SavedObjectNameFits(const SBackSaveKey& key, const std::wstring& entryName);

// The store takes an absent name as null.
inline const wchar_t* SaveName(const std::wstring& name) { return name.empty() ? nullptr : name.c_str(); }
