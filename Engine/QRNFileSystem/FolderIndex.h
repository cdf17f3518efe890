// Case-blind look-up of files in a real folder tree. Each folder's names are
// read once, the first time a path goes through it, and kept folded; later
// look-ups are hash look-ups. Reading folders lazily keeps mounting cheap
// even when the root is a large folder.
#pragma once

#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace qrnfile {

// One folder's entries by folded name.
struct SFolderEntry {
    std::string realName;  // UTF-8, as on disk
    bool folder = false;
};
using FolderListing = std::unordered_map<std::wstring, SFolderEntry>;

// Reads a folder's entries; false when it cannot be opened. Names that differ
// only in case are reported, and the first in byte order is kept.
bool ReadFolderListing(const std::string& nativeFolder, FolderListing& listing);

class CFolderIndex {
public:
    // `nativeRoot`: an absolute native path.
    explicit CFolderIndex(std::string nativeRoot);

    // The real native path of the file (or, with `wantFolder`, the folder)
    // that the parts name below the root; false when there is none.
    bool Find(const std::vector<std::wstring>& parts, bool wantFolder, std::string& nativePath);

    const std::string& Root() const { return root_; }
    // Forgets every folder read so far.
    void Clear();

private:
    const FolderListing& Listing(const std::string& nativeFolder);

    std::string root_;
    std::mutex mutex_;
    std::unordered_map<std::string, FolderListing> listings_;
};

// The same resolution without a cache, for paths outside the mounted roots:
// a path that exists exactly as written is taken as it is, otherwise each
// part is matched without regard to case. `nativeBase` is the folder that
// relative paths start from.
bool FindOnDisk(const std::string& nativeBase, const std::vector<std::wstring>& parts,
                bool absolute, bool wantFolder, std::string& nativePath);

}  // namespace qrnfile
