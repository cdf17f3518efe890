#include "QRNCore/Utf.h"

#include <cstddef>

namespace qrncore {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

bool IsValidScalar(char32_t c) { return c < 0x110000 && (c < 0xD800 || c > 0xDFFF); }

}  // namespace

std::wstring Utf8ToWide(std::string_view s) {
    // Names and values of the data are mostly ASCII: the leading ASCII run is
    // widened in one pass into a string sized once, not appended per
    // character (a scene load decodes thousands of them).
    size_t i = 0;
    while (i < s.size() && static_cast<unsigned char>(s[i]) < 0x80) ++i;
    std::wstring out(s.begin(), s.begin() + static_cast<std::ptrdiff_t>(i));  // ASCII bytes are their own code points
    if (i == s.size()) return out;
    out.reserve(s.size());
    while (i < s.size()) {
        unsigned char b = static_cast<unsigned char>(s[i]);
        if (b < 0x80) {
            out += static_cast<wchar_t>(b);
            ++i;
            continue;
        }
        int extra = 0;
        char32_t c = 0;
        if ((b & 0xE0) == 0xC0) { extra = 1; c = b & 0x1F; }
        else if ((b & 0xF0) == 0xE0) { extra = 2; c = b & 0x0F; }
        else if ((b & 0xF8) == 0xF0) { extra = 3; c = b & 0x07; }
        else { out += static_cast<wchar_t>(kReplacement); ++i; continue; }
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            // A sequence cut short by the end of the text is as bad as one
            // cut short by a non-continuation byte: one replacement, then the
            // following bytes are decoded on their own.
            if (i + k >= s.size()) { ok = false; break; }
            unsigned char cb = static_cast<unsigned char>(s[i + k]);
            if ((cb & 0xC0) != 0x80) { ok = false; break; }
            c = (c << 6) | (cb & 0x3F);
        }
        static constexpr char32_t kMin[4] = {0, 0x80, 0x800, 0x10000};
        if (!ok || c < kMin[extra] || !IsValidScalar(c)) {
            out += static_cast<wchar_t>(kReplacement);
            ++i;
            continue;
        }
        out += static_cast<wchar_t>(c);
        i += extra + 1;
    }
    return out;
}

std::string WideToUtf8(std::wstring_view w) {
    std::string out;
    out.reserve(w.size());
    for (wchar_t wc : w) {
        char32_t c = static_cast<char32_t>(wc);
        AppendUtf8(out, IsValidScalar(c) ? c : kReplacement);
    }
    return out;
}

std::u16string WideToUtf16(std::wstring_view w) {
    std::u16string out;
    out.reserve(w.size());
    for (wchar_t wc : w) {
        char32_t c = static_cast<char32_t>(wc);
        if (!IsValidScalar(c)) c = kReplacement;
        if (c >= 0x10000) {
            c -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (c >> 10));
            out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
        } else {
            out += static_cast<char16_t>(c);
        }
    }
    return out;
}

size_t Utf16Length(std::wstring_view w) {
    size_t units = 0;
    for (wchar_t wc : w) {
        const char32_t c = static_cast<char32_t>(wc);
        units += IsValidScalar(c) && c >= 0x10000 ? 2 : 1;  // others are one unit, or one U+FFFD
    }
    return units;
}

std::wstring Utf16ToWide(std::u16string_view s) {
    std::wstring out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        char16_t u = s[i];
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 &&
            s[i + 1] <= 0xDFFF) {
            char32_t c = 0x10000 + ((static_cast<char32_t>(u) - 0xD800) << 10) +
                         (static_cast<char32_t>(s[i + 1]) - 0xDC00);
            out += static_cast<wchar_t>(c);
            ++i;
        } else if (u >= 0xD800 && u <= 0xDFFF) {
            out += static_cast<wchar_t>(kReplacement);  // lone surrogate
        } else {
            out += static_cast<wchar_t>(u);
        }
    }
    return out;
}

wchar_t ToUpperLatin(wchar_t c) {
    if (c >= L'a' && c <= L'z') return static_cast<wchar_t>(c - 32);
    if (c < 0x80) return c;
    // Folded here directly rather than through the C library, whose tables
    // depend on the process locale.
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return static_cast<wchar_t>(c - 32);
    // Latin Extended-A: upper/lower pairs, upper on the even code point in
    // 0x100..0x137 and 0x14A..0x177, on the odd one in 0x139..0x148 and 0x179..0x17E.
    if (((c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177)) && (c & 1))
        return static_cast<wchar_t>(c - 1);
    if (((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) && !(c & 1))
        return static_cast<wchar_t>(c - 1);
    if (c == 0xFF) return static_cast<wchar_t>(0x178);
    if (c >= 0x430 && c <= 0x44F) return static_cast<wchar_t>(c - 32);  // Cyrillic а..я
    if (c >= 0x450 && c <= 0x45F) return static_cast<wchar_t>(c - 80);  // ѐ..џ
    return c;
}

std::wstring ToUpperLatin(std::wstring_view text) {
    std::wstring out(text);
    for (auto& c : out) c = ToUpperLatin(c);
    return out;
}

bool EqualsNoCase(std::wstring_view a, std::wstring_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i] && ToUpperLatin(a[i]) != ToUpperLatin(b[i])) return false;
    return true;
}

bool EqualsNoCaseUtf8(std::string_view a, std::string_view b) {
    // Fast path for the usual ASCII names.
    bool ascii = true;
    for (char c : a) ascii &= static_cast<unsigned char>(c) < 0x80;
    for (char c : b) ascii &= static_cast<unsigned char>(c) < 0x80;
    if (ascii) {
        if (a.size() != b.size()) return false;
        for (size_t i = 0; i < a.size(); ++i) {
            char x = a[i], y = b[i];
            if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 32);
            if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 32);
            if (x != y) return false;
        }
        return true;
    }
    return EqualsNoCase(Utf8ToWide(a), Utf8ToWide(b));
}

}  // namespace qrncore
