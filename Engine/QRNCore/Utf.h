// Conversions between the wide strings the program keeps in memory and the
// encodings found in files: UTF-8 (XML, text files, settings) and UTF-16LE
// (binary files that store wide text). wchar_t is 32-bit here, so UTF-16
// surrogate pairs are joined on the way in and split on the way out.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qrncore {

// Malformed UTF-8 sequences become U+FFFD; nothing is dropped silently.
std::wstring Utf8ToWide(std::string_view utf8);
std::string WideToUtf8(std::wstring_view wide);

// UTF-16 code units (host order) <-> wide text.
std::u16string WideToUtf16(std::wstring_view wide);
// The number of UTF-16 units WideToUtf16 gives for the text, without making it.
size_t Utf16Length(std::wstring_view w);
std::wstring Utf16ToWide(std::u16string_view utf16);

// ASCII and Latin-1 letters folded to upper case; other characters unchanged.
wchar_t ToUpperLatin(wchar_t c);
std::wstring ToUpperLatin(std::wstring_view text);
// Case-insensitive comparison of wide texts (Latin letters at least).
bool EqualsNoCase(std::wstring_view a, std::wstring_view b);
// The same for UTF-8 texts (compared after decoding).
bool EqualsNoCaseUtf8(std::string_view a, std::string_view b);

}  // namespace qrncore
