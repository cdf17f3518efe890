#include "QRNCore/SingleInstance.h"

#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include "QRNCore/NativePath.h"

namespace qrncore {

namespace {

// A socket address for the path; a leading '\0' selects the abstract
// namespace. Returns the address length, 0 when the path does not fit.
socklen_t MakeAddress(const std::string& path, sockaddr_un& address) {
    std::memset(&address, 0, sizeof address);
    address.sun_family = AF_UNIX;
    if (path.empty() || path.size() >= sizeof address.sun_path) return 0;
    std::memcpy(address.sun_path, path.data(), path.size());
    return static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + path.size() +
                                  (path[0] == '\0' ? 0 : 1));
}

// Where the owner listens: the user's runtime folder when there is one, the
// save folder otherwise, named after the save folder so that two games with
// different save folders do not meet; the abstract namespace when a path
// would be too long for a socket address.
std::string ChooseSocketPath(const std::string& folder, const std::string& app) {
    std::string tag = app + "-" + std::to_string(std::hash<std::string>{}(folder) & 0xFFFFFFFFu);
    sockaddr_un probe{};
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && *runtime) {
        std::string p = std::string(runtime) + "/" + tag + ".sock";
        if (p.size() < sizeof probe.sun_path) return p;
    }
    std::string p = folder + "/instance.sock";
    if (p.size() < sizeof probe.sun_path) return p;
    return std::string(1, '\0') + tag;
}

}  // namespace

CSingleInstance::~CSingleInstance() { Release(); }

CSingleInstance::Result CSingleInstance::Acquire(const std::wstring& folder,
                                                 const std::wstring& appName) {
    Release();
    std::string nativeFolder = NativePath(folder);
    std::string lockPath = nativeFolder + "/" + NativePath(appName) + ".lock";
    socketPath_ = ChooseSocketPath(nativeFolder, NativePath(appName));

    int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return Result::Failed;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return errno == EWOULDBLOCK ? Result::AlreadyRunning : Result::Failed;
    }
    lockFd_ = fd;

    // We hold the lock, so a socket file left by a crashed owner is stale.
    if (socketPath_[0] != '\0') ::unlink(socketPath_.c_str());
    sockaddr_un address{};
    socklen_t length = MakeAddress(socketPath_, address);
    int s = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (s >= 0 && length &&
        ::bind(s, reinterpret_cast<sockaddr*>(&address), length) == 0 && ::listen(s, 4) == 0) {
        listenFd_ = s;
    } else if (s >= 0) {
        ::close(s);  // raising is a nicety: the lock alone keeps one copy
    }
    return Result::Acquired;
}

bool CSingleInstance::SendRaiseRequest() {
    sockaddr_un address{};
    socklen_t length = MakeAddress(socketPath_, address);
    if (!length) return false;
    int s = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (s < 0) return false;
    bool ok = ::connect(s, reinterpret_cast<sockaddr*>(&address), length) == 0 &&
              ::send(s, "raise\n", 6, MSG_NOSIGNAL) == 6;
    ::close(s);
    return ok;
}

bool CSingleInstance::PollRaiseRequest() {
    if (listenFd_ < 0) return false;
    // Asked all the time: a poll answers without the socket that every
    // accept makes and frees again when no start is waiting.
    pollfd waiting{listenFd_, POLLIN, 0};
    if (::poll(&waiting, 1, 0) <= 0 || (waiting.revents & POLLIN) == 0) return false;
    bool raised = false;
    for (;;) {
        int c = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (c < 0) break;
        raised = true;
        ::close(c);
    }
    return raised;
}

void CSingleInstance::Release() {
    if (listenFd_ >= 0) {
        ::close(listenFd_);
        listenFd_ = -1;
        if (!socketPath_.empty() && socketPath_[0] != '\0') ::unlink(socketPath_.c_str());
    }
    if (lockFd_ >= 0) {
        ::close(lockFd_);  // closing drops the lock; the file stays for the next start
        lockFd_ = -1;
    }
}

}  // namespace qrncore
