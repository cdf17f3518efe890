// The game's file system: data files looked up by data path in a root
// folder, in packs (zip archives or folders) and in typed search folders,
// whatever the case of the path and whichever separator it uses.
//
// Where a path is looked for, first match wins:
//  - a path with a folder ("Data\Level\Back_01.xml") or any path when search
//    folders are not asked for: the root folder (the current folder when the
//    file system was made: the game runs from its data folder), then each
//    pack in the order inserted. Loose files come first so that a developer
//    overrides a packed file by dropping a loose one beside the game;
//  - a bare file name ("Back_01_form.xml"): each search folder whose type is
//    in the mask, in the order inserted (each looked for as a path with a
//    folder, as above), then the name itself as above;
//  - an absolute path: the disk, matched without case where it must be.
// Folders whose names differ only in case are merged into one. Files whose
// names differ only in case within one folder or pack are logged once; the
// first in byte order is used.
//
// The newest file system alive is the active one: ReadDataFile and CFile use
// it, and XML documents open through it.
#pragma once

#include <cstdint>
#include <memory>
#include <shared_mutex>
#include <string>
#include <vector>

#include "QRNFileSystem/DataPath.h"
#include "QRNFileSystem/PathTypes.h"

namespace qrnfile {

class CFile;
class CFolderIndex;
class CPackArchive;
struct SFileLocation;

class CFileSystem {
public:
    // `rootFolder`: where relative paths start; empty is the current folder.
    explicit CFileSystem(const std::wstring& rootFolder = std::wstring());
    ~CFileSystem();
    CFileSystem(const CFileSystem&) = delete;
    CFileSystem& operator=(const CFileSystem&) = delete;

    // A zip archive, or a folder whose tree holds data files as the root
    // does. The name is resolved like a data path. False (and logged) when
    // it is neither.
    bool InsertPack(const std::wstring& name);
    // A search folder of one type (PATH_TEXTURES, ...). False when the path
    // is empty or the type is 0.
    bool InsertPath(const std::wstring& path, uint32_t type);

    // Whether the data file exists. `folder`, when not empty, is put in
    // front of `name`; `useSearchPaths` non-zero lets a bare name be found
    // in the search folders of the types in `typeMask`; `reserved` is
    // ignored (callers pass 0).
    bool FileExist(const std::wstring& name, const std::wstring& folder = std::wstring(),
                   int useSearchPaths = 1, uint32_t typeMask = PATH_ALL_TYPES,
                   int reserved = 0) const;

    // The whole file; false (bytes empty) when it is missing or unreadable.
    bool ReadFile(const std::wstring& name, std::string& bytes,
                  uint32_t typeMask = PATH_ALL_TYPES) const;

    // Drops every pack and search folder and forgets the folders read.
    void Release();

    // The root folder, as a native absolute path.
    const std::string& RootFolder() const { return root_; }

private:
    static void ForgetParsedFiles();
    friend struct SFileSystemAccess;

    struct SPack;
    struct SSearchPath {
        SDataPath path;
        uint32_t type = 0;
    };

    bool Locate(const std::wstring& name, const std::wstring& folder, bool useSearchPaths,
                uint32_t typeMask, SFileLocation& location) const;
    bool LocatePath(const SDataPath& path, SFileLocation& location) const;

    std::string root_;
    std::unique_ptr<CFolderIndex> rootIndex_;
    std::vector<std::unique_ptr<SPack>> packs_;
    std::vector<SSearchPath> searchPaths_;
    mutable std::shared_mutex mutex_;
};

}  // namespace qrnfile
