// The list of live file systems behind ActiveFileSystem and ReadDataFile.
// Private to the file layer.
#pragma once

#include <cstdint>
#include <string>

namespace qrnfile {

class CFileSystem;
struct SFileLocation;

void RegisterFileSystem(CFileSystem* fileSystem);
void UnregisterFileSystem(CFileSystem* fileSystem);

// Resolves through the active file system, or on disk relative to the
// current folder when there is none.
bool LocateDataFile(const std::wstring& path, uint32_t typeMask, SFileLocation& location);

// Friend access to CFileSystem's resolution.
struct SFileSystemAccess {
    static bool Locate(const CFileSystem& fileSystem, const std::wstring& path, uint32_t typeMask,
                       SFileLocation& location);
};

}  // namespace qrnfile
