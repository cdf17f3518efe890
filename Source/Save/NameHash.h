// A hash of exact (case-sensitive) wide names, and the hashed map keyed by
// them: for tables that are only looked up, never walked in order.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

// FNV-1a over the characters, then mixed so that the low bits and the high
// half both depend on every character.
inline uint64_t HashName(std::wstring_view name) {
    uint64_t hash = 0xCBF29CE484222325ull;
    for (const wchar_t c : name) hash = (hash ^ static_cast<uint32_t>(c)) * 0x100000001B3ull;
    hash ^= hash >> 32;
    hash *= 0xD6E8FEB86659FD93ull;
    return hash ^ (hash >> 32);
}

struct SNameHash {
    using is_transparent = void;
    size_t operator()(std::wstring_view name) const { return static_cast<size_t>(HashName(name)); }
};

template <typename T>
using TNameHashMap = std::unordered_map<std::wstring, T, SNameHash, std::equal_to<>>;
