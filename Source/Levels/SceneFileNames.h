// The names of a scene's companion files, made from the scene file's path:
// "Data\Level\Back_1.xml" with "_anim" gives "Data\Level\Back_1_anim.xml".
#pragma once

#include <string>

#include "Common/StringHelpers.h"
#include "QRNFileSystem/DataFile.h"

// The suffix goes before the last dot of the text after the last '\' or
// '/', or at the end when that text has no dot (a dot in a folder name does
// not count).
inline std::wstring CompanionFileName(const std::wstring& scenePath, const std::wstring& suffix) {
    std::wstring drive, folder, name, extension;
    SplitPath(scenePath, &drive, &folder, &name, &extension);
    return drive + folder + name + suffix + extension;
}

inline const wchar_t* const kAnimSuffix = L"_anim";
inline const wchar_t* const kFormSuffix = L"_form";
inline const wchar_t* const kPathSuffix = L"_path";

// Whether a form companion exists, tested on the very path that will be
// loaded: a file of the same bare name in a search folder does not count.
inline bool FormFileExists(const std::wstring& formFile) { return qrnfile::DataFileExists(formFile); }
