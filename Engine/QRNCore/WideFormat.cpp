#include "QRNCore/WideFormat.h"

#include <cwchar>
#include <vector>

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

std::wstring VFormatWide(const wchar_t* format, va_list args) {
    if (!format) return {};
    std::wstring fmt = TranslateWideFormat(format);
    std::vector<wchar_t> buffer(256);
    // vswprintf reports a too-small buffer only as failure, so grow until it
    // fits or the text is absurdly long (then the format itself is at fault).
    while (buffer.size() <= (1u << 22)) {
        va_list copy;
        va_copy(copy, args);
        int n = std::vswprintf(buffer.data(), buffer.size(), fmt.c_str(), copy);
        va_end(copy);
        if (n >= 0) return std::wstring(buffer.data(), static_cast<size_t>(n));
        buffer.resize(buffer.size() * 4);
    }
    return fmt;
}

std::wstring FormatWide(const wchar_t* format, ...) {
    va_list args;
    va_start(args, format);
    std::wstring result = VFormatWide(format, args);
    va_end(args);
    return result;
}

}  // namespace qrncore
