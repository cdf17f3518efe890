// Ordering of wide keys as sequences of UTF-16 code units. wchar_t is 32-bit
// here, so plain std::wstring ordering would put characters above U+FFFF after
// U+E000..U+FFFF; the profile file and the order in which the game walks its
// maps follow the 16-bit order kept from the Windows build, where wchar_t is
// a UTF-16 unit.
#pragma once

#include <map>
#include <string>
#include <string_view>

struct SUtf16Less {
    using is_transparent = void;
    bool operator()(std::wstring_view a, std::wstring_view b) const;
};

// A map keyed by exact (case-sensitive) wide names in UTF-16 order.
template <typename T>
using TNameMap = std::map<std::wstring, T, SUtf16Less>;
