/*
 * Turns a data path as written into parts and builds the upper-case keys that look-ups compare.
 */
#include "QRNFileSystem/DataPath.h"

#include "QRNCore/Utf.h"

namespace qrnfile {

// A ".." cancels the part before it unless that is itself a kept "..": Data\..\Level\.\a.xml gives
// Level and a.xml, while ..\..\a.xml keeps both.
SDataPath SplitDataPath(std::wstring_view path) {
    SDataPath out;
    out.absolute = !path.empty() && (path.front() == L'/' || path.front() == L'\\');
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find_first_of(L"\\/", start);
        if (end == std::wstring_view::npos) end = path.size();
        std::wstring_view part = path.substr(start, end - start);
        if (part == L"..") {
            if (!out.parts.empty() && out.parts.back() != L"..")
                out.parts.pop_back();
            else
                out.parts.emplace_back(part);
        } else if (!part.empty() && part != L".") {
            out.parts.emplace_back(part);
        }
        start = end + 1;
    }
    return out;
}

std::wstring FoldName(std::wstring_view name) { return qrncore::ToUpperLatin(name); }

// Data and a.xml give DATA/A.XML, the form in which CPackArchive stores its keys.
std::wstring FoldedKey(const std::vector<std::wstring>& parts) {
    std::wstring key;
    for (const auto& part : parts) {
        if (!key.empty()) key += L'/';
        for (wchar_t c : part) key += qrncore::ToUpperLatin(c);
    }
    return key;
}

}  // namespace qrnfile
