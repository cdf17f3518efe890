#include "QRNCore/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "QRNCore/Log.h"
#include "QRNCore/NativePath.h"

namespace qrncore {

namespace {

const wchar_t* KindOf(mode_t mode) {
    if (S_ISFIFO(mode)) return L"a pipe";
    if (S_ISDIR(mode)) return L"a folder";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return L"a device";
    if (S_ISSOCK(mode)) return L"a socket";
    return L"another kind of file";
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
    // Reads of the regular file may block as usual.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    return fd;
}

std::FILE* OpenRegularFileStream(const std::string& nativePath) {
    const int fd = OpenRegularFile(nativePath);
    if (fd < 0) return nullptr;
    std::FILE* file = ::fdopen(fd, "rb");
    if (!file) ::close(fd);
    return file;
}

}  // namespace qrncore
