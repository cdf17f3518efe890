// The spawning command runner (see CommandRunner.h).
#include "QRNCore/Desktop/CommandRunner.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "QRNCore/Log.h"
#include "QRNCore/Utf.h"

// Runs a program as a child process whose output arrives through a pipe, and turns the outcome
// into a result for the caller. One deadline, set right after the start, covers both reading the
// output and waiting for the exit, so the two phases share the time limit. The read phase ends
// when the pipe closes or the time is up; the child is then reaped, or its process group is killed
// first. The child receives this process's environment through environ.
extern char** environ;

namespace qrncore {

namespace {

// At most this much output is kept; the rest is read and dropped so the
// tool never blocks on a full pipe.
constexpr size_t kMaxOutput = 64 * 1024;

std::wstring Wide(const std::string& text) { return Utf8ToWide(text); }

// Reaps the child, waiting at most `ms` milliseconds; true when it ended.
bool WaitChild(pid_t pid, int& status, int ms) {
    // The child is checked before the time is, so a limit of 0 still makes one check; after that
    // it sleeps 10 ms between tries.
    for (int waited = 0;; waited += 10) {
        const pid_t r = ::waitpid(pid, &status, WNOHANG);
        if (r == pid) return true;
        if (r < 0 && errno != EINTR) return true;
        if (waited >= ms) return false;
        ::usleep(10000);
    }
}

}  // namespace

// Returns with started false when argv is empty or when the pipe or the spawn fails; after that
// the outcome is told by timedOut and exitCode.
SCommandResult CSpawnRunner::Run(const std::vector<std::string>& argv) {
    SCommandResult result;
    if (argv.empty()) return result;
    const std::wstring program = Wide(argv[0]);

    int pipeFds[2];
    // Close-on-exec keeps the two original descriptors out of the tool; the copies made by dup2 as
    // 1 and 2 stay open across the exec.
    if (::pipe2(pipeFds, O_CLOEXEC) != 0) {
        QRN_LOG_ERROR(L"Desktop tool %s: no pipe (%hs).", program.c_str(), std::strerror(errno));
        return result;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 1);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 2);
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    // The pointers lead into argv's own strings, so argv must stay unchanged until the spawn call
    // returns.
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    // A group of its own, so a time-out kills what the tool started too.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    // Group 0 means a group numbered like the child's pid, which is why the kill below takes -pid.
    posix_spawnattr_setpgroup(&attributes, 0);
    pid_t pid = -1;
    const int spawned = ::posix_spawnp(&pid, args[0], &actions, &attributes, args.data(), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeFds[1]);
    // posix_spawnp returns the error number itself, so that value and not errno goes to strerror.
    if (spawned != 0) {
        ::close(pipeFds[0]);
        QRN_LOG_ERROR(L"Desktop tool %s could not be started (%hs).", program.c_str(), std::strerror(spawned));
        return result;
    }
    result.started = true;

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds_);
    bool open = true;
    char buffer[4096];
    while (open) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            result.timedOut = true;
            break;
        }
        pollfd p{pipeFds[0], POLLIN, 0};
        const int ready = ::poll(&p, 1, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR) continue;
        // Nothing came before poll's limit; going round again lets the deadline check end the
        // loop.
        if (ready <= 0) continue;
        const ssize_t n = ::read(pipeFds[0], buffer, sizeof buffer);
        if (n > 0) {
            // With 65000 bytes kept and 4096 read, room is 65536 - 65000 = 536, so 536 are added
            // and the rest dropped.
            const size_t room = kMaxOutput - std::min(kMaxOutput, result.output.size());
            result.output.append(buffer, std::min(room, static_cast<size_t>(n)));
        } else if (n == 0 || errno != EINTR) {
            open = false;
        }
    }
    ::close(pipeFds[0]);

    int status = 0;
    // The output closed: the tool is ending; give it the rest of its time.
    if (!result.timedOut) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (!WaitChild(pid, status, std::max<int>(0, static_cast<int>(left.count())))) result.timedOut = true;
    }
    if (result.timedOut) {
        ::kill(-pid, SIGKILL);
        // SIGKILL does not reap: this wait collects the child so that no zombie is left, for 2 s
        // at most.
        WaitChild(pid, status, 2000);
        QRN_LOG_ERROR(L"Desktop tool %s did not finish within %.1f s and was killed.", program.c_str(),
                      timeoutSeconds_);
    } else if (WIFEXITED(status)) {
        // A tool ended by a signal does not get here and keeps exitCode -1.
        result.exitCode = WEXITSTATUS(status);
    }
    if (!result.output.empty()) QRN_LOG_INFO(L"Desktop tool %s says: %s", program.c_str(), Wide(result.output).c_str());
    if (!result.timedOut && result.exitCode != 0)
        QRN_LOG_ERROR(L"Desktop tool %s failed (exit %i).", program.c_str(), result.exitCode);
    return result;
}

}  // namespace qrncore
