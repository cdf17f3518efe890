/*
 * Checks player names and derives file stems from them. Both use one test for characters unfit for
 * a file name, but CheckProfileName refuses the name while ProfileFileStem puts "_" in their
 * place. Different names can therefore share a stem: "a/b" and "a_b" both give "a_b".
 */
#include "Save/ProfileName.h"

#include "QRNCore/Utf.h"
#include "Save/FieldSizes.h"

namespace {

// Stems stay well below the 255-byte file name limit, with room for a
// "_<n>" suffix, ".dat" and the writer's ".tmp".
constexpr size_t kMaxStemUtf8Bytes = 200;

bool IsControl(wchar_t c) { return c < 0x20 || (c >= 0x7F && c < 0xA0); }

bool IsValidScalar(wchar_t c) {
    const auto u = static_cast<unsigned long>(c);
    return u <= 0x10FFFF && (u < 0xD800 || u > 0xDFFF);
}

bool IsUnsafeInFileName(wchar_t c) {
    return c == L'/' || c == L'\\' || IsControl(c) || !IsValidScalar(c);
}

size_t Utf8Length(wchar_t c) {
    const auto u = static_cast<unsigned long>(c);
    return u < 0x80 ? 1 : u < 0x800 ? 2 : u < 0x10000 ? 3 : 4;
}

}  // namespace

std::wstring TrimProfileName(const std::wstring& name) {
    const size_t first = name.find_first_not_of(L' ');
    if (first == std::wstring::npos) return {};
    const size_t last = name.find_last_not_of(L' ');
    return name.substr(first, last - first + 1);
}

// The order of the checks decides the answer: " ./a" is Chars, not Dot. Characters and length are
// judged on the untrimmed name, so outer spaces count toward the 259 units.
EProfileNameFault CheckProfileName(const std::wstring& name) {
    const std::wstring trimmed = TrimProfileName(name);
    if (trimmed.empty()) return EProfileNameFault::Blank;
    for (wchar_t c : name)
        if (IsUnsafeInFileName(c)) return EProfileNameFault::Chars;
    if (trimmed.front() == L'.') return EProfileNameFault::Dot;
    if (qrncore::WideToUtf16(name).size() > TextFieldCapacity(kProfileNameBytes)) return EProfileNameFault::Long;
    return EProfileNameFault::None;
}

bool IsValidProfileName(const std::wstring& name) { return CheckProfileName(name) == EProfileNameFault::None; }

std::wstring ProfileFileStem(const std::wstring& name) {
    std::wstring stem;
    size_t bytes = 0;
    for (wchar_t c : name) {
        // A dot is replaced only while the stem is empty: "..a" becomes "_.a".
        const wchar_t safe = (IsUnsafeInFileName(c) || (stem.empty() && c == L'.')) ? L'_' : c;
        bytes += Utf8Length(safe);
        // Cuts between whole characters: of 3-byte ones 66 fit (198 bytes), as the 67th would make
        // 201.
        if (bytes > kMaxStemUtf8Bytes) break;
        stem += safe;
    }
    if (stem.empty()) stem = L"_";
    return stem;
}
