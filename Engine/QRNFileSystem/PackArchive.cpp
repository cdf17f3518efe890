/*
 * Mounts zip packs through PhysFS and indexes their contents under folded keys. Open shares one
 * archive per native path: under g_mutex it starts PhysFS if needed, mounts the pack at its own
 * numbered mount point through a buffered reader, builds the index and records the archive. Find
 * then only reads the finished tables and takes no lock. The last owner's release runs the
 * destructor, which unmounts the pack and stops PhysFS when no archive is left.
 */
#include "QRNFileSystem/PackArchive.h"

#include <physfs.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <map>
#include <mutex>

#include "QRNCore/Log.h"
#include "QRNCore/NativePath.h"
#include "QRNCore/RegularFile.h"
#include "QRNCore/Utf.h"
#include "QRNFileSystem/CaseDuplicates.h"
#include "QRNFileSystem/DataPath.h"

namespace qrnfile {

namespace {

// Guards the PhysFS start count and the table of mounted archives.
std::mutex g_mutex;
int g_physFsUsers = 0;
int g_nextMount = 1;
// Weak, so the table never keeps a pack mounted; an entry counts only while some owner holds the
// archive.
std::map<std::string, std::weak_ptr<CPackArchive>> g_mounted;

// Expects g_mutex held. The count rises only on success, so a failed start must not be matched by
// ReleasePhysFsLocked.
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

// PhysFS's own file reader makes one system call per read, and reading a
// zip's directory takes several small reads and seeks per entry. This reader
// serves them from a buffer, which makes mounting a pack of thousands of
// files several times faster.
struct SBufferedIo {
    int fd = -1;
    std::string nativePath;
    int64_t size = 0;
    int64_t position = 0;
    std::vector<char> buffer;
    int64_t bufferStart = 0;  // file offset of buffer[0]
    size_t bufferLength = 0;
};

constexpr size_t kIoBufferSize = 64 * 1024;

PHYSFS_Io* MakeBufferedIo(const std::string& nativePath);

SBufferedIo* IoData(PHYSFS_Io* io) { return static_cast<SBufferedIo*>(io->opaque); }

// Copies from the buffer and refills it at the current position whenever that lies outside. With
// 65536 bytes of a larger file buffered from offset 0, a read of 100 at 65500 takes 36 bytes,
// refills at 65536 and takes the other 64.
PHYSFS_sint64 IoRead(PHYSFS_Io* io, void* out, PHYSFS_uint64 length) {
    SBufferedIo& data = *IoData(io);
    char* target = static_cast<char*>(out);
    PHYSFS_uint64 done = 0;
    while (done < length && data.position < data.size) {
        bool inBuffer = data.position >= data.bufferStart &&
                        data.position < data.bufferStart + static_cast<int64_t>(data.bufferLength);
        if (!inBuffer) {
            ssize_t got = ::pread(data.fd, data.buffer.data(), data.buffer.size(), data.position);
            if (got < 0 && errno == EINTR) continue;
            // Bytes already copied are returned as a short read; an error shows as -1 only when
            // nothing was copied.
            if (got <= 0) return done > 0 ? static_cast<PHYSFS_sint64>(done) : (got < 0 ? -1 : 0);
            data.bufferStart = data.position;
            data.bufferLength = static_cast<size_t>(got);
        }
        size_t offset = static_cast<size_t>(data.position - data.bufferStart);
        size_t chunk = std::min<size_t>(data.bufferLength - offset, static_cast<size_t>(length - done));
        std::memcpy(target + done, data.buffer.data() + offset, chunk);
        done += chunk;
        data.position += static_cast<int64_t>(chunk);
    }
    return static_cast<PHYSFS_sint64>(done);
}

PHYSFS_sint64 IoWrite(PHYSFS_Io*, const void*, PHYSFS_uint64) { return -1; }

int IoSeek(PHYSFS_Io* io, PHYSFS_uint64 offset) {
    SBufferedIo& data = *IoData(io);
    // Seeking to the end is allowed. The buffer is kept, so going back inside it costs no system
    // call.
    if (offset > static_cast<PHYSFS_uint64>(data.size)) return 0;
    data.position = static_cast<int64_t>(offset);
    return 1;
}

PHYSFS_sint64 IoTell(PHYSFS_Io* io) { return IoData(io)->position; }

PHYSFS_sint64 IoLength(PHYSFS_Io* io) { return IoData(io)->size; }

PHYSFS_Io* IoDuplicate(PHYSFS_Io* io) {
    // The copy gets its own descriptor and buffer, so the two readers move independently. It is
    // null when the file cannot be opened again.
    PHYSFS_Io* copy = MakeBufferedIo(IoData(io)->nativePath);
    if (copy) IoData(copy)->position = IoData(io)->position;
    return copy;
}

int IoFlush(PHYSFS_Io*) { return 1; }

// Frees everything MakeBufferedIo made; PhysFS calls it on unmount, and Open calls it when
// mounting fails.
void IoDestroy(PHYSFS_Io* io) {
    ::close(IoData(io)->fd);
    delete IoData(io);
    delete io;
}

PHYSFS_Io* MakeBufferedIo(const std::string& nativePath) {
    const int fd = qrncore::OpenRegularFile(nativePath);
    if (fd < 0) return nullptr;
    struct stat st{};
    if (::fstat(fd, &st) != 0) {
        ::close(fd);
        return nullptr;
    }
    auto* data = new SBufferedIo;
    data->fd = fd;
    data->nativePath = nativePath;
    // The size is fixed here and bounds every later read and seek.
    data->size = st.st_size;
    data->buffer.resize(kIoBufferSize);
    auto* io = new PHYSFS_Io{};
    io->version = 0;
    io->opaque = data;
    io->read = IoRead;
    io->write = IoWrite;
    io->seek = IoSeek;
    io->tell = IoTell;
    io->length = IoLength;
    io->duplicate = IoDuplicate;
    io->flush = IoFlush;
    io->destroy = IoDestroy;
    return io;
}

PHYSFS_EnumerateCallbackResult CollectName(void* data, const char*, const char* name) {
    static_cast<std::vector<std::string>*>(data)->emplace_back(name);
    return PHYSFS_ENUM_OK;
}

}  // namespace

std::wstring PhysFsLastError() {
    // Fetching the code resets it in PhysFS, so a second call for the same failure no longer gives
    // the reason.
    const char* text = PHYSFS_getErrorByCode(PHYSFS_getLastErrorCode());
    return qrncore::Utf8ToWide(text ? text : "unknown error");
}

std::shared_ptr<CPackArchive> CPackArchive::Open(const std::string& nativePath) {
    // Held to the end, so two threads opening the same path cannot mount it twice.
    std::lock_guard lock(g_mutex);
    auto found = g_mounted.find(nativePath);
    if (found != g_mounted.end())
        if (auto shared = found->second.lock()) return shared;

    std::wstring wide = qrncore::WidePath(nativePath);
    if (!AcquirePhysFsLocked()) {
        QRN_LOG_ERROR(L"Cannot start the pack reader for %s: %s.", wide.c_str(), PhysFsLastError().c_str());
        return nullptr;
    }
    int number = g_nextMount++;
    // Each archive has its own mount point, so equal paths in two packs stay apart.
    std::string mountPoint = "/qrnpack" + std::to_string(number);
    // PhysFS tells archives apart by this name; the number keeps it unique
    // even while an earlier mount of the same file is being taken down.
    std::string mountName = nativePath + "#" + std::to_string(number);
    PHYSFS_Io* io = MakeBufferedIo(nativePath);
    if (!io || !PHYSFS_mountIo(io, mountName.c_str(), mountPoint.c_str(), 1)) {
        // The reason is taken before the calls below, which could replace or lose PhysFS's error.
        // A failed mount leaves io with this function to destroy.
        std::wstring reason = io ? PhysFsLastError() : std::wstring(L"cannot be read");
        if (io) io->destroy(io);
        QRN_LOG_ERROR(L"Cannot open pack %s: %s.", wide.c_str(), reason.c_str());
        ReleasePhysFsLocked();
        return nullptr;
    }
    std::shared_ptr<CPackArchive> archive(new CPackArchive(nativePath, mountName, mountPoint));
    archive->BuildIndex();
    g_mounted[nativePath] = archive;
    return archive;
}

CPackArchive::CPackArchive(std::string nativePath, std::string mountName, std::string mountPoint)
    : nativePath_(std::move(nativePath)),
      mountName_(std::move(mountName)),
      mountPoint_(std::move(mountPoint)) {}

CPackArchive::~CPackArchive() {
    std::lock_guard lock(g_mutex);
    auto found = g_mounted.find(nativePath_);
    // A new archive for the same path may already have taken this entry, so it is erased only when
    // expired.
    if (found != g_mounted.end() && found->second.expired()) g_mounted.erase(found);
    // Open files hold the archive, so nothing reads from it any more.
    if (!PHYSFS_unmount(mountName_.c_str()))
        QRN_LOG_WARNING(L"Cannot close pack %s: %s.", qrncore::WidePath(nativePath_).c_str(),
                        PhysFsLastError().c_str());
    // Comes after the unmount, which needs PhysFS still running.
    ReleasePhysFsLocked();
}

void CPackArchive::BuildIndex() {
    // The pack's top folder has the empty key, so a folder look-up with no parts finds it.
    folders_.emplace(std::wstring(), mountPoint_);
    IndexFolder(mountPoint_, std::wstring());
}

void CPackArchive::IndexFolder(const std::string& physFolder, const std::wstring& foldedFolder) {
    std::vector<std::string> names;
    PHYSFS_enumerate(physFolder.c_str(), CollectName, &names);
    // Byte order decides which of two clashing names is kept: Data comes before data.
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
            // Entered even when the key was already there, so the files of Data and data share the
            // prefix DATA/. In the first mount, Data/a.xml is stored as DATA/A.XML with the path
            // /qrnpack1/Data/a.xml.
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
