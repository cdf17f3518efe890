/*
 * Resolves data paths against a root folder, inserted packs and typed search folders, and answers
 * existence checks and whole-file reads from the result. Locate applies the search folders to bare
 * names and passes each candidate to LocatePath, which tries the root index and then the packs.
 * Look-ups hold mutex_ shared, while inserting and releasing hold it alone to change the lists.
 * Each such change, like construction, ends by dropping parsed-file caches, because a name may now
 * resolve differently.
 */
#include "QRNFileSystem/FileSystem.h"

#include <unistd.h>

#include <climits>
#include <mutex>

#include "QRNCore/Log.h"
#include "QRNCore/NativePath.h"
#include "QRNCore/Model/ModelCache.h"
#include "QRNCore/ResourceFile.h"
#include "QRNFileSystem/ActiveFileSystem.h"
#include "QRNFileSystem/FileSource.h"
#include "QRNFileSystem/FolderIndex.h"
#include "QRNFileSystem/PackArchive.h"

namespace qrnfile {

namespace {

std::string CurrentFolder() {
    char buffer[PATH_MAX];
    return ::getcwd(buffer, sizeof buffer) ? std::string(buffer) : std::string(".");
}

std::string AbsoluteFolder(const std::wstring& folder) {
    if (folder.empty()) return CurrentFolder();
    std::string native = qrncore::NativePath(folder);
    if (native.front() == '/') return native;
    // Joined to the current folder as it is now, so Data with /srv/game current becomes
    // /srv/game/Data.
    return CurrentFolder() + '/' + native;
}

}  // namespace

// A pack is either a folder tree or an archive.
struct CFileSystem::SPack {
    std::wstring name;
    // Exactly one of folder and archive is set; LocatePath relies on archive being non-null when
    // folder is null.
    std::unique_ptr<CFolderIndex> folder;
    std::shared_ptr<CPackArchive> archive;
};

CFileSystem::CFileSystem(const std::wstring& rootFolder)
    : root_(AbsoluteFolder(rootFolder)), rootIndex_(std::make_unique<CFolderIndex>(root_)) {
    RegisterFileSystem(this);
    ForgetParsedFiles();
}

CFileSystem::~CFileSystem() {
    // Unregistering first waits for reads made through ReadDataFile and stops new ones from
    // picking this file system before its lists are emptied.
    UnregisterFileSystem(this);
    Release();
}

void CFileSystem::ForgetParsedFiles() {
    // The model files parsed so far, and the names that were not found, hold
    // for the mounts they were read through: a pack or folder added later
    // may serve a file that was missing before. The other caches of parsed
    // files (particle effects) see the new generation.
    qrncore::ClearModelCache();
    qrncore::NewResourceGeneration();
}

bool CFileSystem::InsertPack(const std::wstring& name) {
    SDataPath path = SplitDataPath(name);
    std::string native;
    bool isFolder = false;
    if (!path.parts.empty()) {
        if (path.absolute) {
            // A folder is tried before a file, so a name that matches both mounts the folder.
            isFolder = FindOnDisk(root_, path.parts, true, true, native);
            if (!isFolder && !FindOnDisk(root_, path.parts, true, false, native)) native.clear();
        } else {
            isFolder = rootIndex_->Find(path.parts, true, native);
            if (!isFolder && !rootIndex_->Find(path.parts, false, native)) native.clear();
        }
    }
    if (native.empty()) {
        QRN_LOG_ERROR(L"Pack %s not found.", name.c_str());
        return false;
    }
    auto pack = std::make_unique<SPack>();
    pack->name = name;
    if (isFolder) {
        pack->folder = std::make_unique<CFolderIndex>(native);
    } else {
        pack->archive = CPackArchive::Open(native);
        if (!pack->archive) return false;  // logged by Open
    }
    {
        std::unique_lock lock(mutex_);
        packs_.push_back(std::move(pack));
    }
    // Done after the pack is in the list; caches cleared earlier could fill again with results
    // from the old mounts.
    ForgetParsedFiles();
    return true;
}

bool CFileSystem::InsertPath(const std::wstring& path, uint32_t type) {
    SSearchPath entry{SplitDataPath(path), type};
    // A lone separator has no parts but is absolute, so it is accepted and stands for the disk's
    // root folder.
    if (type == 0 || (entry.path.parts.empty() && !entry.path.absolute)) {
        QRN_LOG_WARNING(L"Search folder \"%s\" of type %u ignored.", path.c_str(), type);
        return false;
    }
    {
        std::unique_lock lock(mutex_);
        searchPaths_.push_back(std::move(entry));
    }
    ForgetParsedFiles();
    return true;
}

// The caller holds mutex_ at least shared; CFolderIndex guards its own cache, which even a look-up
// can fill.
bool CFileSystem::LocatePath(const SDataPath& path, SFileLocation& location) const {
    if (path.parts.empty()) return false;
    if (path.absolute) return FindOnDisk(root_, path.parts, true, false, location.diskPath);
    if (rootIndex_->Find(path.parts, false, location.diskPath)) return true;
    for (const auto& pack : packs_) {
        if (pack->folder) {
            if (pack->folder->Find(path.parts, false, location.diskPath)) return true;
        } else if (pack->archive->Find(path.parts, false, location.packPath)) {
            location.pack = pack->archive;
            return true;
        }
    }
    return false;
}

bool CFileSystem::Locate(const std::wstring& name, const std::wstring& folder, bool useSearchPaths,
                         uint32_t typeMask, SFileLocation& location) const {
    SDataPath path = SplitDataPath(folder.empty() ? name : qrncore::JoinPath(folder, name));
    std::shared_lock lock(mutex_);
    // Tested after splitting, so Level\..\a.xml also counts as a bare name.
    if (useSearchPaths && path.parts.size() == 1 && !path.absolute) {
        for (const auto& search : searchPaths_) {
            if (!(search.type & typeMask)) continue;
            // With the relative search folder Data\Textures, the name a.dds is tried as
            // Data\Textures\a.dds in the root and then in each pack.
            SDataPath inFolder = search.path;
            inFolder.parts.push_back(path.parts.front());
            if (LocatePath(inFolder, location)) return true;
        }
    }
    return LocatePath(path, location);
}

bool CFileSystem::FileExist(const std::wstring& name, const std::wstring& folder,
                            int useSearchPaths, uint32_t typeMask, int) const {
    SFileLocation location;
    return Locate(name, folder, useSearchPaths != 0, typeMask, location);
}

bool CFileSystem::ReadFile(const std::wstring& name, std::string& bytes, uint32_t typeMask) const {
    bytes.clear();
    SFileLocation location;
    if (!Locate(name, std::wstring(), true, typeMask, location)) return false;
    return ReadWholeFile(location, bytes);
}

void CFileSystem::Release() {
    {
        std::unique_lock lock(mutex_);
        // Archives still held by open files stay mounted until those close; the root stays usable
        // and its folders are read again on demand.
        packs_.clear();
        searchPaths_.clear();
        rootIndex_->Clear();
    }
    ForgetParsedFiles();
}

bool SFileSystemAccess::Locate(const CFileSystem& fileSystem, const std::wstring& path,
                               uint32_t typeMask, SFileLocation& location) {
    return fileSystem.Locate(path, std::wstring(), true, typeMask, location);
}

}  // namespace qrnfile
