#include "QRNCore/DiskFile.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "QRNCore/Log.h"
#include "QRNCore/NativePath.h"
#include "QRNCore/RegularFile.h"

namespace qrncore {

namespace {
constexpr const char* kTempSuffix = ".tmp";
}  // namespace

bool ReadDiskFile(const std::wstring& path, std::string& bytes) {
    bytes.clear();
    std::FILE* f = OpenRegularFileStream(NativePath(path));
    if (!f) return false;
    char buffer[65536];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) bytes.append(buffer, n);
    bool ok = !std::ferror(f);
    std::fclose(f);
    return ok;
}

EBoundedRead ReadDiskFileBounded(const std::string& nativePath, std::size_t maxBytes, std::string& bytes) {
    bytes.clear();
    const int fd = OpenRegularFile(nativePath);
    if (fd < 0) return EBoundedRead::CannotOpen;
    struct stat st{};
    EBoundedRead result = ::fstat(fd, &st) != 0 ? EBoundedRead::Failed : EBoundedRead::Ok;
    if (result == EBoundedRead::Ok && static_cast<std::uintmax_t>(st.st_size) > maxBytes)
        result = EBoundedRead::TooLarge;
    if (result == EBoundedRead::Ok) bytes.reserve(static_cast<size_t>(st.st_size));
    char piece[65536];
    while (result == EBoundedRead::Ok) {
        const ssize_t n = ::read(fd, piece, sizeof piece);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) result = EBoundedRead::Failed;
        if (n <= 0) break;
        if (bytes.size() + static_cast<size_t>(n) > maxBytes) result = EBoundedRead::TooLarge;
        else bytes.append(piece, static_cast<size_t>(n));
    }
    ::close(fd);
    if (result != EBoundedRead::Ok) std::string().swap(bytes);
    return result;
}

void SyncFolder(const std::string& nativeFolder) {
    const int fd = ::open(nativeFolder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

int WriteAllBytes(int fd, const char* data, size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return n < 0 ? errno : EIO;
        data += n;
        size -= static_cast<size_t>(n);
    }
    return 0;
}

void GiveNewFilePermissions(int fd) {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd, 0644 & ~mask);
}

namespace {

// Makes a rename inside `file`'s folder durable: the folder's entry is on
// the disk once this returns (a crash right after the rename cannot bring
// the old file back).
void SyncFolderOf(const std::string& file) {
    const size_t slash = file.rfind('/');
    SyncFolder(slash == std::string::npos ? "." : slash == 0 ? "/" : file.substr(0, slash));
}

}  // namespace

bool WriteDiskFileAtomic(const std::wstring& path, std::string_view bytes, int* error) {
    return WriteDiskFileAtomic(NativePath(path), bytes, error);
}

bool WriteDiskFileAtomic(const std::string& target, std::string_view bytes, int* error) {
    auto fail = [error](int code) {
        if (error) *error = code;
        return false;
    };
    // Something else than a regular file at the name (a pipe, a device, a
    // link to one) is refused as the reads refuse it, not replaced.
    if (const wchar_t* kind = NonRegularKind(target)) {
        QRN_LOG_WARNING(L"File %s is not a regular file (%s): not written.", WidePath(target).c_str(), kind);
        return fail(std::wstring_view(kind) == L"a folder" ? EISDIR : EINVAL);
    }
    // A fresh name per write: nothing left at any fixed name (a folder, a
    // pipe, another run's file) can block the write.
    std::string temp = target + ".XXXXXX" + kTempSuffix;
    const int fd = ::mkstemps(temp.data(), static_cast<int>(std::char_traits<char>::length(kTempSuffix)));
    if (fd < 0) return fail(errno);
    // A replaced file keeps its permissions (a player may have made it
    // read-only for others, or shared it); a new one gets the usual ones.
    struct stat old{};
    if (::stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode))
        ::fchmod(fd, old.st_mode & 07777);
    else
        GiveNewFilePermissions(fd);
    int code = WriteAllBytes(fd, bytes.data(), bytes.size());
    if (code == 0 && ::fsync(fd) != 0) code = errno;
    if (::close(fd) != 0 && code == 0) code = errno;
    if (code == 0 && std::rename(temp.c_str(), target.c_str()) != 0) code = errno;
    if (code != 0) {
        std::remove(temp.c_str());
        return fail(code);
    }
    SyncFolderOf(target);
    return true;
}

bool IsInterruptedWrite(std::string_view name, std::string_view ext) {
    // "<name><ext>.XXXXXX.tmp", and "<name><ext>.tmp" of older writes.
    const size_t suffix = std::char_traits<char>::length(kTempSuffix);
    if (name.size() < ext.size() + suffix || name.compare(name.size() - suffix, suffix, kTempSuffix) != 0)
        return false;
    const std::string_view stem = name.substr(0, name.size() - suffix);
    if (stem.size() >= ext.size() && stem.compare(stem.size() - ext.size(), ext.size(), ext) == 0) return true;
    constexpr size_t kRandomPart = 7;  // ".XXXXXX"
    return stem.size() >= ext.size() + kRandomPart && stem[stem.size() - kRandomPart] == '.' &&
           stem.compare(stem.size() - kRandomPart - ext.size(), ext.size(), ext) == 0;
}

int RemoveInterruptedWrites(const std::wstring& folder, std::wstring_view extension) {
    const std::string native = NativePath(folder);
    DIR* dir = ::opendir(native.c_str());
    if (!dir) return 0;
    const std::string ext = NativePath(extension);
    int removed = 0;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (!IsInterruptedWrite(name, ext)) continue;
        const std::string file = native + "/" + name;
        struct stat st{};
        if (::lstat(file.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        if (::unlink(file.c_str()) == 0) ++removed;
    }
    ::closedir(dir);
    return removed;
}

bool DiskFileExists(const std::wstring& path) {
    struct stat st{};
    return ::stat(NativePath(path).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace qrncore
