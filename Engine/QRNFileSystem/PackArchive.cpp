#include "QRNFileSystem/PackArchive.h"

#include <physfs.h>

#include <algorithm>
#include <map>
#include <mutex>

#include "QRNCore/Log.h"
#include "QRNCore/NativePath.h"
#include "QRNCore/Utf.h"
#include "QRNFileSystem/CaseDuplicates.h"
#include "QRNFileSystem/DataPath.h"

namespace qrnfile {

namespace {

// Guards the PhysFS start count and the table of mounted archives.
std::mutex g_mutex;
int g_physFsUsers = 0;
int g_nextMount = 1;
std::map<std::string, std::weak_ptr<CPackArchive>> g_mounted;

bool AcquirePhysFsLocked() {
    if (g_physFsUsers == 0 && !PHYSFS_isInit()) {
        if (!PHYSFS_init(nullptr)) return false;
    }
    ++g_physFsUsers;
    return true;
}

void ReleasePhysFsLocked() {
    if (g_physFsUsers > 0 && --g_physFsUsers == 0) PHYSFS_deinit();
}

std::string JoinPhys(const std::string& folder, const char* name) {
    return folder.empty() || folder.back() == '/' ? folder + name : folder + '/' + name;
}

PHYSFS_EnumerateCallbackResult CollectName(void* data, const char*, const char* name) {
    static_cast<std::vector<std::string>*>(data)->emplace_back(name);
    return PHYSFS_ENUM_OK;
}

}  // namespace

std::wstring PhysFsLastError() {
    const char* text = PHYSFS_getErrorByCode(PHYSFS_getLastErrorCode());
    return qrncore::Utf8ToWide(text ? text : "unknown error");
}

std::shared_ptr<CPackArchive> CPackArchive::Open(const std::string& nativePath) {
    std::lock_guard lock(g_mutex);
    auto found = g_mounted.find(nativePath);
    if (found != g_mounted.end())
        if (auto shared = found->second.lock()) return shared;

    std::wstring wide = qrncore::WidePath(nativePath);
    if (!AcquirePhysFsLocked()) {
        QRN_LOG_ERROR(L"Cannot start the pack reader for %s: %s.", wide.c_str(), PhysFsLastError().c_str());
        return nullptr;
    }
    std::string mountPoint = "/qrnpack" + std::to_string(g_nextMount++);
    if (!PHYSFS_mount(nativePath.c_str(), mountPoint.c_str(), 1)) {
        QRN_LOG_ERROR(L"Cannot open pack %s: %s.", wide.c_str(), PhysFsLastError().c_str());
        ReleasePhysFsLocked();
        return nullptr;
    }
    std::shared_ptr<CPackArchive> archive(new CPackArchive(nativePath, mountPoint));
    archive->BuildIndex();
    g_mounted[nativePath] = archive;
    return archive;
}

CPackArchive::CPackArchive(std::string nativePath, std::string mountPoint)
    : nativePath_(std::move(nativePath)), mountPoint_(std::move(mountPoint)) {}

CPackArchive::~CPackArchive() {
    std::lock_guard lock(g_mutex);
    auto found = g_mounted.find(nativePath_);
    if (found != g_mounted.end() && found->second.expired()) g_mounted.erase(found);
    // Open files hold the archive, so nothing reads from it any more.
    if (!PHYSFS_unmount(nativePath_.c_str()))
        QRN_LOG_WARNING(L"Cannot close pack %s: %s.", qrncore::WidePath(nativePath_).c_str(),
                        PhysFsLastError().c_str());
    ReleasePhysFsLocked();
}

void CPackArchive::BuildIndex() {
    folders_.emplace(std::wstring(), mountPoint_);
    IndexFolder(mountPoint_, std::wstring());
}

void CPackArchive::IndexFolder(const std::string& physFolder, const std::wstring& foldedFolder) {
    std::vector<std::string> names;
    PHYSFS_enumerate(physFolder.c_str(), CollectName, &names);
    std::sort(names.begin(), names.end());
    for (const auto& name : names) {
        std::string physPath = JoinPhys(physFolder, name.c_str());
        PHYSFS_Stat st{};
        if (!PHYSFS_stat(physPath.c_str(), &st)) continue;
        std::wstring key = foldedFolder;
        if (!key.empty()) key += L'/';
        key += FoldName(qrncore::Utf8ToWide(name));
        if (st.filetype == PHYSFS_FILETYPE_DIRECTORY) {
            // Folders differing only in case are merged, as on disk.
            folders_.try_emplace(key, physPath);
            IndexFolder(physPath, key);
            continue;
        }
        auto [it, inserted] = files_.try_emplace(key, physPath);
        if (!inserted)  // shown as paths inside the pack, after the pack's own name
            ReportCaseDuplicate(nativePath_ + ":" + it->second.substr(mountPoint_.size()),
                                nativePath_ + ":" + physPath.substr(mountPoint_.size()));
    }
}

bool CPackArchive::Find(const std::vector<std::wstring>& parts, bool wantFolder,
                        std::string& physPath) const {
    const auto& table = wantFolder ? folders_ : files_;
    auto it = table.find(FoldedKey(parts));
    if (it == table.end()) return false;
    physPath = it->second;
    return true;
}

}  // namespace qrnfile
