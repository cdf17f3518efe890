#include "QRNCore/RegularFile.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "QRNCore/Log.h"
#include "QRNCore/NativePath.h"
#include "QRNCore/Utf.h"

namespace qrncore {

namespace {

const wchar_t* KindOf(mode_t mode) {
    if (S_ISFIFO(mode)) return L"a pipe";
    if (S_ISDIR(mode)) return L"a folder";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return L"a device";
    if (S_ISSOCK(mode)) return L"a socket";
    return L"another kind of file";
}

std::wstring NotRegular(mode_t mode) { return std::wstring(L"not a regular file (") + KindOf(mode) + L")"; }

// Reads and writes of a regular file may block as usual.
void MakeBlocking(int fd) {
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
}

}  // namespace

int OpenRegularFile(const std::string& nativePath) {
    // Without O_NONBLOCK the open itself of a pipe waits for a writer.
    const int fd = ::open(nativePath.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return -1;
    struct stat st{};
    const bool examined = ::fstat(fd, &st) == 0;
    if (!examined || !S_ISREG(st.st_mode)) {
        ::close(fd);
        QRN_LOG_WARNING(L"File %s is not a regular file (%s): not read.", WidePath(nativePath).c_str(),
                        examined ? KindOf(st.st_mode) : L"it cannot be examined");
        return -1;
    }
    MakeBlocking(fd);
    return fd;
}

std::FILE* OpenRegularFileStream(const std::string& nativePath) {
    const int fd = OpenRegularFile(nativePath);
    if (fd < 0) return nullptr;
    std::FILE* file = ::fdopen(fd, "rb");
    if (!file) ::close(fd);
    return file;
}

const wchar_t* NonRegularKind(const std::string& nativePath) {
    struct stat st{};
    if (::stat(nativePath.c_str(), &st) != 0 || S_ISREG(st.st_mode)) return nullptr;
    return KindOf(st.st_mode);
}

int OpenRegularFileForWriting(const std::string& nativePath, EWriteOpen how, std::wstring* why) {
    auto refuse = [why](std::wstring reason, int error) {
        if (why) *why = std::move(reason);
        errno = error;
        return -1;
    };
    auto failed = [&refuse](int error) { return refuse(Utf8ToWide(std::strerror(error)), error); };
    // What stands there is looked at first, so that no device is opened at
    // all; the descriptor is looked at again below, as the name may have
    // changed hands in between.
    struct stat st{};
    if (::stat(nativePath.c_str(), &st) == 0 && !S_ISREG(st.st_mode))
        return refuse(NotRegular(st.st_mode), S_ISDIR(st.st_mode) ? EISDIR : EINVAL);
    // O_NONBLOCK: a pipe without a reader then fails at once (ENXIO)
    // instead of waiting for one. Truncation waits until the file is known
    // to be regular.
    const int flags = O_WRONLY | O_CREAT | O_NONBLOCK | O_CLOEXEC | (how == EWriteOpen::Append ? O_APPEND : 0);
    const int fd = ::open(nativePath.c_str(), flags, 0644);
    if (fd < 0) {
        const int error = errno;
        if (::stat(nativePath.c_str(), &st) == 0 && !S_ISREG(st.st_mode))
            return refuse(NotRegular(st.st_mode), S_ISDIR(st.st_mode) ? EISDIR : EINVAL);
        return failed(error);
    }
    const bool examined = ::fstat(fd, &st) == 0;
    if (!examined || !S_ISREG(st.st_mode)) {
        const int error = examined ? EINVAL : errno;
        ::close(fd);
        return examined ? refuse(NotRegular(st.st_mode), error) : failed(error);
    }
    if (how == EWriteOpen::Truncate && ::ftruncate(fd, 0) != 0) {
        const int error = errno;
        ::close(fd);
        return failed(error);
    }
    MakeBlocking(fd);
    return fd;
}

std::FILE* OpenRegularFileStreamForWriting(const std::string& nativePath, EWriteOpen how, std::wstring* why) {
    const int fd = OpenRegularFileForWriting(nativePath, how, why);
    if (fd < 0) return nullptr;
    std::FILE* file = ::fdopen(fd, how == EWriteOpen::Append ? "ab" : "wb");
    if (!file) {
        const int error = errno;
        ::close(fd);
        if (why) *why = Utf8ToWide(std::strerror(error));
        errno = error;
    }
    return file;
}

}  // namespace qrncore
