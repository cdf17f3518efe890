#include "QRNCore/DiskFile.h"

#include <cerrno>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "QRNCore/NativePath.h"

namespace qrncore {

namespace {
constexpr const char* kTempSuffix = ".tmp";
}  // namespace

bool ReadDiskFile(const std::wstring& path, std::string& bytes) {
    bytes.clear();
    std::FILE* f = std::fopen(NativePath(path).c_str(), "rb");
    if (!f) return false;
    char buffer[65536];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) bytes.append(buffer, n);
    bool ok = !std::ferror(f);
    std::fclose(f);
    return ok;
}

namespace {

// Makes a rename inside `file`'s folder durable: the folder's entry is on
// the disk once this returns (a crash right after the rename cannot bring
// the old file back).
void SyncFolderOf(const std::string& file) {
    const size_t slash = file.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : file.substr(0, slash);
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

bool WriteDiskFileAtomic(const std::wstring& path, std::string_view bytes) {
    std::string target = NativePath(path);
    std::string temp = target + kTempSuffix;
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    // A replaced file keeps its permissions (a player may have made it
    // read-only for others, or shared it).
    struct stat old{};
    if (::stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode)) ::fchmod(fd, old.st_mode & 07777);
    const char* p = bytes.data();
    size_t left = bytes.size();
    bool ok = true;
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            ok = false;
            break;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    if (ok && ::fsync(fd) != 0) ok = false;
    if (::close(fd) != 0) ok = false;
    if (ok && std::rename(temp.c_str(), target.c_str()) != 0) ok = false;
    if (!ok) {
        std::remove(temp.c_str());
        return false;
    }
    SyncFolderOf(target);
    return true;
}

int RemoveInterruptedWrites(const std::wstring& folder, std::wstring_view extension) {
    const std::string native = NativePath(folder);
    DIR* dir = ::opendir(native.c_str());
    if (!dir) return 0;
    std::string ending(extension.begin(), extension.end());
    ending += kTempSuffix;
    int removed = 0;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name.size() < ending.size() || name.compare(name.size() - ending.size(), ending.size(), ending) != 0)
            continue;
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
