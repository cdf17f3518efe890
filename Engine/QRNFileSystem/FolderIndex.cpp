/*
 * Finds real files and folders from path parts without regard to case. Walk follows the parts down
 * from a start folder, asking a callback for each level's merged listing. CFolderIndex answers
 * from a cache that stays until Clear, so files added to a folder already read go unseen until
 * then; FindOnDisk reads each level afresh, after first trying the path exactly as written.
 * Listings come from AppendFolder, which sorts names so that the same duplicate wins each time.
 */
#include "QRNFileSystem/FolderIndex.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>

#include "QRNCore/NativePath.h"
#include "QRNCore/Utf.h"
#include "QRNFileSystem/CaseDuplicates.h"
#include "QRNFileSystem/DataPath.h"

namespace qrnfile {

namespace {

std::string JoinNative(const std::string& folder, const std::string& name) {
    if (folder.empty()) return name;
    if (folder.back() == '/') return folder + name;
    return folder + '/' + name;
}

bool IsFolder(const std::string& nativePath) {
    struct stat st{};
    return ::stat(nativePath.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool IsRegularFile(const std::string& nativePath) {
    struct stat st{};
    return ::stat(nativePath.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

void AppendFolder(const std::string& nativeFolder, SFolderListing& listing) {
    DIR* dir = ::opendir(nativeFolder.empty() ? "." : nativeFolder.c_str());
    if (!dir) return;  // an unreadable folder lists nothing
    std::vector<std::pair<std::string, bool>> names;
    while (dirent* e = ::readdir(dir)) {
        std::string name = e->d_name;
        if (name == "." || name == "..") continue;
        bool folder = false;
        // The entry type saves a stat call; only links and entries of unknown type need one, and a
        // link to a folder counts as a folder. Whatever is not a folder is listed as a file.
        if (e->d_type == DT_DIR)
            folder = true;
        else if (e->d_type == DT_LNK || e->d_type == DT_UNKNOWN)
            folder = IsFolder(JoinNative(nativeFolder, name));
        names.emplace_back(std::move(name), folder);
    }
    ::closedir(dir);
    // Sorted so that, of names differing only in case, the same one wins on
    // every machine whatever order the folder lists them in.
    std::sort(names.begin(), names.end());
    for (auto& [name, folder] : names) {
        std::wstring key = FoldName(qrncore::WidePath(name));
        std::string path = JoinNative(nativeFolder, name);
        if (folder) {
            // Folders that clash only add another real folder under the key; their contents merge
            // when Walk goes into them.
            listing.folders[key].push_back(std::move(path));
            continue;
        }
        // The first path stays. With several real folders merged, a file from the earlier folder
        // wins.
        auto [it, inserted] = listing.files.try_emplace(key, path);
        if (!inserted) ReportCaseDuplicate(it->second, path);
    }
}

// Follows the parts from `start`, asking `listingFor` (folded folder key,
// real folders) for each folder's entries.
template <typename ListingFor>
bool Walk(const std::string& start, const std::vector<std::wstring>& parts, bool wantFolder,
          ListingFor&& listingFor, std::string& nativePath) {
    // Holds more than one entry when real folders such as Data and data share a folded name.
    std::vector<std::string> folders{start};
    std::wstring key;
    for (size_t i = 0; i < parts.size(); ++i) {
        bool last = i + 1 == parts.size();
        if (!key.empty()) key += L'/';
        if (parts[i] == L"..") {  // only ever leading: above the start folder
            for (auto& folder : folders) folder = JoinNative(folder, "..");
            key += L"..";
            if (last && !wantFolder) return false;
            continue;
        }
        std::wstring name = FoldName(parts[i]);
        // For Data, Level, a.xml the keys asked for are the empty one, DATA/ and DATA/LEVEL/, so
        // each folder path has its own cache entry.
        const SFolderListing& listing = listingFor(key, folders);
        key += name;
        if (last && !wantFolder) {
            auto file = listing.files.find(name);
            if (file == listing.files.end()) return false;
            nativePath = file->second;
            return true;
        }
        auto folder = listing.folders.find(name);
        if (folder == listing.folders.end()) return false;
        // A copy is needed: FindOnDisk reuses one listing, and the next read resets it before
        // going through these folders.
        folders = folder->second;
    }
    // Only an empty parts list gets here without wantFolder; with wantFolder, an empty list gives
    // the start folder itself.
    if (!wantFolder) return false;
    nativePath = folders.front();
    return true;
}

}  // namespace

void ReadFolderListing(const std::vector<std::string>& nativeFolders, SFolderListing& listing) {
    listing = SFolderListing();
    for (const auto& folder : nativeFolders) AppendFolder(folder, listing);
}

CFolderIndex::CFolderIndex(std::string nativeRoot) : root_(std::move(nativeRoot)) {}

bool CFolderIndex::Find(const std::vector<std::wstring>& parts, bool wantFolder,
                        std::string& nativePath) {
    // Held through directory reads too, so that a folder is read once even when threads ask
    // together.
    std::lock_guard lock(mutex_);
    auto listingFor = [this](const std::wstring& key,
                             const std::vector<std::string>& folders) -> const SFolderListing& {
        auto it = listings_.find(key);
        if (it != listings_.end()) return it->second;
        SFolderListing& listing = listings_[key];
        ReadFolderListing(folders, listing);
        return listing;
    };
    return Walk(root_, parts, wantFolder, listingFor, nativePath);
}

void CFolderIndex::Clear() {
    std::lock_guard lock(mutex_);
    listings_.clear();
}

bool FindOnDisk(const std::string& nativeBase, const std::vector<std::wstring>& parts,
                bool absolute, bool wantFolder, std::string& nativePath) {
    std::string start = absolute ? std::string("/") : nativeBase;
    std::string exact = start;
    for (const auto& part : parts) exact = JoinNative(exact, qrncore::NativePath(part));
    // One stat call settles paths written in the right case and skips all folder reading.
    if (wantFolder ? IsFolder(exact) : IsRegularFile(exact)) {
        nativePath = std::move(exact);
        return true;
    }
    SFolderListing listing;
    auto listingFor = [&listing](const std::wstring&,
                                 const std::vector<std::string>& folders) -> const SFolderListing& {
        ReadFolderListing(folders, listing);
        return listing;
    };
    return Walk(start, parts, wantFolder, listingFor, nativePath);
}

}  // namespace qrnfile
