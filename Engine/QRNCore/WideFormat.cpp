#include "QRNCore/WideFormat.h"

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <locale.h>
#include <wchar.h>

namespace qrncore {

std::wstring TranslateWideFormat(const wchar_t* format) {
    std::wstring out;
    if (!format) return out;
    const wchar_t* p = format;
    while (*p) {
        if (*p != L'%') {
            out += *p++;
            continue;
        }
        out += *p++;  // '%'
        if (*p == L'%') {
            out += *p++;
            continue;
        }
        // flags, width, precision
        while (*p && std::wcschr(L"-+ #0", *p)) out += *p++;
        while (*p && ((*p >= L'0' && *p <= L'9') || *p == L'*')) out += *p++;
        if (*p == L'.') {
            out += *p++;
            while (*p && ((*p >= L'0' && *p <= L'9') || *p == L'*')) out += *p++;
        }
        // length modifiers
        std::wstring length;
        while (*p && std::wcschr(L"hlLqjzt", *p)) length += *p++;
        if (p[0] == L'I' && p[1] == L'6' && p[2] == L'4') {
            length = L"ll";
            p += 3;
        }
        wchar_t conv = *p;
        if (!conv) break;
        ++p;
        switch (conv) {
            case L's':
                out += (length == L"h") ? L"s" : L"ls";
                break;
            case L'S':
                out += (length == L"l") ? L"ls" : L"s";
                break;
            case L'c':
                out += (length == L"h") ? L"c" : L"lc";
                break;
            case L'C':
                out += (length == L"l") ? L"lc" : L"c";
                break;
            default:
                out += length;
                out += conv;
                break;
        }
    }
    return out;
}

namespace {

// Formatting runs under a fixed locale rather than the process one: numbers
// always use '.', and narrow ("%S") arguments are decoded as UTF-8 (the "C"
// locale rejects every byte above 0x7F and the whole call would fail).
locale_t FormatLocale() {
    static const locale_t locale = [] {
        locale_t l = newlocale(LC_ALL_MASK, "C.UTF-8", locale_t{});
        if (!l) l = newlocale(LC_ALL_MASK, "C", locale_t{});
        return l;
    }();
    return locale;
}

}  // namespace

std::wstring VFormatWide(const wchar_t* format, va_list args) {
    if (!format) return {};
    std::wstring fmt = TranslateWideFormat(format);
    // A growing memory stream instead of a fixed buffer: vswprintf reports a
    // too-small buffer and a bad format alike, so it cannot tell "grow" from
    // "give up".
    wchar_t* data = nullptr;
    size_t size = 0;
    std::FILE* stream = open_wmemstream(&data, &size);
    if (!stream) return format;
    locale_t previous = FormatLocale() ? uselocale(FormatLocale()) : locale_t{};
    va_list copy;
    va_copy(copy, args);
    int written = std::vfwprintf(stream, fmt.c_str(), copy);
    va_end(copy);
    if (previous) uselocale(previous);
    std::fclose(stream);
    // A format the library rejects (a stray '%' at the end, say) yields the
    // format text itself, so the message is not lost.
    std::wstring result = (written < 0) ? std::wstring(format) : std::wstring(data, size);
    std::free(data);
    return result;
}

std::wstring FormatWide(const wchar_t* format, ...) {
    va_list args;
    va_start(args, format);
    std::wstring result = VFormatWide(format, args);
    va_end(args);
    return result;
}

}  // namespace qrncore
