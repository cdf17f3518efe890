/*
 * Cuts texts and paths by searching for positions in them; the input is never changed.
 * SplitDriveDir rejoins the four parts that SplitPath yields.
 */
#include "Common/StringHelpers.h"

#include <cwchar>

void SplitString(const std::wstring& text, const std::wstring& delimiters,
                 std::vector<std::wstring>& pieces) {
    pieces.clear();
    if (text.empty()) return;
    size_t pos = 0;
    while (pos < text.size()) {
        // With the delimiter ",", "a,,b," gives "a", "b" and an empty piece, "," alone gives one
        // empty piece, and an empty text gives none.
        pos = text.find_first_not_of(delimiters, pos);
        if (pos == std::wstring::npos) {
            // Only delimiters were left: the text ends with an empty piece.
            pieces.emplace_back();
            return;
        }
        size_t end = text.find_first_of(delimiters, pos);
        if (end == std::wstring::npos) end = text.size();
        pieces.push_back(text.substr(pos, end - pos));
        pos = end;
    }
}

void SplitPath(const std::wstring& path, std::wstring* drive, std::wstring* folder,
               std::wstring* name, std::wstring* extension) {
    size_t start = 0;
    std::wstring d;
    if (path.size() >= 2 && path[1] == L':') {
        d = path.substr(0, 2);
        start = 2;
    }
    size_t lastSep = path.find_last_of(L"\\/");
    // A separator found before `start` does not count, so the folder's length below cannot go
    // negative.
    size_t nameStart = (lastSep == std::wstring::npos || lastSep < start) ? start : lastSep + 1;
    size_t dot = path.find_last_of(L'.');
    // A dot inside the folder is no extension: "a.b\c" has the name "c" and none, while ".cfg" has
    // an empty name and the extension ".cfg".
    size_t extStart = (dot == std::wstring::npos || dot < nameStart) ? path.size() : dot;
    if (drive) *drive = d;
    if (folder) *folder = path.substr(start, nameStart - start);
    if (name) *name = path.substr(nameStart, extStart - nameStart);
    if (extension) *extension = path.substr(extStart);
}

void SplitDriveDir(const std::wstring& path, std::wstring& driveDir, std::wstring& fileName) {
    std::wstring drive, folder, name, extension;
    SplitPath(path, &drive, &folder, &name, &extension);
    driveDir = drive + folder;
    fileName = name + extension;
}

int WStringDiffers(const std::wstring& a, const wchar_t* b) {
    // Null counts as an empty text.
    if (!b) return a.empty() ? 0 : 1;
    return a == b ? 0 : 1;
}
