/*
 * Keeps the list of live file systems and sends each data path to the newest of them, or to the
 * disk when there is none. One shared mutex guards the list: look-ups and whole-file reads share
 * it, while registering and unregistering take it alone. The first file system registered installs
 * ReadDataFile as the resource reader, and removing the last one takes it out again.
 */
#include "QRNFileSystem/DataFile.h"

#include <algorithm>
#include <shared_mutex>
#include <vector>

#include "QRNFileSystem/ActiveFileSystem.h"
#include "QRNFileSystem/FileSource.h"
#include "QRNFileSystem/FileSystem.h"
#include "QRNFileSystem/FolderIndex.h"
#include "QRNCore/ResourceFile.h"

namespace qrnfile {

namespace {

// Readers hold it shared for the whole read, so a file system is never
// destroyed under them.
std::shared_mutex g_mutex;
std::vector<CFileSystem*> g_alive;  // oldest first

bool LocateLocked(const std::wstring& path, uint32_t typeMask, SFileLocation& location) {
    if (!g_alive.empty())
        return SFileSystemAccess::Locate(*g_alive.back(), path, typeMask, location);
    SDataPath parts = SplitDataPath(path);
    if (parts.parts.empty()) return false;
    // An empty base makes the path relative to the current folder; typeMask plays no part here.
    return FindOnDisk(std::string(), parts.parts, parts.absolute, false, location.diskPath);
}

}  // namespace

void RegisterFileSystem(CFileSystem* fileSystem) {
    std::unique_lock lock(g_mutex);
    if (g_alive.empty()) qrncore::SetResourceReader(&ReadDataFile);
    g_alive.push_back(fileSystem);
}

// Blocks until running look-ups and reads finish. If the newest goes, the one registered before it
// becomes active again.
void UnregisterFileSystem(CFileSystem* fileSystem) {
    std::unique_lock lock(g_mutex);
    g_alive.erase(std::remove(g_alive.begin(), g_alive.end(), fileSystem), g_alive.end());
    if (g_alive.empty()) qrncore::SetResourceReader(nullptr);
}

bool LocateDataFile(const std::wstring& path, uint32_t typeMask, SFileLocation& location) {
    std::shared_lock lock(g_mutex);
    return LocateLocked(path, typeMask, location);
}

bool ReadDataFile(const std::wstring& path, std::string& bytes) {
    bytes.clear();
    std::shared_lock lock(g_mutex);
    SFileLocation location;
    // Calls LocateLocked, as LocateDataFile would lock g_mutex a second time on this thread.
    if (!LocateLocked(path, PATH_ALL_TYPES, location)) return false;
    return ReadWholeFile(location, bytes);
}

bool DataFileExists(const std::wstring& path) {
    SFileLocation location;
    return LocateDataFile(path, PATH_ALL_TYPES, location);
}

CFileSystem* ActiveFileSystem() {
    std::shared_lock lock(g_mutex);
    return g_alive.empty() ? nullptr : g_alive.back();
}

}  // namespace qrnfile
