/*
 * Converts paths between the program's wide text and UTF-8 bytes, and joins path parts.
 */
#include "QRNCore/NativePath.h"

#include "QRNCore/Utf.h"

namespace qrncore {

std::string NativePath(std::wstring_view path) {
    std::string out = WideToUtf8(path);
    // Every byte of a multi-byte UTF-8 character is above 0x7F, so this swap cannot split one.
    for (char& c : out)
        if (c == '\\') c = '/';
    return out;
}

std::wstring WidePath(std::string_view native) { return Utf8ToWide(native); }

std::wstring JoinPath(std::wstring_view folder, std::wstring_view name) {
    std::wstring out(folder);
    // An empty folder yields the bare name; a slash there would make it an absolute path.
    if (!out.empty() && out.back() != L'/' && out.back() != L'\\') out += L'/';
    out += name;
    return out;
}

}  // namespace qrncore
