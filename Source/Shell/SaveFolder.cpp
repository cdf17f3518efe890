/*
 * Decides where the player's saves go and clears leftovers there. CreateSaveFolder checks the
 * configured sub-folder as text before touching the disk, then builds the path and creates it; a
 * refusal returns false with a reason, while a failed creation still returns true with the path
 * set. RemoveInterruptedSaves works on such a path later and reports its removals in one warning.
 */
#include "Shell/SaveFolder.h"

#include <cerrno>
#include <filesystem>
#include <system_error>
#include <vector>

#include "Common/StringHelpers.h"
#include "QRNCore/DiskFile.h"
#include "QRNCore/Log.h"
#include "QRNCore/NativePath.h"
#include "QRNCore/Utf.h"
#include "Save/SetAside.h"
#include "Save/SetAsideNotices.h"

namespace {

const wchar_t* const kMakerFolder = L"OrvaneEntertainment";

}  // namespace

bool CreateSaveFolder(const std::wstring& base, const std::wstring& subFolder, const std::wstring& configFile,
                      std::wstring& saveDir, SSaveFailure& refusal) {
    if (base.empty()) {
        QRN_LOG_ERROR(L"No folder for user data: neither an absolute XDG_DATA_HOME nor HOME is set; the game goes on "
                      L"without saving.");
        refusal = SSaveFailure{L"~/.local/share", ENOENT};
        return false;
    }
    std::vector<std::wstring> parts;
    SplitString(subFolder, L"/\\", parts);
    // A leading slash of either kind or a colon in second place, as in "C:\Saves", counts as
    // absolute whatever the platform.
    bool absolute = !subFolder.empty() && (subFolder[0] == L'/' || subFolder[0] == L'\\' ||
                                           (subFolder.size() > 1 && subFolder[1] == L':'));
    // Only a whole part equal to ".." is refused: "a/../b" is, "a..b" is not.
    for (const auto& part : parts)
        if (part == L"..") absolute = true;
    if (absolute) {
        QRN_LOG_ERROR(L"%s: the save folder %s is refused, as it must stay below the user's data folder; the game goes "
                      L"on without saving.",
                      configFile.c_str(), subFolder.c_str());
        // Nothing is written there, not even a log: the game may not.
        refusal = SSaveFailure{subFolder, EACCES};
        return false;
    }
    std::wstring folder = qrncore::JoinPath(base, kMakerFolder);
    // Sub-folder "A/./B" becomes A, then B, below the maker folder.
    for (const auto& part : parts)
        if (!part.empty() && part != L".") folder = qrncore::JoinPath(folder, part);
    std::error_code ec;
    std::filesystem::create_directories(qrncore::NativePath(folder), ec);
    // The second test catches a path that exists without being a folder, where ec may hold no
    // error; the message then uses its own text.
    if (ec || !std::filesystem::is_directory(qrncore::NativePath(folder), ec)) {
        // Play goes on without saving: the profile list finds no folder
        // to write in and the player is told, as for a read-only folder.
        QRN_LOG_ERROR(L"Cannot create the save folder %s (%s); the game goes on without saving.", folder.c_str(),
                      qrncore::Utf8ToWide(ec ? ec.message() : "it is not a folder").c_str());
    }
    saveDir = folder;
    return true;
}

void RemoveInterruptedSaves(const std::wstring& saveDir, const std::wstring& iniName) {
    if (saveDir.empty()) return;
    const std::wstring users = qrncore::JoinPath(saveDir, L"Users");
    // An empty ini name skips just that file; the notices file is still handled.
    const int settings = (iniName.empty() ? 0 : qrncore::RemoveInterruptedWrites(saveDir, iniName)) +
                         qrncore::RemoveInterruptedWrites(saveDir, kSetAsideNoticesName);
    const int profiles = qrncore::RemoveInterruptedWrites(users, L".dat") + RemoveInterruptedSetAsides(saveDir);
    if (settings + profiles > 0)
        QRN_LOG_WARNING(L"Removed %i temporary file(s) of a save interrupted in the last run from %s.",
                        settings + profiles, saveDir.c_str());
}
