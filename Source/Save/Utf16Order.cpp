#include "Save/Utf16Order.h"

#include <algorithm>

namespace {

// The weight of a character in UTF-16 order: supplementary characters sort
// as their lead surrogate would (between U+D7FF and U+E000), in code point
// order among themselves; lone surrogates are written as U+FFFD, so they
// sort as that.
unsigned long Utf16Weight(wchar_t wc) {
    unsigned long c = static_cast<unsigned long>(wc);
    if (c < 0xD800) return c;
    if (c >= 0x10000 && c <= 0x10FFFF) return 0xD800 + (c - 0x10000);
    if (c >= 0xE000 && c <= 0xFFFF) return c + 0x100000;
    return 0xFFFD + 0x100000;
}

}  // namespace

bool SUtf16Less::operator()(std::wstring_view a, std::wstring_view b) const {
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        if (a[i] == b[i]) continue;
        const unsigned long wa = Utf16Weight(a[i]), wb = Utf16Weight(b[i]);
        // Invalid characters share a weight; their raw values keep them apart.
        return wa != wb ? wa < wb : a[i] < b[i];
    }
    return a.size() < b.size();
}
