// The profile file: one player's whole profile in the byte layout described
// in docs/formats.md, "Profile file" (little-endian, no padding, fixed-size
// UTF-16LE text fields, lists as an int32 count and their records).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "Save/BinaryReader.h"
#include "Save/BinaryWriter.h"
#include "Save/UserInfo.h"

inline constexpr int32_t kProfileFileVersion = 2;
// The file of a fresh profile (constructor values, every list empty).
inline constexpr size_t kFreshProfileFileBytes = 1352;

// Writes the profile field by field. A profile without a name writes
// nothing. False when a field was refused (a text too long for its field);
// the refusal is logged.
bool WriteProfile(const SUserInfo& profile, CBinaryWriter& writer);

// Clears the target, then reads a profile. False at the first short read,
// a version other than 2, an empty name, a text field without a terminator
// or a list count the rest of the data cannot hold; the reader then tells
// why and where, and the partly filled target is to be thrown away.
bool ReadProfile(SUserInfo& profile, CBinaryReader& reader);
