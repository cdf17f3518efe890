// printf-style formatting of wide texts with the conventions the data and the
// log messages were written for: in a wide format "%s" takes a wide string
// and "%c" a wide character ("%S" and "%hs" take narrow ones). The C library
// here reads "%s" as narrow, so formats are translated before use.
#pragma once

#include <cstdarg>
#include <string>

namespace qrncore {

std::wstring FormatWide(const wchar_t* format, ...);
std::wstring VFormatWide(const wchar_t* format, va_list args);

// The translated format handed to the C library (exposed for tests).
std::wstring TranslateWideFormat(const wchar_t* format);

}  // namespace qrncore
