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

// One step of a walk: the entry that `part` names inside `listing`.
const SFolderEntry* Lookup(const FolderListing& listing, const std::wstring& part) {
    auto it = listing.find(FoldName(part));
    return it == listing.end() ? nullptr : &it->second;
}

template <typename ListingFor>
bool Walk(std::string current, const std::vector<std::wstring>& parts, bool wantFolder,
          ListingFor&& listingFor, std::string& nativePath) {
    if (parts.empty()) {
        if (!wantFolder) return false;
        nativePath = current;
        return true;
    }
    for (size_t i = 0; i < parts.size(); ++i) {
        bool last = i + 1 == parts.size();
        if (parts[i] == L"..") {
            current = JoinNative(current, "..");
            if (last && !wantFolder) return false;
            continue;
        }
        const FolderListing* listing = listingFor(current);
        if (!listing) return false;
        const SFolderEntry* entry = Lookup(*listing, parts[i]);
        if (!entry) return false;
        bool needFolder = !last || wantFolder;
        if (entry->folder != needFolder) return false;
        current = JoinNative(current, entry->realName);
    }
    nativePath = std::move(current);
    return true;
}

}  // namespace

bool ReadFolderListing(const std::string& nativeFolder, FolderListing& listing) {
    listing.clear();
    DIR* dir = ::opendir(nativeFolder.empty() ? "." : nativeFolder.c_str());
    if (!dir) return false;
    std::vector<std::pair<std::string, bool>> names;
    while (dirent* e = ::readdir(dir)) {
        std::string name = e->d_name;
        if (name == "." || name == "..") continue;
        bool folder = false;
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
        auto [it, inserted] =
            listing.try_emplace(FoldName(qrncore::WidePath(name)), SFolderEntry{name, folder});
        if (!inserted)
            ReportCaseDuplicate(JoinNative(nativeFolder, it->second.realName),
                                JoinNative(nativeFolder, name));
    }
    return true;
}

CFolderIndex::CFolderIndex(std::string nativeRoot) : root_(std::move(nativeRoot)) {}

const FolderListing& CFolderIndex::Listing(const std::string& nativeFolder) {
    auto it = listings_.find(nativeFolder);
    if (it != listings_.end()) return it->second;
    FolderListing listing;
    ReadFolderListing(nativeFolder, listing);  // an unreadable folder lists nothing
    return listings_.emplace(nativeFolder, std::move(listing)).first->second;
}

bool CFolderIndex::Find(const std::vector<std::wstring>& parts, bool wantFolder,
                        std::string& nativePath) {
    std::lock_guard lock(mutex_);
    return Walk(root_, parts, wantFolder,
                [this](const std::string& folder) { return &Listing(folder); }, nativePath);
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
    if (wantFolder ? IsFolder(exact) : IsRegularFile(exact)) {
        nativePath = std::move(exact);
        return true;
    }
    FolderListing listing;
    return Walk(start, parts, wantFolder,
                [&listing](const std::string& folder) -> const FolderListing* {
                    return ReadFolderListing(folder, listing) ? &listing : nullptr;
                },
                nativePath);
}

}  // namespace qrnfile
