// Case-blind look-up of files in a real folder tree. Each folder's names are
// read once, the first time a path goes through it, and kept folded; later
// look-ups are hash look-ups. Reading folders lazily keeps mounting cheap
// even when the root is a large folder.
//
// Folders whose names differ only in case are one folder to a data path:
// their contents are merged. Files whose names differ only in case are
// reported and the first in byte order is used.
#pragma once

#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace qrnfile {

// The entries of one folder of data paths (possibly several real folders),
// by folded name, as native paths.
struct SFolderListing {
    std::unordered_map<std::wstring, std::string> files;
    std::unordered_map<std::wstring, std::vector<std::string>> folders;
};

// Reads and merges the real folders, in the order given.
void ReadFolderListing(const std::vector<std::string>& nativeFolders, SFolderListing& listing);

class CFolderIndex {
public:
    // `nativeRoot`: an absolute native path.
    explicit CFolderIndex(std::string nativeRoot);

    // The real native path of the file (or, with `wantFolder`, the first
    // folder) that the parts name below the root; false when there is none.
    bool Find(const std::vector<std::wstring>& parts, bool wantFolder, std::string& nativePath);

    const std::string& Root() const { return root_; }
    // Forgets every folder read so far.
    void Clear();

private:
    std::string root_;
    std::mutex mutex_;
    std::unordered_map<std::wstring, SFolderListing> listings_;  // by folded folder path
};

// The same resolution without a cache, for paths outside the mounted roots:
// a path that exists exactly as written is taken as it is, otherwise each
// part is matched without regard to case. `nativeBase` is the folder that
// relative paths start from.
bool FindOnDisk(const std::string& nativeBase, const std::vector<std::wstring>& parts,
                bool absolute, bool wantFolder, std::string& nativePath);

}  // namespace qrnfile
