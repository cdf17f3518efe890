// The built program started in a child process from the demo folder, as a
// user or CI would run it: headless and silent, with a play script, its
// files (profile, log) kept in a test's own folder that stands for both
// HOME and XDG_DATA_HOME. A run that hangs is killed and fails the test.
#pragma once

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

namespace endtoend {

inline std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

struct SProgramResult {
    int exitCode = -1;
    std::string errors;  // what the program wrote on standard error
};

// Plays `script` (a file) with `home` as HOME and XDG_DATA_HOME; standard
// error goes to <home>/stderr.txt. With a `display` (":N") the game opens its
// window there and writes its shots into `shots`; without, it runs headless.
inline SProgramResult RunProgram(const std::string& home, const std::string& script,
                                 std::chrono::minutes limit = std::chrono::minutes(4), const std::string& display = "",
                                 const std::string& shots = "") {
    const std::filesystem::path errorsPath = std::filesystem::path(home) / "stderr.txt";
    std::vector<std::string> env = {"SDL_AUDIODRIVER=dummy", "XDG_DATA_HOME=" + home, "HOME=" + home,
                                    "AMBERHARBOR_REPLAY=" + script};
    env.push_back(display.empty() ? "SDL_VIDEODRIVER=dummy" : "DISPLAY=" + display);
    if (!shots.empty()) env.push_back("AMBERHARBOR_SHOTS=" + shots);
    for (const char* keep : {"PATH", "ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS"})
        if (const char* value = std::getenv(keep)) env.push_back(std::string(keep) + "=" + value);
    std::vector<char*> envp;
    for (std::string& entry : env) envp.push_back(entry.data());
    envp.push_back(nullptr);
    std::string program = QRN_GAME_PROGRAM;
    char* argv[] = {program.data(), nullptr};

    const pid_t child = fork();
    if (child == 0) {
        const int errors = ::open(errorsPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int nothing = ::open("/dev/null", O_WRONLY);
        if (errors < 0 || nothing < 0 || ::chdir(QRN_SOURCE_ROOT "/Demo") != 0) _exit(120);
        ::dup2(errors, 2);
        ::dup2(nothing, 1);
        ::execve(argv[0], argv, envp.data());
        _exit(121);
    }
    SProgramResult result;
    if (child < 0) return result;
    int status = 0;
    // A hung game fails the test instead of the test run.
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (::waitpid(child, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            ADD_FAILURE() << "the program did not end";
            return result;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    result.errors = ReadAll(errorsPath);
    return result;
}

// The game's save folder under `home`.
inline std::filesystem::path SaveFolderIn(const std::string& home) {
    return std::filesystem::path(home) / "OrvaneEntertainment" / "AmberHarborTale";
}

}  // namespace endtoend
