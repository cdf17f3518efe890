#include "QRNCore/Font/FontDescription.h"

#include "QRNCore/Utf.h"

namespace qrncore {

namespace {

struct SNamedRange {
    const wchar_t* name;
    SCodeRange range;
};

// Punctuation covers the dashes, curly quotes, ellipsis and the like that
// translated texts use; the rest are the Unicode blocks of their names.
constexpr SNamedRange kNamedRanges[] = {
    {L"Latin", {0x20, 0x7E}},
    {L"Latin1", {0xA0, 0xFF}},
    {L"LatinExtA", {0x100, 0x17F}},
    {L"Cyrillic", {0x400, 0x4FF}},
    {L"Punctuation", {0x2010, 0x203A}},
};

}  // namespace

bool NamedCodeRange(std::wstring_view name, SCodeRange& range) {
    for (const SNamedRange& named : kNamedRanges) {
        if (EqualsNoCase(name, named.name)) {
            range = named.range;
            return true;
        }
    }
    return false;
}

std::vector<SCodeRange> DefaultCodeRanges() {
    std::vector<SCodeRange> ranges;
    for (const SNamedRange& named : kNamedRanges) ranges.push_back(named.range);
    return ranges;
}

}  // namespace qrncore
