// Byte sizes of the fixed-size text fields of the profile file. A field holds
// UTF-16LE code units and a 0 terminator, so it keeps (size / 2) - 1 units.
#pragma once

#include <cstddef>

inline constexpr size_t kProfileNameBytes = 520;  // the player name: 259 units
inline constexpr size_t kNameBytes = 100;         // steps, episodes, backs, tasks, actions: 49
inline constexpr size_t kCounterNameBytes = 80;   // inventory counters: 39
inline constexpr size_t kShortNameBytes = 60;     // save-store keys, diary, map: 29

// Code units a field of `bytes` can hold before its terminator.
constexpr size_t TextFieldCapacity(size_t bytes) { return bytes / 2 - 1; }
