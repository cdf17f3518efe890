// One running copy of the program per save folder. The first start takes an
// exclusive lock on a file in the save folder and listens on a local socket;
// a later start finds the lock taken, asks the running copy to raise its
// window through the socket, and leaves without touching anything else.
#pragma once

#include <string>

namespace qrncore {

class CSingleInstance {
public:
    enum class Result { Acquired, AlreadyRunning, Failed };

    CSingleInstance() = default;
    ~CSingleInstance();
    CSingleInstance(const CSingleInstance&) = delete;
    CSingleInstance& operator=(const CSingleInstance&) = delete;

    // Takes the lock in `folder` (which must exist) and starts listening.
    Result Acquire(const std::wstring& folder, const std::wstring& appName);
    // From a copy that found the lock taken: asks the owner to raise its
    // window. False when nobody answered.
    bool SendRaiseRequest();
    // For the owner, now and then: true when another start asked for the
    // window to come to the front since the last call. Never blocks.
    bool PollRaiseRequest();
    void Release();

    bool IsOwner() const { return lockFd_ >= 0; }

private:
    std::string socketPath_;  // leading '\0' for the abstract namespace
    int lockFd_ = -1;
    int listenFd_ = -1;
};

}  // namespace qrncore
