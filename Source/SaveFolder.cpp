/*
 * Finds the user's data folder, builds the save folder tree below it and clears temporary files
 * left there by interrupted writes. CreateSaveFolder treats an empty base, which UserDataFolder
 * returns when it finds no home, as an error. It checks the sub-folder before it creates anything
 * on disk and assigns saveDir only on success. Its failures are logged and returned as false.
 */
#include "SaveFolder.h"

#include <cerrno>
#include <cstdlib>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "QRNCore/DiskFile.h"
#include "QRNCore/Log.h"
#include "QRNCore/NativePath.h"
#include "QRNCore/Utf.h"
#include "StringHelpers.h"

namespace {

const wchar_t* const kMakerFolder = L"OrvaneEntertainment";

bool MakeFolder(const std::wstring& path) {
    std::string native = qrncore::NativePath(path);
    if (::mkdir(native.c_str(), 0755) == 0) return true;
    struct stat st{};
    // An existing folder counts as success, and so does a link to one, because stat follows links;
    // a plain file of that name fails.
    return errno == EEXIST && ::stat(native.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Creates every missing folder along the path.
bool MakeFolders(const std::wstring& path) {
    std::wstring partial;
    std::vector<std::wstring> parts;
    SplitString(path, L"/\\", parts);
    // The parts do not hold the leading slash, so it is put back; /home/u is then made as /home,
    // then /home/u.
    if (!path.empty() && (path[0] == L'/')) partial = L"/";
    for (const auto& part : parts) {
        if (part.empty()) continue;
        partial += part;
        if (!MakeFolder(partial)) return false;
        partial += L'/';
    }
    return true;
}

}  // namespace

std::wstring UserDataFolder() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        if (xdg[0] == '/') return qrncore::WidePath(xdg);
        // The base directory rules say relative paths are invalid there.
        QRN_LOG_WARNING(L"XDG_DATA_HOME (%s) is ignored because it is relative; HOME is used.",
                        qrncore::WidePath(xdg).c_str());
    }
    const char* home = std::getenv("HOME");
    if (!home || !*home) {
        if (const passwd* pw = ::getpwuid(::getuid())) home = pw->pw_dir;
    }
    if (!home || !*home) return {};
    return qrncore::WidePath(home) + L"/.local/share";
}

bool CreateSaveFolder(const std::wstring& base, const std::wstring& subFolder,
                      std::wstring& saveDir) {
    if (base.empty()) {
        QRN_LOG_ERROR(L"No folder for user data: neither an absolute XDG_DATA_HOME nor HOME is set.");
        return false;
    }
    std::vector<std::wstring> parts;
    SplitString(subFolder, L"/\\", parts);
    // A colon as second character also counts as absolute, so C:/Saves is refused like /Saves.
    bool absolute = !subFolder.empty() && (subFolder[0] == L'/' || subFolder[0] == L'\\' ||
                                           (subFolder.size() > 1 && subFolder[1] == L':'));
    // Only a whole part equal to .. would climb out of the base; a name such as a..b passes.
    for (const auto& part : parts)
        if (part == L"..") absolute = true;
    if (absolute) {
        QRN_LOG_ERROR(L"Save folder %s refused: it must stay below the user's data folder.",
                      subFolder.c_str());
        return false;
    }
    std::wstring folder = qrncore::JoinPath(base, kMakerFolder);
    // Empty and . parts are dropped, so Game//./Slot ends as Game/Slot.
    for (const auto& part : parts)
        if (!part.empty() && part != L".") folder = qrncore::JoinPath(folder, part);
    if (!MakeFolders(folder)) {
        QRN_LOG_ERROR(L"Cannot create the save folder %s.", folder.c_str());
        return false;
    }
    saveDir = folder;
    return true;
}

void RemoveInterruptedSaves(const std::wstring& saveDir, const std::wstring& iniName) {
    if (saveDir.empty()) return;
    const std::wstring users = qrncore::JoinPath(saveDir, L"Users");
    // Without an ini name only the Users folder is cleaned.
    const int settings = iniName.empty() ? 0 : qrncore::RemoveInterruptedWrites(saveDir, iniName);
    const int profiles = qrncore::RemoveInterruptedWrites(users, L".dat");
    if (settings + profiles > 0)
        QRN_LOG_WARNING(L"Removed %i temporary file(s) of a save interrupted in the last run from %s.",
                        settings + profiles, saveDir.c_str());
}
