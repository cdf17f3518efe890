// Running a desktop tool: a program found on PATH started with an argument
// vector (never through a shell, so no argument is ever split or expanded),
// standard input from /dev/null, its output collected for the caller and the
// log, and a time limit after which it is killed. The wallpaper service runs
// its tools through the ICommandRunner seam so tests can stand in for them.
#pragma once

#include <string>
#include <vector>

namespace qrncore {

struct SCommandResult {
    bool started = false;   // the program could be started
    bool timedOut = false;  // killed after the time limit
    int exitCode = -1;      // the exit status; -1 when it did not exit by itself
    std::string output;     // standard output and error, merged

    bool Succeeded() const { return started && !timedOut && exitCode == 0; }
};

class ICommandRunner {
public:
    virtual ~ICommandRunner() = default;
    // argv[0] is the program, looked up on PATH.
    virtual SCommandResult Run(const std::vector<std::string>& argv) = 0;
};

// The real runner: posix_spawnp, killed (SIGKILL) after `timeoutSeconds`.
// Every failure, time-out and nonzero exit is logged with the program's
// output.
class CSpawnRunner : public ICommandRunner {
public:
    explicit CSpawnRunner(double timeoutSeconds = 5.0) : timeoutSeconds_(timeoutSeconds) {}
    SCommandResult Run(const std::vector<std::string>& argv) override;

private:
    double timeoutSeconds_;
};

}  // namespace qrncore
