#include "Save/SetAside.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <system_error>

#include "Common/GameFolders.h"
#include "QRNCore/DiskFile.h"
#include "QRNCore/Log.h"
#include "QRNCore/NativePath.h"

namespace {

namespace fs = std::filesystem;

// Far more than anyone keeps of one player.
constexpr int kMaxNumbered = 10000;

// "Greta.dat", then "Greta_2.dat", "Greta_3.dat", ...: the number goes
// before the last extension so the file keeps its kind.
std::wstring NumberedName(const std::wstring& fileName, int n) {
    if (n < 2) return fileName;
    const size_t dot = fileName.rfind(L'.');
    const size_t at = dot == std::wstring::npos || dot == 0 ? fileName.size() : dot;
    return fileName.substr(0, at) + L"_" + std::to_wstring(n) + fileName.substr(at);
}

// Creates `target` with `bytes`, failing with EEXIST when it exists; the
// data is on the disk before it returns true.
int WriteNewFile(const std::string& target, const std::string& bytes) {
    const int fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return errno;
    size_t done = 0;
    int error = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            error = n < 0 ? errno : EIO;
            break;
        }
        done += static_cast<size_t>(n);
    }
    if (!error && ::fsync(fd) != 0) error = errno;
    if (::close(fd) != 0 && !error) error = errno;
    if (error) ::unlink(target.c_str());
    return error;
}

// Tries `place` on each free name in turn (it returns 0, EEXIST to go on to
// the next name, or the error that ends the attempt).
bool PlaceUnderFreeName(const std::wstring& fileName, const std::function<int(const std::string&)>& place,
                        std::wstring& keptAt, int& error) {
    const std::wstring folder = SetAsideFolder();
    std::error_code ec;
    fs::create_directories(qrncore::NativePath(folder), ec);
    if (ec) {
        error = ec.value();
        return false;
    }
    for (int n = 1; n <= kMaxNumbered; ++n) {
        const std::wstring target = qrncore::JoinPath(folder, NumberedName(fileName, n));
        error = place(qrncore::NativePath(target));
        if (error == 0) {
            keptAt = target;
            return true;
        }
        if (error != EEXIST) return false;
    }
    return false;
}

}  // namespace

std::wstring SetAsideFolder() { return qrncore::JoinPath(g_saveDir, L"SetAside"); }

bool MoveAside(const std::wstring& path, std::wstring& keptAt, int& error) {
    const std::string source = qrncore::NativePath(path);
    const std::wstring fileName = qrncore::WidePath(fs::path(source).filename().string());
    std::string bytes;  // read only when the file system has no hard links
    bool read = false;
    const bool moved = PlaceUnderFreeName(
        fileName,
        [&](const std::string& target) {
            // A hard link never replaces a file and keeps every byte; the
            // name in "Users" goes only once the copy is in place.
            if (::link(source.c_str(), target.c_str()) == 0) return 0;
            if (errno == EEXIST || errno == ENOENT || errno == ENOSPC || errno == EROFS || errno == EACCES)
                return errno;
            if (!read && !(read = qrncore::ReadDiskFile(path, bytes))) return EIO;
            return WriteNewFile(target, bytes);
        },
        keptAt, error);
    if (!moved) {
        QRN_LOG_ERROR(L"Cannot move the profile file %s to %s (%s); it stays where it is.", path.c_str(),
                      SetAsideFolder().c_str(), qrncore::WidePath(std::strerror(error)).c_str());
        return false;
    }
    if (::unlink(source.c_str()) != 0 && errno != ENOENT)
        QRN_LOG_WARNING(L"The profile file %s was copied to %s but cannot be removed.", path.c_str(), keptAt.c_str());
    QRN_LOG_WARNING(L"The profile file %s was moved, unchanged, to %s.", path.c_str(), keptAt.c_str());
    return true;
}

bool CopyAside(const std::wstring& fileName, const std::string& bytes, std::wstring& keptAt, int& error) {
    if (!PlaceUnderFreeName(
            fileName, [&](const std::string& target) { return WriteNewFile(target, bytes); }, keptAt, error)) {
        QRN_LOG_ERROR(L"Cannot keep a copy of the profile %s in %s (%s).", fileName.c_str(), SetAsideFolder().c_str(),
                      qrncore::WidePath(std::strerror(error)).c_str());
        return false;
    }
    QRN_LOG_WARNING(L"The profile %s as it was is kept in %s.", fileName.c_str(), keptAt.c_str());
    return true;
}
