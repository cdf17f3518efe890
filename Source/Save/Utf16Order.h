// Ordering of wide keys as sequences of UTF-16 code units. wchar_t is 32-bit
// here, so plain std::wstring ordering would put characters above U+FFFF after
// U+E000..U+FFFF; the profile file and the order in which the game walks its
// maps follow the 16-bit order kept from the Windows build, where wchar_t is
// a UTF-16 unit.
#pragma once

#include <map>
#include <string>
#include <string_view>

// The weight of a character in UTF-16 order: supplementary characters sort
// as their lead surrogate would (between U+D7FF and U+E000), in code point
// order among themselves; lone surrogates are written as U+FFFD, so they
// sort as that.
inline unsigned long Utf16Weight(wchar_t wc) {
    const unsigned long c = static_cast<unsigned long>(wc);
    if (c < 0xD800) return c;
    if (c >= 0x10000 && c <= 0x10FFFF) return 0xD800 + (c - 0x10000);
    if (c >= 0xE000 && c <= 0xFFFF) return c + 0x100000;
    return 0xFFFD + 0x100000;
}

// Inline: the scenes' object maps compare through it on every look-up.
struct SUtf16Less {
    using is_transparent = void;
    bool operator()(std::wstring_view a, std::wstring_view b) const {
        const size_t n = a.size() < b.size() ? a.size() : b.size();
        size_t i = 0;
        while (i < n && a[i] == b[i]) ++i;
        if (i == n) return a.size() < b.size();
        const unsigned long wa = Utf16Weight(a[i]), wb = Utf16Weight(b[i]);
        // Invalid characters share a weight; their raw values keep them apart.
        return wa != wb ? wa < wb : a[i] < b[i];
    }
};

// A map keyed by exact (case-sensitive) wide names in UTF-16 order.
template <typename T>
using TNameMap = std::map<std::wstring, T, SUtf16Less>;
